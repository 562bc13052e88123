#pragma once

#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <string>

namespace basecore {
class Analytics;
class Container;
class UserSessionProtocol;
} // namespace basecore
namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace common {
class OutlookMeetingManagerV2Protocol;
class ZelkO365AuthManagerProtocol;
} // namespace common

namespace app {

class CalendarAuthUIManagerProtocol;

// The Calendar tab of the preferences: which calendar is connected, a Connect/Disconnect button for
// Google Calendar and one for Outlook (which stands for the Outlook desktop client and Office 365 alike),
// and the Outlook fetching state. Both buttons are off while signed out or in a meeting, and while the
// other calendar is connected. Outlook is offered while the desktop client can be used, else while the
// account may use Office 365. Main thread only.
class CalendarPreferencesViewModel final {
public:
    struct Services {
        std::shared_ptr<CalendarAuthUIManagerProtocol> calendarAuthUIManager;
        std::shared_ptr<common::CalendarAuthManagerProtocol> calendarAuthManager;
        std::shared_ptr<basecore::UserSessionProtocol> userSession;
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        std::shared_ptr<common::OutlookMeetingManagerV2Protocol> outlookMeetingManager;
        std::shared_ptr<common::ZelkO365AuthManagerProtocol> o365AuthManager;
        std::shared_ptr<basecore::Analytics> analytics;
    };
    static Services servicesFrom(basecore::Container& container);
    // Every service is required.
    explicit CalendarPreferencesViewModel(Services services);

    using Text = std::shared_ptr<const talvo::Property<std::string>>;
    using Flag = std::shared_ptr<const talvo::Property<bool>>;
    Text titleLabel() const { return _titleLabel; }
    Flag googleCalendarButtonIsEnabled() const { return _googleEnabled; }
    Text googleCalendarButtonLabel() const { return _googleLabel; }
    Flag outlookCalendarButtonIsEnabled() const { return _outlookEnabled; }
    Text outlookCalendarButtonLabel() const { return _outlookLabel; }
    Flag outlookFetchingMeetingsContainerIsVisible() const { return _outlookFetching; }
    std::shared_ptr<const talvo::Property<kit::CGFloat>> outlookLogoAlpha() const
    {
        return _outlookLogoAlpha;
    }
    Flag outlookInfoAlertVisible() const { return _outlookInfoAlertVisible; }
    const std::string& outlookInstalledTooltip() const { return _outlookInstalledTooltip; }

    // Connects the calendar, or disconnects it while it is the connected one.
    void onClickServiceButton(common::CalendarService calendarService);
    // Asks for the Office 365 eligibility while it is not known and the integration is on.
    void refreshO365Eligibility();

private:
    Services _s;
    Flag _outlookOffered;
    Text _titleLabel;
    Flag _googleEnabled;
    Text _googleLabel;
    Flag _outlookEnabled;
    Text _outlookLabel;
    Flag _outlookFetching;
    std::shared_ptr<const talvo::Property<kit::CGFloat>> _outlookLogoAlpha;
    Flag _outlookInfoAlertVisible;
    std::string _outlookInstalledTooltip;
};

} // namespace app
