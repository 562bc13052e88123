#include "tests/e2e/support/XInput.h"

#include <cstdio>
#include <thread>

// Last: Xlib's macros would clash with names above.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

namespace e2e {

using namespace std::chrono_literals;

XInput::XInput(const std::string& display)
    : _display(XOpenDisplay(display.c_str()))
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (_display && !XTestQueryExtension(_display, &event, &error, &major, &minor)) {
        XCloseDisplay(_display);
        _display = nullptr;
    }
}

XInput::~XInput()
{
    if (_display)
        XCloseDisplay(_display);
}

void XInput::sync()
{
    XSync(_display, False);
}

void XInput::moveTo(int x, int y)
{
    XTestFakeMotionEvent(_display, -1, x, y, CurrentTime);
    sync();
}

void XInput::press(int button)
{
    XTestFakeButtonEvent(_display, unsigned(button), True, CurrentTime);
    sync();
}

void XInput::release(int button)
{
    XTestFakeButtonEvent(_display, unsigned(button), False, CurrentTime);
    sync();
}

void XInput::click(int x, int y, int button)
{
    moveTo(x, y);
    std::this_thread::sleep_for(30ms); // the pointer's arrival is handled before the press, as by hand
    press(button);
    std::this_thread::sleep_for(40ms);
    release(button);
}

void XInput::doubleClick(int x, int y)
{
    moveTo(x, y);
    std::this_thread::sleep_for(30ms);
    for (int i = 0; i < 2; ++i) {
        press();
        std::this_thread::sleep_for(20ms);
        release();
        std::this_thread::sleep_for(60ms);
    }
}

void XInput::drag(int fromX, int fromY, int toX, int toY, int steps)
{
    moveTo(fromX, fromY);
    std::this_thread::sleep_for(30ms);
    press();
    std::this_thread::sleep_for(50ms);
    for (int i = 1; i <= steps; ++i) {
        moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(50ms);
    release();
}

void XInput::keyCode(unsigned code, bool down)
{
    XTestFakeKeyEvent(_display, code, down ? True : False, CurrentTime);
    sync();
}

void XInput::type(const std::string& text)
{
    const unsigned shift = XKeysymToKeycode(_display, XK_Shift_L);
    for (unsigned char c : text) {
        KeySym symbol = c == '\n' ? XK_Return : KeySym(c); // Latin-1 keysyms are the characters
        KeyCode code = XKeysymToKeycode(_display, symbol);
        if (!code)
            continue;
        const bool shifted = XkbKeycodeToKeysym(_display, code, 0, 0) != symbol;
        if (shifted)
            keyCode(shift, true);
        keyCode(code, true);
        keyCode(code, false);
        if (shifted)
            keyCode(shift, false);
        std::this_thread::sleep_for(8ms);
    }
}

void XInput::key(const std::string& keysymName, bool control, bool shift)
{
    KeyCode code = XKeysymToKeycode(_display, XStringToKeysym(keysymName.c_str()));
    const unsigned controlCode = XKeysymToKeycode(_display, XK_Control_L);
    const unsigned shiftCode = XKeysymToKeycode(_display, XK_Shift_L);
    if (control)
        keyCode(controlCode, true);
    if (shift)
        keyCode(shiftCode, true);
    keyCode(code, true);
    keyCode(code, false);
    if (shift)
        keyCode(shiftCode, false);
    if (control)
        keyCode(controlCode, false);
}

void XInput::holdKey(const std::string& keysymName, bool down)
{
    keyCode(XKeysymToKeycode(_display, XStringToKeysym(keysymName.c_str())), down);
}

std::uint32_t XInput::pixel(int x, int y)
{
    XImage* image = XGetImage(_display, DefaultRootWindow(_display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    std::uint32_t value = std::uint32_t(XGetPixel(image, 0, 0)) & 0xffffff;
    XDestroyImage(image);
    return value;
}

std::uint64_t XInput::areaHash(int x, int y, int width, int height)
{
    XImage* image = XGetImage(_display, DefaultRootWindow(_display), x, y, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    if (!image)
        return 0;
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a over the pixels
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            hash ^= std::uint64_t(XGetPixel(image, column, row));
            hash *= 1099511628211ull;
        }
    XDestroyImage(image);
    return hash;
}

std::vector<XInput::StackedWindow> XInput::stackedWindows()
{
    std::vector<StackedWindow> result;
    Window root = DefaultRootWindow(_display);
    Atom stacking = XInternAtom(_display, "_NET_CLIENT_LIST_STACKING", False);
    Atom utf8 = XInternAtom(_display, "UTF8_STRING", False);
    Atom netName = XInternAtom(_display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(_display, root, stacking, 0, 4096, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) != Success ||
        !data)
        return result;
    const auto* windows = reinterpret_cast<const Window*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(_display, windows[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        StackedWindow window;
        Window child = None;
        XTranslateCoordinates(_display, windows[i], root, 0, 0, &window.x, &window.y, &child);
        window.width = attributes.width;
        window.height = attributes.height;
        unsigned char* name = nullptr;
        unsigned long length = 0;
        if (XGetWindowProperty(_display, windows[i], netName, 0, 1024, False, utf8, &type, &format, &length,
                               &after, &name) == Success &&
            name) {
            window.title.assign(reinterpret_cast<const char*>(name), length);
            XFree(name);
        }
        result.push_back(std::move(window));
    }
    XFree(data);
    return result;
}

bool XInput::saveScreen(const std::string& path)
{
    Window root = DefaultRootWindow(_display);
    XWindowAttributes attributes;
    XGetWindowAttributes(_display, root, &attributes);
    XImage* image = XGetImage(_display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out) {
        std::fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
        for (int row = 0; row < attributes.height; ++row)
            for (int column = 0; column < attributes.width; ++column) {
                unsigned long value = XGetPixel(image, column, row);
                unsigned char rgb[3] = {static_cast<unsigned char>(value >> 16),
                                        static_cast<unsigned char>(value >> 8),
                                        static_cast<unsigned char>(value)};
                std::fwrite(rgb, 1, 3, out);
            }
        std::fclose(out);
    }
    XDestroyImage(image);
    return out != nullptr;
}

bool XInput::anyButtonDown()
{
    if (!_display)
        return false;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(_display, DefaultRootWindow(_display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
}

bool XInput::anyKeyDown()
{
    if (!_display)
        return false;
    char keys[32] = {};
    XQueryKeymap(_display, keys);
    for (char byte : keys)
        if (byte != 0)
            return true;
    return false;
}

std::string XInput::cursorLook()
{
    if (!_display)
        return "none";
    XSync(_display, False);
    XFixesCursorImage* image = XFixesGetCursorImage(_display);
    if (!image)
        return "none";
    unsigned long hash = 0;
    for (int i = 0; i < image->width * image->height; ++i)
        hash = hash * 31 + image->pixels[i];
    std::string look = std::to_string(image->width) + "x" + std::to_string(image->height) + "@" +
                       std::to_string(image->xhot) + "," + std::to_string(image->yhot) + "#" +
                       std::to_string(hash);
    if (image->name && *image->name)
        look += std::string(" ") + image->name;
    XFree(image);
    return look;
}

} // namespace e2e
