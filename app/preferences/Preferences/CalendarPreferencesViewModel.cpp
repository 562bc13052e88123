/*
 * Derives what the calendar tab shows from live properties of the services, and turns button
 * clicks into connect or disconnect requests. The constructor first derives whether Outlook is
 * offered and whether calendars can be changed at all, then combines these with the connected
 * service into button states, labels and the fetching flag. A click sets none of these properties
 * itself: they change when their sources do. The desktop Outlook and Office 365 are separate
 * service values but a single choice here.
 */
#include "app/preferences/Preferences/CalendarPreferencesViewModel.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/AppAnalyticsProperty.h"
#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/OutlookMeetingManagerV2.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"

namespace app {

using common::CalendarService;

namespace {

// Both values belong to the one Outlook button, so code that asks whether Outlook is connected
// must go through this and not compare with a single value.
bool isOutlook(CalendarService service)
{
    return service == CalendarService::MicrosoftOutlook || service == CalendarService::MicrosoftOffice365;
}

} // namespace

CalendarPreferencesViewModel::Services
CalendarPreferencesViewModel::servicesFrom(basecore::Container& container)
{
    // The values fill Services by position, so this list must keep the order of the struct's
    // fields.
    return {container.resolveRequired<CalendarAuthUIManagerProtocol>(),
            container.resolveRequired<common::CalendarAuthManagerProtocol>(),
            container.resolveRequired<basecore::UserSessionProtocol>(),
            container.resolveRequired<clientcore::MeetingJoinManagerProtocol>(),
            container.resolveRequired<common::OutlookMeetingManagerV2Protocol>(),
            container.resolveRequired<common::ZelkO365AuthManagerProtocol>(),
            container.resolveRequired<basecore::Analytics>()};
}

CalendarPreferencesViewModel::CalendarPreferencesViewModel(Services services)
    : _s(std::move(services))
    , _outlookInstalledTooltip(
          foundation::localized("Outlook is not installed on this computer",
                                "Info tooltip when outlook is not installed on computer"))
{
    // Tests the members, since `services` has been moved from, and does so before the first of
    // them is dereferenced below.
    foundation::precondition(_s.calendarAuthUIManager && _s.calendarAuthManager && _s.userSession &&
                                 _s.meetingJoinManager && _s.outlookMeetingManager && _s.o365AuthManager &&
                                 _s.analytics,
                             "CalendarPreferencesViewModel: every service is required");
    auto service = _s.calendarAuthManager->connectedService();
    // Held weakly so that the derived property does not keep the manager alive; without a manager
    // the eligibility alone decides.
    std::weak_ptr<common::OutlookMeetingManagerV2Protocol> outlook = _s.outlookMeetingManager;
    // Eligibility is the only source property; the installation is asked for whenever the value is
    // computed. An installed Outlook gives true in every state. Without it only "eligible" does,
    // so "notDetermined" counts as not offered.
    _outlookOffered =
        talvo::derive(_s.o365AuthManager->eligibility(), [outlook](common::O365EligibilityState state) {
            auto manager = outlook.lock();
            return (manager && manager->isOutlookInstalled()) ||
                   common::kO365EligibilityStates.rawValue(state) == "eligible";
        });
    _titleLabel = talvo::derive(service, [](CalendarService connected) {
        switch (connected) {
        case CalendarService::GoogleCalendar:
            return foundation::localized("Google Calendar is connected.",
                                         "Calendar prefs title, connected to Google");
        case CalendarService::MicrosoftOutlook:
        case CalendarService::MicrosoftOffice365:
            return foundation::localized("Microsoft Outlook is connected.",
                                         "Calendar prefs title, connected to Outlook");
        // Leaves the switch for the question below, which also serves as the result for a value
        // outside the enum.
        case CalendarService::none:
            break;
        }
        return foundation::localized("Which calendar do you use for your meetings?",
                                     "Calendar prefs title, not connected to calendar");
    });
    // The condition shared by both buttons: being signed in during a meeting gives false, as does
    // being signed out.
    auto usable = talvo::derive(_s.userSession->signedIn(), _s.meetingJoinManager->meetingState(),
                                [](bool signedIn, clientcore::MeetingState state) {
                                    return signedIn && state != clientcore::MeetingState::inMeeting;
                                });
    // Looked up once here and copied into both label lambdas.
    const auto connect = foundation::localized("Connect", "Connect to calendar service");
    const auto disconnect = foundation::localized("Disconnect", "Disconnect from calendar service");
    // Stays on for Google itself, so it can be disconnected, and for no calendar, so it can be
    // connected. With Outlook connected it is off until that is disconnected.
    _googleEnabled = talvo::derive(usable, service, [](bool usable, CalendarService connected) {
        return usable && (connected == CalendarService::GoogleCalendar || connected == CalendarService::none);
    });
    _googleLabel = talvo::derive(service, [connect, disconnect](CalendarService connected) {
        return connected == CalendarService::GoogleCalendar ? disconnect : connect;
    });
    // The offer is required for disconnecting as well as connecting: while Outlook is not offered
    // the button is off even if Outlook is the connected calendar.
    _outlookEnabled = talvo::derive(
        usable, _outlookOffered, service, [](bool usable, bool offered, CalendarService connected) {
            return usable && offered && (isOutlook(connected) || connected == CalendarService::none);
        });
    _outlookLabel = talvo::derive(service, [connect, disconnect](CalendarService connected) {
        return isOutlook(connected) ? disconnect : connect;
    });
    // The fetching flag does not say which calendar is being read, so it is combined with the
    // connected service; with Google connected the result stays false.
    _outlookFetching = talvo::derive(
        _s.calendarAuthUIManager->isFetchingMeetingsVisible(), service,
        [](bool fetching, CalendarService connected) { return fetching && isOutlook(connected); });
    // The dimmed logo and the info button depend on the same flag, so they appear together:
    // opacity 0.4 with the info button, 1.0 without it.
    _outlookLogoAlpha = talvo::DerivedProperty<kit::CGFloat>::create(
        _outlookOffered, [](bool offered) { return offered ? kit::CGFloat(1.0) : kit::CGFloat(0.4); });
    _outlookInfoAlertVisible = talvo::derive(_outlookOffered, [](bool offered) { return !offered; });
    static const bool reflected = foundation::reflectClass(
        "CalendarPreferencesViewModel",
        foundation::StoredProperties<CalendarPreferencesViewModel>()
            .add("outlookOffered", &CalendarPreferencesViewModel::_outlookOffered)
            .add("titleLabel", &CalendarPreferencesViewModel::_titleLabel)
            .add("googleEnabled", &CalendarPreferencesViewModel::_googleEnabled)
            .add("googleLabel", &CalendarPreferencesViewModel::_googleLabel)
            .add("outlookEnabled", &CalendarPreferencesViewModel::_outlookEnabled)
            .add("outlookLabel", &CalendarPreferencesViewModel::_outlookLabel)
            .add("outlookFetching", &CalendarPreferencesViewModel::_outlookFetching)
            .add("outlookLogoAlpha", &CalendarPreferencesViewModel::_outlookLogoAlpha)
            .add("outlookInfoAlertVisible", &CalendarPreferencesViewModel::_outlookInfoAlertVisible)
            .add("outlookInstalledTooltip", &CalendarPreferencesViewModel::_outlookInstalledTooltip));
    (void)reflected;
}

void CalendarPreferencesViewModel::onClickServiceButton(CalendarService calendarService)
{
    // Read once, before any request is made, because the request may change it and both the choice
    // below and the tracked values depend on the state at the click.
    const auto connected = _s.calendarAuthManager->connectedService()->value();
    bool disconnecting = false;
    switch (calendarService) {
    case CalendarService::GoogleCalendar:
        disconnecting = connected == CalendarService::GoogleCalendar;
        if (disconnecting)
            _s.calendarAuthUIManager->onClickDisconnect(CalendarService::GoogleCalendar);
        else
            _s.calendarAuthUIManager->onClickConnect(CalendarService::GoogleCalendar);
        break;
    case CalendarService::MicrosoftOutlook:
    case CalendarService::MicrosoftOffice365:
        disconnecting = isOutlook(connected);
        // Disconnects the service that is really connected, not the one clicked: with Office 365
        // connected, a click passed in as MicrosoftOutlook disconnects MicrosoftOffice365. A new
        // connection starts as MicrosoftOutlook in either case.
        if (disconnecting)
            _s.calendarAuthUIManager->onClickDisconnect(connected);
        else
            _s.calendarAuthUIManager->onClickConnect(CalendarService::MicrosoftOutlook);
        break;
    case CalendarService::none:
        LOG_WARNING("Not connecting to any calendar service.");
        // Returns before the tracking below, so no change is recorded when nothing was requested.
        return;
    }
    // Only Google or one of the Outlook values gets this far, so two names are enough. Clicking
    // Google with nothing connected records "no_calendar_connected" to
    // "google_calendar_connected"; clicking it while connected records the reverse. The event
    // follows the request at once, without looking at its outcome.
    const std::string service = calendarService == CalendarService::GoogleCalendar
                                    ? "google_calendar_connected"
                                    : "outlook_calendar_connected";
    const std::string none = "no_calendar_connected";
    _s.analytics->track(AppAnalyticsEvent::userChangedCalendarPreferences,
                        {AppAnalyticsProperty("previous_value", disconnecting ? service : none),
                         AppAnalyticsProperty("new_value", disconnecting ? none : service)});
}

void CalendarPreferencesViewModel::refreshO365Eligibility()
{
    const auto integration = _s.calendarAuthUIManager->isO365CalendarIntegrationFeatureEnabled();
    // Once the state has left "notDetermined", further calls ask for nothing. The integration
    // property may be null, which counts as off, so it is tested before its value is read.
    if (common::kO365EligibilityStates.rawValue(_s.o365AuthManager->eligibility()->value()) ==
            "notDetermined" &&
        integration && integration->value())
        _s.o365AuthManager->determineEligibility();
}

} // namespace app
