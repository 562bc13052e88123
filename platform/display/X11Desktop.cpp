/*
 * Serves X11 window lists, icons, pictures and injected input over a single xcb connection. The
 * factory `open` makes that connection and stores the root window, the screen height and whether
 * XTest exists; the other methods rely on those fields, and the destructor closes the connection.
 * Pictures are read from the root window into a Cairo-backed bitmap, then the areas of left-out
 * windows are painted black before the bitmap is handed back. Queries wait for the server's
 * answer, so callers block for the round trips. X counts y downwards from the top, so window
 * bounds and pointer positions are flipped with the stored screen height.
 */
#include "platform/display/X11Desktop.h"

#include "platform/display/X11Regions.h"

#include "platform/foundation/Log.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/events/KeyCodes.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace display {

namespace {

// xcb allocates replies and errors with malloc and leaves them to the caller, so they are released
// with free and not delete.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> own(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// The 0 passed for only-if-exists makes the server create an unknown atom, so XCB_ATOM_NONE comes
// back only when the request itself fails. Each call costs a round trip.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto reply =
        own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A window property as bytes; empty when it is not set.
std::string property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // The length limit counts 32-bit units, so at most 16384 bytes are returned. A property stored
    // with another type than `type` yields no bytes, which callers see as the same empty string as
    // a missing one.
    auto reply = own(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), nullptr));
    if (!reply)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       std::size_t(xcb_get_property_value_length(reply.get())));
}

} // namespace

void X11Desktop::setLeftOutOfPictures(std::uint32_t windowID, bool leftOut)
{
    x11::setLeftOut(windowID, leftOut);
}

std::uint32_t X11Desktop::topLevel(std::uint32_t window) const
{
    return x11::topLevelOf(_connection, _root, window);
}

// Paints the left-out windows black where they cover a picture of the root taken at (x, y): what their
// shape covers, frames included, and nothing around a shaped window.
void X11Desktop::maskLeftOutWindows(kit::BitmapImageRep& bitmap, int x, int y) const
{
    const auto leftOut = x11::leftOutTopLevels(_connection, _root);
    if (leftOut.empty())
        return;
    // Everything here is in root coordinates: the bitmap's first pixel stands for the root's (x,
    // y), so callers must pass the same corner they took the picture from.
    const cairo_rectangle_int_t area{x, y, bitmap.pixelsWide(), bitmap.pixelsHigh()};
    x11::Region visible(area);
    // Stacking plays no part: the whole shape of a left-out window is taken out of the visible
    // region, even where another window lies above it.
    for (const auto& window : x11::stackedTopLevels(_connection, _root))
        if (leftOut.count(window.window))
            for (const auto& box : window.covered)
                cairo_region_subtract_rectangle(visible.region, &box);
    cairo_surface_t* surface = bitmap.surface();
    // Cairo needs a flush before its pixels are touched directly and mark_dirty afterwards, or it
    // may work with stale contents.
    cairo_surface_flush(surface);
    x11::blackOutside(visible, area, cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface));
    cairo_surface_mark_dirty(surface);
}

