#pragma once

// Real input on the test's X server, through the XTest extension, as a user's mouse and keyboard
// give it; and the screen's pixels as the server shows them.

#include <cstdint>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace e2e {

class XInput final {
public:
    explicit XInput(const std::string& display);
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    explicit operator bool() const { return _display != nullptr; }

    void moveTo(int x, int y);
    void press(int button = 1);
    void release(int button = 1);
    void click(int x, int y, int button = 1);
    void doubleClick(int x, int y);
    // Presses at the start, moves there in steps, releases at the end.
    void drag(int fromX, int fromY, int toX, int toY, int steps = 10);
    // Types ASCII text key by key, with Shift where the character needs it.
    void type(const std::string& text);
    // A named key ("Return", "Tab", "Escape", "BackSpace"), with Control and/or Shift held.
    void key(const std::string& keysymName, bool control = false, bool shift = false);
    // Presses (down) or releases a named key alone, to hold it for a while in between.
    void holdKey(const std::string& keysymName, bool down);

    // Whether any mouse button or any key of the keyboard is held down now, by anyone.
    bool anyButtonDown();
    bool anyKeyDown();

    // The pixel at a point of the screen as 0xRRGGBB.
    std::uint32_t pixel(int x, int y);
    // A hash of a rectangle's pixels: changes when anything in it does.
    std::uint64_t areaHash(int x, int y, int width, int height);
    // The whole screen as a binary PPM file, to look at after a failure.
    bool saveScreen(const std::string& path);
    // The pointer as the X server shows it now: its size, hot spot and a hash of its pixels, then the
    // cursor's name when it has one ("16x16@7,0#1234 pointer"); two looks are the same cursor exactly
    // when their texts are equal.
    std::string cursorLook();

    // The window manager's managed windows that are on screen, from the bottom of its stack to the top,
    // each with its title and where it stands.
    struct StackedWindow {
        std::string title;
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::vector<StackedWindow> stackedWindows();

private:
    void keyCode(unsigned code, bool down);
    void sync();

    Display* _display = nullptr;
};

} // namespace e2e
