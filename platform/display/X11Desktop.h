#pragma once

// The X11 extras the meeting needs beside the windows: the list of other programs' windows, pictures of
// the screen or of one window, and injected mouse and keyboard input (remote control). Each works only
// in an X11 session (XWayland included); elsewhere `open` says why not instead of failing later.

#include "platform/kit/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace kit {
class BitmapImageRep;
}

namespace display {

struct DesktopWindowInfo {
    std::uint32_t windowID = 0;
    std::string ownerName; // the program's class name, else its process name
    int ownerPID = 0;      // 0 when the window does not say
    std::string title;
    kit::Rect bounds; // in screen coordinates, bottom-left origin, as kit::Screen
};

class X11Desktop final {
public:
    // A connection to the X server DISPLAY names; null, with the reason in `whyNot`, when there is
    // none (not an X11 session, or the server refuses).
    static std::unique_ptr<X11Desktop> open(std::string* whyNot = nullptr);
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // The mapped top-level windows, front to back.
    std::vector<DesktopWindowInfo> windows() const;
    // The icon a window gives itself (_NET_WM_ICON): of its sizes the smallest at least `pixels` wide,
    // else the largest; null when it gives none.
    std::shared_ptr<kit::BitmapImageRep> windowIcon(std::uint32_t windowID, int pixels = 32) const;
    // A picture of the whole screen, or of one window as it shows on screen; null when the window is
    // gone or not mapped. Windows left out of pictures show black in them, frames included, and
    // have no picture of their own.
    std::shared_ptr<kit::BitmapImageRep> screenPicture() const;
    std::shared_ptr<kit::BitmapImageRep> windowPicture(std::uint32_t windowID) const;

    // Our windows that no picture may show (a window whose sharing type is none), by X window id.
    // Any thread.
    static void setLeftOutOfPictures(std::uint32_t windowID, bool leftOut);

    // Injected input through XTest; false when the server lacks the extension. Locations are in screen
    // coordinates (bottom-left origin); buttons 0 left, 1 right, 2 middle; keys by the kit's key codes.
    bool hasInputInjection() const { return _hasXTest; }
    bool moveMouse(kit::Point screenLocation);
    bool mouseButton(int buttonNumber, bool down);
    bool key(std::uint16_t keyCode, bool down);

private:
    X11Desktop() = default;
    std::shared_ptr<kit::BitmapImageRep> picture(std::uint32_t drawable, int x, int y, int width,
                                                 int height) const;
    // The child of the root that holds `window` (its frame when a window manager framed it).
    std::uint32_t topLevel(std::uint32_t window) const;
    void maskLeftOutWindows(kit::BitmapImageRep& bitmap, int x, int y) const;

    xcb_connection_t* _connection = nullptr;
    std::uint32_t _root = 0;
    int _screenHeight = 0;
    bool _hasXTest = false;
};

} // namespace display