std::shared_ptr<kit::BitmapImageRep> X11Desktop::windowIcon(std::uint32_t windowID, int pixels) const
{
    xcb_atom_t name = atom(_connection, "_NET_WM_ICON");
    // Icons run to a few hundred kilobytes: read the whole property (in 32-bit units).
    auto reply = own(xcb_get_property_reply(
        _connection, xcb_get_property(_connection, 0, windowID, name, XCB_ATOM_CARDINAL, 0, 1u << 22),
        nullptr));
    if (!reply || reply->format != 32)
        return nullptr;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, while the walk below counts 32-bit words. `chosen` starts at
    // `count`, an index no icon can have, to mean that nothing was picked yet.
    std::size_t count = std::size_t(xcb_get_property_value_length(reply.get())) / 4;
    // Each size: width, height, then width × height non-premultiplied ARGB pixels.
    std::size_t chosen = count, chosenWidth = 0, chosenHeight = 0;
    // `at` stands on an icon's width word. A 16 × 16 icon at 0 takes 2 + 256 words, so the next
    // one starts at 258.
    for (std::size_t at = 0; at + 2 <= count;) {
        std::size_t width = data[at], height = data[at + 1];
        // The loop condition keeps `count - at - 2` from wrapping below zero, and the 4096 limit
        // keeps the product small, so a bad size cannot lead the copy below past the end of the
        // reply.
        if (width == 0 || height == 0 || width > 4096 || height > 4096 || count - at - 2 < width * height)
            break; // malformed: keep what was read before
        // While the choice is narrower than asked, any wider icon wins; after that only a narrower
        // one that is still wide enough does. With `pixels` 32 and widths 16, 48, 32, 64 the
        // choice goes 16, 48, 32 and stays there.
        bool better = chosen == count || (chosenWidth < std::size_t(pixels)
                                              ? width > chosenWidth
                                              : width >= std::size_t(pixels) && width < chosenWidth);
        if (better) {
            chosen = at;
            chosenWidth = width;
            chosenHeight = height;
        }
        at += 2 + width * height;
    }
    if (chosen == count)
        return nullptr;
    auto bitmap = std::make_shared<kit::BitmapImageRep>(int(chosenWidth), int(chosenHeight));
    cairo_surface_t* surface = bitmap->surface();
    cairo_surface_flush(surface);
    unsigned char* target = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const std::uint32_t* pixel = data + chosen + 2;
    for (std::size_t row = 0; row < chosenHeight; ++row) {
        // Rows are found through the stride, as Cairo may pad them; the source pixels follow each
        // other without gaps.
        auto* out = reinterpret_cast<std::uint32_t*>(target + row * std::size_t(stride));
        for (std::size_t column = 0; column < chosenWidth; ++column, ++pixel) {
            std::uint32_t a = *pixel >> 24, r = (*pixel >> 16) & 255, g = (*pixel >> 8) & 255,
                          b = *pixel & 255;
            // Cairo wants colours already multiplied by alpha. The pixel 0x80C86432 has alpha 128,
            // so red 200 becomes 200 * 128 / 255 = 100, green 100 becomes 50 and blue 50 becomes
            // 25, giving 0x80643219.
            out[column] = a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255);
        }
    }
    cairo_surface_mark_dirty(surface);
    return bitmap;
}

std::unique_ptr<X11Desktop> X11Desktop::open(std::string* whyNot)
{
    // Failures end here: the reason is logged, copied to `whyNot` if the caller passed one, and
    // null is returned.
    auto fail = [&](std::string reason) -> std::unique_ptr<X11Desktop> {
        LOG_WARNING("The X11 desktop features are unavailable: {}", reason);
        if (whyNot)
            *whyNot = std::move(reason);
        return nullptr;
    };
    const char* name = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    if (!name || !*name)
        return fail(std::getenv("WAYLAND_DISPLAY") ? "a Wayland session without XWayland"
                                                   : "no X display (DISPLAY is not set)");
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(name, &screenNumber);
    // xcb_connect returns a connection object even when it fails, and that object must still be
    // released with xcb_disconnect.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return fail(fmt::format("cannot connect to the X server at {}", name));
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The screen number comes from the display name: ":0.1" gives 1, so one step is taken. `rem`
    // reaches 0 when the server has fewer screens than that.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return fail(fmt::format("the X server at {} has no screen {}", name, screenNumber));
    }
    // From here the object owns the connection and its destructor closes it, so later steps need
    // no disconnect of their own. The constructor is private, which rules out make_unique.
    std::unique_ptr<X11Desktop> desktop(new X11Desktop);
    desktop->_connection = connection;
    desktop->_root = screens.data->root;
    desktop->_screenHeight = screens.data->height_in_pixels;
    // This reply belongs to the connection's cache, so it must not be freed and is not wrapped in
    // `own`.
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection, &xcb_test_id);
    desktop->_hasXTest = xtest && xtest->present;
    return desktop;
}

X11Desktop::~X11Desktop()
{
    xcb_disconnect(_connection);
}

