/*
 * Tells the dependency container how to build the meeting list, calendar and monitor services. The
 * factories find their parts by protocol type when they run, not when they are registered, so a
 * service may be registered before the ones it needs; all of them must be registered by the time
 * it is first resolved. The meeting list draws on the calendar services, whose clients in turn use
 * the sign-ins to renew their tokens. Where a factory needs several services, it resolves them in
 * separate statements, which fixes the order in which they are created.
 */
#include "frameworks/common/CommonRegistrations.h"
#include "frameworks/common/CalendarMeetingManagers.h"

#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/api/UserService.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/calendars/GoogleAuthManager.h"
#include "frameworks/calendars/GoogleCalendarManager.h"
#include "frameworks/calendars/O365AuthManager.h"
#include "frameworks/calendars/O365CalendarManager.h"
#include "frameworks/common/BraskMeetingManager.h"
#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/OutlookMeetingManagerV2.h"
#include "frameworks/common/PersistedRecentMeetingManager.h"
#include "frameworks/common/PersistedUpcomingMeetingManager.h"
#include "frameworks/common/PersistenceManager.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/SignInStateMonitor.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "frameworks/simservice/SimService.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/URLSession.h"

namespace common {

using basecore::addService;
using basecore::Container;
using basecore::ObjectScope;
using basecore::Resolver;

namespace {

// A calendar sign-in is the token refresh handler of its calendar client.
template <typename SignIn>
std::shared_ptr<calendars::CalendarTokenRefreshHandlerProtocol>
tokenRefreshHandler(const std::shared_ptr<SignIn>& signIn)
{
    // The cast is made at run time, and the result shares ownership of the very same sign-in
    // object. A sign-in class that does not implement the handler stops the program when its
    // calendar client is first resolved, not later at the first expired token.
    auto handler = std::dynamic_pointer_cast<calendars::CalendarTokenRefreshHandlerProtocol>(signIn);
    if (!handler)
        foundation::fatalError("The calendar sign-in does not refresh its client's tokens");
    return handler;
}

} // namespace

// The container must already be owned by a shared_ptr, or shared_from_this() throws. Besides the
// services registered here, the factories need those of registerCalendarServices(), the
// persistence manager, the user session and others, which have to be registered before the list is
// resolved.
void registerMeetingListServices(Container& container)
{
    // These two reach the container itself, as their services are resolved from it; the same instances.
    std::weak_ptr<Container> weakContainer = container.shared_from_this();
    // Resolving this one service pulls in nearly the whole graph. If nothing exists yet,
    // GoogleMeetingManager leads to the Google calendar client, which leads to the Google sign-in,
    // and that to the OAuth client; the Office 365 chain follows in the same way.
    addService<UpcomingMeetingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto braskMeetingManager = r.resolveRequired<BraskMeetingManagerProtocol>();
        auto googleMeetingManager = r.resolveRequired<GoogleMeetingManagerProtocol>();
        auto o365MeetingManager = r.resolveRequired<O365MeetingManagerProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto persistence = r.resolveRequired<PersistedUpcomingMeetingManagerProtocol>();
        auto interApp = r.resolveRequired<InterAppCommunicationManagerProtocol>();
        auto outlookMeetingManager = r.resolveRequired<OutlookMeetingManagerV2Protocol>();
        // The locals are all resolved by now, so the resolve inside the argument list comes last,
        // whatever order the compiler picks for the arguments.
        return UpcomingMeetingManager::create(
            std::move(braskMeetingManager), std::move(googleMeetingManager), std::move(o365MeetingManager),
            std::move(userSession), std::move(persistence), std::move(interApp),
            std::move(outlookMeetingManager), r.resolveRequired<CalendarAuthManagerProtocol>());
    });
    // The factory is stored in the container, so capturing a shared_ptr to it would form a cycle
    // and neither would ever be freed. The weak pointer is turned into a shared one only while the
    // factory runs.
    addService<PersistedUpcomingMeetingManagerProtocol>(
        container, ObjectScope::container, [weakContainer](Resolver&) {
            return std::make_shared<PersistedUpcomingMeetingManager>(
                weakContainer.lock()->resolveRequired<PersistenceManagerProtocol>());
        });
    // Takes the user session from the container and the other two parts from the resolver handed
    // in. The locked pointer keeps the container alive until the factory returns.
    addService<RecentMeetingManagerProtocol>(container, ObjectScope::container, [weakContainer](Resolver& r) {
        auto persistence = r.resolveRequired<PersistedRecentMeetingManagerProtocol>();
        auto self = weakContainer.lock();
        auto userSession = self->resolveRequired<basecore::UserSessionProtocol>();
        return RecentMeetingManager::create(std::move(persistence), std::move(userSession),
                                            r.resolveRequired<InterAppCommunicationManagerProtocol>());
    });
    addService<PersistedRecentMeetingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        // The keychain manager is not a registered service: it is created on the spot, here and
        // for both calendar sign-ins, so each of the three owners has its own object.
        return std::make_shared<PersistedRecentMeetingManager>(
            r.resolveRequired<PersistenceManagerProtocol>(), std::make_shared<basecore::KeychainManager>());
    });
    // The scheduled meetings of the service itself, the one source in this list that needs neither
    // a calendar client nor a calendar sign-in.
    addService<BraskMeetingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto scheduledMeetingService = r.resolveRequired<api::ScheduledMeetingServiceProtocol>();
        return std::make_shared<BraskMeetingManager>(std::move(scheduledMeetingService),
                                                     r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    // The sign-in arrives twice: here as the source of the access token, and inside the calendar
    // client as its token refresh handler. Both must be the same object, or a renewed token would
    // not reach the next fetch.
    addService<GoogleMeetingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto calendarManager = r.resolveRequired<calendars::GoogleCalendarManagerProtocol>();
        return std::make_shared<GoogleMeetingManager>(std::move(calendarManager),
                                                      r.resolveRequired<ZelkGoogleAuthManagerProtocol>());
    });
    // The desktop's Outlook as the simulated service's world has it, shared with its permission settings.
    addService<OutlookClientV2Protocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<OutlookClientV2>(
            r.resolveRequired<simservice::SimService>()->desktopOutlook());
    });
    // Takes the calendar auth manager as well, so creating the Outlook source also creates the
    // Google and Office 365 sign-ins that the manager holds.
    addService<OutlookMeetingManagerV2Protocol>(container, ObjectScope::container, [](Resolver& r) {
        auto outlookClient = r.resolveRequired<OutlookClientV2Protocol>();
        return std::make_shared<OutlookMeetingManagerV2>(std::move(outlookClient),
                                                         r.resolveRequired<CalendarAuthManagerProtocol>());
    });
    // Built like the Google source above, with the same need for one shared sign-in.
    addService<O365MeetingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto calendarManager = r.resolveRequired<calendars::O365CalendarManagerProtocol>();
        return std::make_shared<O365MeetingManager>(std::move(calendarManager),
                                                    r.resolveRequired<ZelkO365AuthManagerProtocol>());
    });
}

