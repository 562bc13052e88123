#pragma once

// Internal to the display layer: the status bar's items in the desktop's tray, each an application
// indicator (a status notifier item on the session bus, its menu exported beside it). The desktop's
// limits hold: an item shows an image and a label; its menu holds plain items (with a check mark for an
// on state), separators, submenus and hidden items; custom item views show as their item's title, and
// no highlight is reported. The menu's delegate hears `menuWillOpen` when the tray host opens it.
// Without a tray host the items stay off the desktop, with one logged notice.

#include <memory>
#include <string>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;

namespace display::detail {

class Tray final {
public:
    static Tray& shared();
    // Follows the status bar from now on. Main thread, with GTK initialised.
    void start();
    // Brings the tray in line with the status bar; cheap when nothing changed. Each turn of the loop.
    void sync();

    struct Entry;

private:
    Tray() = default;
    std::vector<std::unique_ptr<Entry>> _entries;
    bool _started = false;
    bool _changed = true;
    // The session bus, held from the start on (null without one).
    GDBusConnection* _bus = nullptr;
};

} // namespace display::detail