std::vector<DesktopWindowInfo> X11Desktop::windows() const
{
    xcb_connection_t* c = _connection;
    // The window manager's list when one runs; else the root's mapped children (bottom to top).
    std::vector<xcb_window_t> candidates;
    std::string list = property(c, _root, atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    if (!list.empty()) {
        // The property is a plain array of window ids, 4 bytes each; dividing first drops an
        // incomplete id at the end.
        candidates.resize(list.size() / sizeof(xcb_window_t));
        std::memcpy(candidates.data(), list.data(), candidates.size() * sizeof(xcb_window_t));
    } else if (auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, _root), nullptr))) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        candidates.assign(children, children + xcb_query_tree_children_length(tree.get()));
    }
    xcb_atom_t netName = atom(c, "_NET_WM_NAME"), utf8 = atom(c, "UTF8_STRING"),
               netPid = atom(c, "_NET_WM_PID");
    std::vector<DesktopWindowInfo> result;
    // Both sources list windows bottom to top, so walking backwards gives the front-to-back order
    // the result promises.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        xcb_window_t window = *it;
        auto attributes =
            own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        // A window may have gone since the list was read, which shows as a null reply. Unmapped
        // windows are passed over, and so are override-redirect ones, which bypass the window
        // manager, as menus and tooltips do.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->override_redirect)
            continue;
        auto geometry = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
        // The geometry's own position is relative to the parent, which may be a window manager's
        // frame, so the window's corner is translated to the root instead.
        auto origin = own(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, _root, 0, 0), nullptr));
        if (!geometry || !origin)
            continue;
        DesktopWindowInfo info;
        info.windowID = window;
        info.title = property(c, window, netName, utf8);
        // Older programs set only WM_NAME, so it serves as the fallback title.
        if (info.title.empty())
            info.title = property(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        std::string pid = property(c, window, netPid, XCB_ATOM_CARDINAL);
        if (pid.size() >= 4) {
            std::uint32_t value = 0;
            std::memcpy(&value, pid.data(), 4);
            info.ownerPID = int(value);
        }
        // WM_CLASS holds the instance and the class name, each ended by a zero.
        std::string wmClass = property(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        // For "xterm", zero, "XTerm", zero, `split` is 5 and the second zero is at 11, so 5
        // characters from index 6 are taken: "XTerm". Without a closing zero the length is huge
        // and substr stops at the end of the string.
        if (auto split = wmClass.find('\0'); split != std::string::npos && split + 1 < wmClass.size())
            info.ownerName = wmClass.substr(split + 1, wmClass.find('\0', split + 1) - split - 1);
        // Without a class name the process name is read from /proc; if that cannot be opened, the
        // owner name stays empty.
        if (info.ownerName.empty() && info.ownerPID > 0) {
            std::ifstream comm("/proc/" + std::to_string(info.ownerPID) + "/comm");
            std::getline(comm, info.ownerName);
        }
        // On a screen 1080 high, a window 300 high whose top is at 100 gets the bottom edge 1080 -
        // 100 - 300 = 680.
        info.bounds = {double(origin->dst_x), double(_screenHeight - origin->dst_y - geometry->height),
                       double(geometry->width), double(geometry->height)};
        result.push_back(std::move(info));
    }
    return result;
}

// Copies a rectangle of `drawable` without any masking, so callers must black out left-out windows
// themselves. The server refuses a rectangle that reaches past a window's edges or a window that
// is not viewable, and the result is then null.
std::shared_ptr<kit::BitmapImageRep> X11Desktop::picture(std::uint32_t drawable, int x, int y, int width,
                                                         int height) const
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto image = own(
        xcb_get_image_reply(_connection,
                            xcb_get_image(_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, std::int16_t(x),
                                          std::int16_t(y), std::uint16_t(width), std::uint16_t(height), ~0u),
                            nullptr));
    if (!image)
        return nullptr;
    int length = xcb_get_image_data_length(image.get());
    // The copy below reads exactly 4 bytes per pixel with no row padding, so a shorter reply is
    // turned away before anything is read from it.
    if (image->depth < 24 || length < width * height * 4) {
        LOG_ERROR("Screen picture: unsupported pixel format (depth {}, {} bytes)", image->depth, length);
        return nullptr;
    }
    // 24- and 32-bit X pixels are 32-bit words with blue in the low byte, as Cairo's; opaque.
    auto bitmap = std::make_shared<kit::BitmapImageRep>(width, height);
    cairo_surface_t* surface = bitmap->surface();
    cairo_surface_flush(surface);
    unsigned char* target = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const std::uint8_t* source = xcb_get_image_data(image.get());
    for (int row = 0; row < height; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(target + row * stride);
        const auto* in = reinterpret_cast<const std::uint32_t*>(source + row * width * 4);
        // At depth 24 the top byte of a pixel carries no meaning, so it is forced to 255 to keep
        // the picture opaque.
        for (int column = 0; column < width; ++column)
            out[column] = in[column] | 0xff000000u;
    }
    cairo_surface_mark_dirty(surface);
    return bitmap;
}