// Dependencies run one way for each calendar: client to sign-in, sign-in to OAuth client, OAuth
// client to URL session. A sign-in must not resolve its calendar client in turn, since the
// client's factory already resolves the sign-in and the two would go round in a circle.
void registerCalendarServices(Container& container)
{
    addService<calendars::GoogleAuthManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<calendars::GoogleAuthManager>(r.resolveRequired<foundation::URLSession>());
    });
    // The client receives the sign-in only through the refresh handler interface; the access token
    // itself is passed to it with each request for events.
    addService<calendars::GoogleCalendarManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto urlSession = r.resolveRequired<foundation::URLSession>();
        return std::make_shared<calendars::GoogleCalendarManager>(
            std::move(urlSession), tokenRefreshHandler(r.resolveRequired<ZelkGoogleAuthManagerProtocol>()));
    });
    // Has to stay in the container scope: the calendar client renews tokens through this object,
    // GoogleMeetingManager reads them from it and CalendarAuthManager connects and disconnects it,
    // so all three must hold the same one.
    addService<ZelkGoogleAuthManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto googleAuthManager = r.resolveRequired<calendars::GoogleAuthManagerProtocol>();
        auto workspace = r.resolveRequired<WorkspaceProtocol>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto interApp = r.resolveRequired<InterAppCommunicationManagerProtocol>();
        return std::make_shared<ZelkGoogleAuthManager>(
            std::move(googleAuthManager), std::move(workspace), std::move(defaults), std::move(userSession),
            std::move(interApp), r.resolveRequired<HelperApplicationServiceProtocol>(),
            std::make_shared<basecore::KeychainManager>());
    });
    // Both sign-ins are resolved whichever calendar is connected, as the manager switches between
    // them at run time.
    addService<CalendarAuthManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto googleAuthManager = r.resolveRequired<ZelkGoogleAuthManagerProtocol>();
        auto o365AuthManager = r.resolveRequired<ZelkO365AuthManagerProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto interApp = r.resolveRequired<InterAppCommunicationManagerProtocol>();
        return CalendarAuthManager::create(std::move(defaults), std::move(googleAuthManager),
                                           std::move(o365AuthManager), std::move(userSession),
                                           std::move(interApp),
                                           r.resolveRequired<basecore::AppOwnerFeatureManagerProtocol>());
    });
    // Takes two parts more than the Google sign-in, the user service and the URL session. They
    // stand between the inter-app manager and the helper service, so the argument lists of the two
    // sign-ins are not interchangeable. The container scope matters here for the same reason as
    // with Google.
    addService<ZelkO365AuthManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto o365AuthManager = r.resolveRequired<calendars::O365AuthManagerProtocol>();
        auto workspace = r.resolveRequired<WorkspaceProtocol>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto interApp = r.resolveRequired<InterAppCommunicationManagerProtocol>();
        auto userService = r.resolveRequired<api::UserServiceProtocol>();
        auto urlSession = r.resolveRequired<foundation::URLSession>();
        return std::make_shared<ZelkO365AuthManager>(
            std::move(o365AuthManager), std::move(workspace), std::move(defaults), std::move(userSession),
            std::move(interApp), std::move(userService), std::move(urlSession),
            r.resolveRequired<HelperApplicationServiceProtocol>(),
            std::make_shared<basecore::KeychainManager>());
    });
    addService<calendars::O365AuthManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<calendars::O365AuthManager>(r.resolveRequired<foundation::URLSession>());
    });
    // Mirrors the Google client: the Office 365 sign-in is created first if need be and then
    // handed over as the refresh handler.
    addService<calendars::O365CalendarManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto urlSession = r.resolveRequired<foundation::URLSession>();
        return std::make_shared<calendars::O365CalendarManager>(
            std::move(urlSession), tokenRefreshHandler(r.resolveRequired<ZelkO365AuthManagerProtocol>()));
    });
}

// The flag is copied into the factory, so its value at registration is the one the monitor gets,
// however much later it is first resolved.
void registerMonitorServices(Container& container, bool followsOtherProgramsSession)
{
    addService<SignInStateMonitorProtocol>(
        container, ObjectScope::container, [followsOtherProgramsSession](Resolver& r) {
            // One after the other, in the order of the arguments (an argument list has no order).
            auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
            return SignInStateMonitor::create(std::move(userSession),
                                              r.resolveRequired<InterAppCommunicationManagerProtocol>(),
                                              followsOtherProgramsSession);
        });
    // Needs no flag and no user session: it is built from the app owner manager and the inter-app
    // manager alone.
    addService<CustomBrandingMonitorProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto appOwnerManager = r.resolveRequired<basecore::AppOwnerManagerProtocol>();
        return CustomBrandingMonitor::create(std::move(appOwnerManager),
                                             r.resolveRequired<InterAppCommunicationManagerProtocol>());
    });
}

} // namespace common
