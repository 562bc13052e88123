#pragma once

namespace app {

// What a launch does to the application itself.
class LaunchApplicationControl {
public:
    virtual ~LaunchApplicationControl() = default;
    // Brings the main window back when it was minimised.
    virtual void unminimizeApplication() = 0;
    // Brings the application to the front, even over other applications.
    virtual void activateIgnoringOtherApps() = 0;
};

} // namespace app
