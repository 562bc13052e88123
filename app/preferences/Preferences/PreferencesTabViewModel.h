#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/Property.h"

#include <memory>
#include <string>

namespace basecore {
class CancellableTimer;
class Container;
} // namespace basecore

namespace app {

class CalendarAuthUIManagerProtocol;

class PreferencesTabViewModelEvents final {
public:
    // Asks the host to add the Debug tab.
    basecore::Event addDebugTabItem;
};

// The preferences window's tab host model: the tab titles, whether the Calendar tab shows (while calendar
// import is on), and the countdown of the hidden Debug tab gesture. Main thread only.
class PreferencesTabViewModel final : public std::enable_shared_from_this<PreferencesTabViewModel> {
public:
    // From the application's container.
    PreferencesTabViewModel();
    explicit PreferencesTabViewModel(const std::shared_ptr<basecore::Container>& container);
    ~PreferencesTabViewModel();

    const std::string& generalLabel() const { return _generalLabel; }
    const std::string& calendarLabel() const { return _calendarLabel; }
    const std::string& devicesLabel() const { return _devicesLabel; }
    const std::shared_ptr<const talvo::Property<bool>>& showCalendarTab() const { return _showCalendarTab; }
    const PreferencesTabViewModelEvents& events() const { return _events; }

    // Starts the countdown unless one is already running (a held key repeats its key-down).
    void startTimerForShowingDebugMenu();
    void cancelTimerForShowingDebugMenu();

    // How long the gesture key is held, in milliseconds.
    int _testOnly_timeoutDurationMilliseconds = 5000;

private:
    std::string _generalLabel;
    std::string _calendarLabel;
    std::string _devicesLabel;
    std::shared_ptr<basecore::CancellableTimer> _debugMenuVisibilityTimeout;
    std::shared_ptr<const talvo::Property<bool>> _showCalendarTab;
    PreferencesTabViewModelEvents _events;
    std::shared_ptr<CalendarAuthUIManagerProtocol> _calendarAuthUIManager;
};

} // namespace app
