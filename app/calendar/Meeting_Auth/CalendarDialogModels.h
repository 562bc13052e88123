#pragma once

#include "platform/foundation/URL.h"

#include <memory>
#include <optional>
#include <string>

namespace common {
class WorkspaceProtocol;
}

namespace app {

class CalendarAuthUIManagerProtocol;

// The small models behind the calendar cards' buttons. Each passes a click to the calendar flow through
// exactly one operation, or writes the flow's state itself; none keeps state of its own, and a card goes
// away only when the flow moves on. Made with their defaults, they resolve the flow (and the
// workspace) from the app-scope container; both must be registered. Main thread only.

class GoogleCalendarFailureViewModel final {
public:
    explicit GoogleCalendarFailureViewModel(std::shared_ptr<CalendarAuthUIManagerProtocol> manager = nullptr);
    void tryAgain();
    void cancel();

private:
    std::shared_ptr<CalendarAuthUIManagerProtocol> _manager;
};

class O365CalendarFailureViewModel final {
public:
    explicit O365CalendarFailureViewModel(std::shared_ptr<CalendarAuthUIManagerProtocol> manager = nullptr);
    void tryAgain();
    void cancel();

private:
    std::shared_ptr<CalendarAuthUIManagerProtocol> _manager;
};

class OutlookLaunchPromptViewModel final {
public:
    explicit OutlookLaunchPromptViewModel(std::shared_ptr<CalendarAuthUIManagerProtocol> manager = nullptr);
    void launchOutlook();
    void cancel();

private:
    std::shared_ptr<CalendarAuthUIManagerProtocol> _manager;
};

class CalendarReenableAdviceViewModel final {
public:
    explicit CalendarReenableAdviceViewModel(
        std::shared_ptr<CalendarAuthUIManagerProtocol> manager = nullptr);
    void gotIt();
    void cancel();

private:
    std::shared_ptr<CalendarAuthUIManagerProtocol> _manager;
};

// The Office 365 connection-lost card and the move from Outlook to Office 365: connecting again asks
// for Office 365; disabling the calendar leaves the reminder.
class O365ReconnectViewModel final {
public:
    explicit O365ReconnectViewModel(std::shared_ptr<CalendarAuthUIManagerProtocol> manager = nullptr);
    void connect();
    void disableCalendar();

private:
    std::shared_ptr<CalendarAuthUIManagerProtocol> _manager;
};

class O365CalendarAddPitchInViewModel final {
public:
    // The setting (of the bundle's information values) that holds the address of the scheduling
    // add-in's page in the add-in store.
    static constexpr const char* kSchedulingAddInURLKey = "CorvanaSchedulingAddInURL";

    // `storeAddress`: the add-in's page; none reads the setting. A missing or unparsable address is a
    // configuration fault and stops the program.
    explicit O365CalendarAddPitchInViewModel(std::shared_ptr<CalendarAuthUIManagerProtocol> manager = nullptr,
                                             std::shared_ptr<common::WorkspaceProtocol> workspace = nullptr,
                                             std::optional<std::string> storeAddress = std::nullopt);
    const foundation::URL& storeAddress() const { return _storeAddress; }
    // Opens the add-in's page, then ends the flow.
    void openSetUpSchedulingPage();
    void dismissDialogOnCloseAction();

private:
    std::shared_ptr<CalendarAuthUIManagerProtocol> _manager;
    std::shared_ptr<common::WorkspaceProtocol> _workspace;
    foundation::URL _storeAddress;
};

class OutlookPermissionDialogViewModel final {
public:
    explicit OutlookPermissionDialogViewModel(
        std::shared_ptr<CalendarAuthUIManagerProtocol> manager = nullptr);
    void openSystemPreferences();
    void close();

private:
    std::shared_ptr<CalendarAuthUIManagerProtocol> _manager;
};

} // namespace app
