#include "app/calendar/CalendarRegistrations.h"

#include "app/calendar/MeetingListUIManager.h"
#include "app/calendar/Meeting_Auth/CalendarAuthUIManager.h"
#include "app/calendar/RefreshingUpcomingMeetingManager.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/Network.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/common/OutlookClientV2.h"
#include "frameworks/common/OutlookMeetingManagerV2.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

namespace app {

namespace {

} // namespace

void registerCalendarUIServices(basecore::Container& container)
{
    basecore::addService<CalendarAuthUIManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            CalendarAuthUIManager::Services s;
            s.googleAuthManager = r.resolveRequired<common::ZelkGoogleAuthManagerProtocol>();
            s.o365AuthManager = r.resolveRequired<common::ZelkO365AuthManagerProtocol>();
            s.workspace = r.resolveRequired<common::WorkspaceProtocol>();
            s.userSession = r.resolveRequired<basecore::UserSessionProtocol>();
            s.calendarAuthManager = r.resolveRequired<common::CalendarAuthManagerProtocol>();
            s.readyToShowCalendarSelection =
                r.resolveRequired<OutOfMeetingDialogUIManagerProtocol>()->readyToShowCalendarSelection();
            s.upcomingMeetingManager = r.resolveRequired<common::UpcomingMeetingManagerProtocol>();
            s.outlookMeetingManager = r.resolveRequired<common::OutlookMeetingManagerV2Protocol>();
            s.outlookClient = r.resolveRequired<common::OutlookClientV2Protocol>();
            s.permissionManager = r.resolveRequired<clientcore::PermissionManagerProtocol>();
            s.applicationState = r.resolveRequired<ApplicationStateProtocol>();
            s.analytics = r.resolveRequired<basecore::Analytics>();
            s.appOwnerFeatureManager = r.resolveRequired<basecore::AppOwnerFeatureManagerProtocol>();
            s.network = r.resolveRequired<clientcore::NetworkProtocol>();
            return CalendarAuthUIManager::create(std::move(s));
        });
    basecore::addService<MeetingListUIManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return MeetingListUIManager::create(r.resolveRequired<basecore::UserSessionProtocol>(),
                                                r.resolveRequired<basecore::UserDefaultsProtocol>());
        });
    basecore::addService<RefreshingUpcomingMeetingManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return RefreshingUpcomingMeetingManager::create(
                r.resolveRequired<ApplicationStateProtocol>(),
                r.resolveRequired<common::UpcomingMeetingManagerProtocol>(),
                r.resolveRequired<clientcore::MeetingJoinManagerProtocol>(),
                r.resolveRequired<clientcore::PermissionManagerProtocol>());
        });
}

} // namespace app
