#pragma once

// A program's windows and views as the accessibility bus shows them to an assistive technology: roles,
// names, identifiers, states, screen extents, actions and text. Spoken straight over D-Bus, one call a
// value, so a test sees the program as it is now (and no client library's cache or re-entrant event
// dispatch stands between).

#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    int centerX() const { return x + width / 2; }
    int centerY() const { return y + height / 2; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const ScreenRect&) const = default;
};

class Accessible final {
public:
    Accessible() = default;
    // The object at `path` of the program that owns `busName` on the accessibility bus.
    Accessible(std::string busName, std::string path);

    explicit operator bool() const { return !_busName.empty() && _path != "/org/a11y/atspi/null"; }

    // The role's name as AT-SPI spells it ("push button", "text", "password text", "label", "frame"…).
    std::string role() const;
    std::string name() const;
    std::string identifier() const;
    bool hasState(const char* state) const; // "enabled", "focused", "checked", "selected", "showing"…
    ScreenRect extents() const;
    std::string text() const;
    // The first selected range of its text, as character offsets [start, end); nothing when none.
    std::optional<std::pair<int, int>> selection() const;
    // Where the character at an offset of its text is drawn; empty when the text does not say.
    ScreenRect characterExtents(int offset) const;
    std::vector<std::string> actions() const;
    bool doAction(const std::string& name) const;
    std::vector<Accessible> children() const;
    Accessible parent() const;

    // Depth first, this node included: the first node with the role and name (or identifier), among
    // nodes that show on screen unless `showingOnly` is false. The program gathers the nodes of the
    // role below in one call (its Collection interface), so that a search costs a call a candidate and
    // not a few calls a node: each call waits for a turn of the program's main loop, which a busy
    // program makes long.
    Accessible find(const std::string& role, const std::string& nameOrIdentifier,
                    bool showingOnly = true) const;
    std::vector<Accessible> findAll(const std::string& role, bool showingOnly = true) const;
    // Everything below, one line a node (role, name, identifier, states, extents): for failure messages.
    std::string dump(int depth = 0) const;

    // The application with this process id on the desktop, once it has registered.
    static Accessible application(int pid);

    // The program's process id, through the bus.
    int processID() const;

private:
    // Whether its name or identifier is this, in one call.
    bool names(const std::string& nameOrIdentifier) const;
    // The nodes below with the role, depth first, as the program's Collection interface finds them;
    // nothing when it cannot be asked for the role (the caller then walks the tree).
    std::optional<std::vector<Accessible>> descendants(const std::string& role, bool showingOnly) const;

    std::string _busName, _path;
};

// Connects the test process to the accessibility bus of the session bus in DBUS_SESSION_BUS_ADDRESS.
// Call after it is set; a call for another session bus connects anew.
bool connectToAccessibilityBus();

} // namespace e2e
