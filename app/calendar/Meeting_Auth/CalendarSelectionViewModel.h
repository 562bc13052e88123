#pragma once

#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore
namespace common {
class OutlookMeetingManagerV2Protocol;
class ZelkO365AuthManagerProtocol;
} // namespace common

namespace app {

class CalendarAuthUIManagerProtocol;

// The calendar selection: the user picks Google Calendar, Outlook or no calendar and continues, or
// postpones the choice. Outlook is offered while the Outlook desktop client can be used, else while the
// account may use Office 365; the offer is worked out again only when the Office 365 eligibility changes,
// and withdrawing it clears an Outlook choice. Main thread only.
class CalendarSelectionViewModel final : public std::enable_shared_from_this<CalendarSelectionViewModel> {
public:
    struct Services {
        std::shared_ptr<CalendarAuthUIManagerProtocol> calendarAuthUIManager;
        std::shared_ptr<common::OutlookMeetingManagerV2Protocol> outlookMeetingManager;
        std::shared_ptr<common::ZelkO365AuthManagerProtocol> o365AuthManager;
        std::shared_ptr<basecore::Analytics> analytics;
    };
    static Services servicesFrom(basecore::Container& container);
    // Every service is required.
    static std::shared_ptr<CalendarSelectionViewModel> create(Services services);

    void setCalendarService(common::CalendarService service);
    // Continues the flow with the choice; nothing without one.
    void next();
    // Postpones the choice, whatever it is.
    void remindMeLater();
    // Asks for the Office 365 eligibility while it is not known and the integration is on.
    void refreshO365Eligibility();

    std::shared_ptr<const talvo::Property<std::optional<common::CalendarService>>> calendarService() const
    {
        return _calendarService;
    }
    std::shared_ptr<const talvo::Property<bool>> dialogIsVisible() const { return _dialogIsVisible; }
    std::shared_ptr<const talvo::Property<bool>> canContinue() const { return _canContinue; }
    std::shared_ptr<const talvo::Property<bool>> outlookRadioButtonEnabled() const { return _outlookEnabled; }
    std::shared_ptr<const talvo::Property<kit::CGFloat>> outlookLogoAlpha() const
    {
        return _outlookLogoAlpha;
    }
    std::shared_ptr<const talvo::Property<bool>> outlookInfoAlertVisible() const
    {
        return _outlookInfoAlertVisible;
    }
    const std::string& outlookInstalledTooltip() const { return _outlookInstalledTooltip; }

private:
    explicit CalendarSelectionViewModel(Services services);
    void track(const char* value);

    Services _s;
    std::shared_ptr<talvo::StoredProperty<std::optional<common::CalendarService>>> _calendarService;
    std::shared_ptr<const talvo::Property<bool>> _outlookEnabled;
    std::shared_ptr<const talvo::Property<bool>> _dialogIsVisible;
    std::shared_ptr<const talvo::Property<bool>> _canContinue;
    std::shared_ptr<const talvo::Property<kit::CGFloat>> _outlookLogoAlpha;
    std::shared_ptr<const talvo::Property<bool>> _outlookInfoAlertVisible;
    std::string _outlookInstalledTooltip;
    talvo::TalvoUpdater _updater;
};

} // namespace app
