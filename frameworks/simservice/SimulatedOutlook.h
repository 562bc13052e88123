#pragma once

#include "frameworks/simservice/WorldDevices.h"

#include <mutex>

namespace simservice {

// The Outlook desktop program of the simulated desktop, one for the service: installed or not,
// running or not, and whether Corvana may control it. The Outlook client of the shared framework reads
// and launches it; the meeting core's permission settings grant its control. Both see one state, as
// one program and one settings pane would. Any thread.
class SimulatedOutlook {
public:
    enum class Automation { notDetermined, denied, granted };
    struct State {
        bool installed = false;
        bool running = false;
        Automation automation = Automation::notDetermined;
        // Opening the settings pane for controlling Outlook grants it, as a user ticking its box would.
        bool grantOnPermissionPane = true;
    };

    // The world's "desktopCalendar" section; an unknown automation word reads as undecided.
    static State stateOf(const DesktopCalendarSetup& setup);

    SimulatedOutlook() = default;
    // A program that is not installed does not run.
    explicit SimulatedOutlook(State state);

    State state() const;
    // A new world's program.
    void reset(State state);
    // Starts an installed program; false when it is not installed.
    bool launch();
    // The settings pane for controlling Outlook was opened. Returns whether control is granted now:
    // the pane grants an installed program's control when `grantOnPermissionPane` holds and leaves the
    // rest as it was.
    bool openAutomationPane();

private:
    static State normalised(State state);

    mutable std::mutex _mutex;
    State _state;
};

} // namespace simservice
