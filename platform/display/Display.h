#pragma once

// The kit's windows on a real desktop. Once opened, every kit window gets a GTK window that shows what
// the renderer paints of it, and GTK's input comes back as kit events. GTK shares the GLib main context
// that drives the main run loop; nothing here runs a loop of its own.

#include <cstddef>
#include <string>

namespace display {

class Display final {
public:
    // Settles what GTK reads from the environment when it starts. Call it first in main, before any
    // thread runs (it sets environment variables) and before open(). The kit paints with Cairo alone,
    // so GDK is told not to probe OpenGL: loading the GL drivers for that probe costs tens of MiB and
    // tens of milliseconds at every start. A GDK_GL the user set stays as set.
    // GDK takes the launcher's startup-notification id (DESKTOP_STARTUP_ID) out of the environment when
    // it connects, which would race with other threads reading the environment by then: it is taken
    // out here instead, kept, and handed to GDK by open().
    static void prepareProcess();
    // The startup-notification id this process was launched with; empty when none.
    static const std::string& launchStartupID();

    // Connects to the window system named by the environment, and has the application's windows show
    // its main menu in their title bars (the desktop has no menu bar of its own). False, with a logged
    // warning, when no display can be opened (the kit then stays headless). Calling it again is
    // harmless. Main thread.
    static bool open();
    static bool isOpen();

    // Another launch asked for the app (a URL opened, the launcher clicked): the app unhides and its
    // front window comes forward. `activationToken` is the launcher's startup-notification id or
    // activation token, which lets the window system allow the focus change; empty, the X server's
    // current time stands in for the event time. Main thread.
    static void activateForLaunch(const std::string& activationToken);

    // What the windows hold in this process to paint repaints of a part on, in bytes: an image the size
    // of each window repainted in part lately, let go once the window has been at rest for a few
    // seconds. Main thread.
    static std::size_t partImageBytes();

    Display() = delete;
};

} // namespace display