std::shared_ptr<kit::BitmapImageRep> X11Desktop::screenPicture() const
{
    // The size is asked for each time and not taken from `open`, so the picture matches the root
    // as it is now.
    auto geometry = own(xcb_get_geometry_reply(_connection, xcb_get_geometry(_connection, _root), nullptr));
    auto bitmap = geometry ? picture(_root, 0, 0, geometry->width, geometry->height) : nullptr;
    if (bitmap)
        maskLeftOutWindows(*bitmap, 0, 0);
    return bitmap;
}

std::shared_ptr<kit::BitmapImageRep> X11Desktop::windowPicture(std::uint32_t windowID) const
{
    // Read from the root where the window shows, so what covers it shows too, as on screen.
    auto geometry =
        own(xcb_get_geometry_reply(_connection, xcb_get_geometry(_connection, windowID), nullptr));
    auto origin = own(xcb_translate_coordinates_reply(
        _connection, xcb_translate_coordinates(_connection, windowID, _root, 0, 0), nullptr));
    if (!geometry || !origin)
        return nullptr;
    // `windowID` may name a left-out window itself or the frame around one; both are refused. The
    // cheap comparison comes first, as `topLevel` asks the server.
    for (std::uint32_t leftOut : x11::leftOutWindows())
        if (leftOut == windowID || topLevel(leftOut) == windowID)
            return nullptr;
    auto bitmap = picture(_root, origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    if (bitmap)
        maskLeftOutWindows(*bitmap, origin->dst_x, origin->dst_y);
    return bitmap;
}

bool X11Desktop::moveMouse(kit::Point screenLocation)
{
    if (!_hasXTest)
        return false;
    // The checked request waits for the server's verdict: no error means success, and an error is
    // freed by `own`. Detail 0 makes the position absolute, and a y of 980 on a screen 1080 high
    // becomes 100.
    auto cookie = xcb_test_fake_input_checked(_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, _root,
                                              std::int16_t(screenLocation.x),
                                              std::int16_t(_screenHeight - screenLocation.y), 0);
    return !own(xcb_request_check(_connection, cookie));
}

bool X11Desktop::mouseButton(int buttonNumber, bool down)
{
    if (!_hasXTest || buttonNumber < 0)
        return false;
    // X numbers the middle button 2 and the right one 3, while the kit has right as 1 and middle
    // as 2, so these two cross over.
    std::uint8_t button = buttonNumber == 0   ? 1
                          : buttonNumber == 1 ? 3
                          : buttonNumber == 2 ? 2
                                              : std::uint8_t(buttonNumber + 1);
    auto cookie = xcb_test_fake_input_checked(_connection, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE,
                                              button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    return !own(xcb_request_check(_connection, cookie));
}

// Sends one half of a keystroke; the caller must follow a press with its release, or the server
// keeps the key down.
bool X11Desktop::key(std::uint16_t keyCode, bool down)
{
    auto evdev = kit::evdevCodeForKeyCode(keyCode);
    if (!_hasXTest || !evdev)
        return false;
    // X key codes lie 8 above the evdev codes: evdev 30 is sent as 38.
    auto cookie = xcb_test_fake_input_checked(_connection, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE,
                                              std::uint8_t(*evdev + 8), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    return !own(xcb_request_check(_connection, cookie));
}

} // namespace display
