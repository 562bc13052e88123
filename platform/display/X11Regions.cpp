/*
 * Tracks the windows that pictures must not show and works out which pixels they cover. The ids
 * sit in one process-wide set behind a mutex; readers get a copy, so no lock is held while the
 * server is asked. For masking, the ids are first raised to children of the root, then matched
 * against the stacked windows and their covered boxes. The caller subtracts those boxes from a
 * region, and `blackOutside` paints what is no longer visible. Boxes and regions are in root
 * coordinates.
 */
#include "platform/display/X11Regions.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace display::x11 {

namespace {

template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> own(Reply* reply)
{
    return {reply, &std::free};
}

std::mutex leftOutMutex;
std::set<std::uint32_t>& leftOutRegistry()
{
    static auto* windows = new std::set<std::uint32_t>; // used until the last thread ends
    return *windows;
}

} // namespace

// Adding an id twice has no further effect, and one removal undoes it. An id stays in the set
// until it is removed, even if its window is gone.
void setLeftOut(std::uint32_t window, bool leftOut)
{
    std::lock_guard lock(leftOutMutex);
    if (leftOut)
        leftOutRegistry().insert(window);
    else
        leftOutRegistry().erase(window);
}

std::vector<std::uint32_t> leftOutWindows()
{
    std::lock_guard lock(leftOutMutex);
    return {leftOutRegistry().begin(), leftOutRegistry().end()};
}

std::vector<TopLevel> stackedTopLevels(xcb_connection_t* c, std::uint32_t root)
{
    // The server lists children bottom to top, and the result keeps that order.
    auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    const bool shaped = shape && shape->present;

    // The requests for the whole list go out before the first reply is read, so the wait is about
    // one round trip and not several per window.
    struct Pending {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_shape_get_rectangles_cookie_t rectangles;
    };
    std::vector<Pending> pending{std::size_t(count)};
    for (int i = 0; i < count; ++i) {
        pending[std::size_t(i)].attributes = xcb_get_window_attributes(c, children[i]);
        pending[std::size_t(i)].geometry = xcb_get_geometry(c, children[i]);
        if (shaped)
            pending[std::size_t(i)].rectangles =
                xcb_shape_get_rectangles(c, children[i], XCB_SHAPE_SK_BOUNDING);
    }

    std::vector<TopLevel> result;
    for (int i = 0; i < count; ++i) {
        const Pending& request = pending[std::size_t(i)];
        // The replies are collected before any window is skipped; one left unread would stay
        // queued in the connection.
        auto attributes = own(xcb_get_window_attributes_reply(c, request.attributes, nullptr));
        auto geometry = own(xcb_get_geometry_reply(c, request.geometry, nullptr));
        auto rectangles = shaped ? own(xcb_shape_get_rectangles_reply(c, request.rectangles, nullptr))
                                 : own<xcb_shape_get_rectangles_reply_t>(nullptr);
        // Input-only windows have no pixels, so they cover nothing in a picture.
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
            continue;
        TopLevel window;
        window.window = children[i];
        window.overrideRedirect = attributes->override_redirect;
        const int border = geometry->border_width;
        // Shape rectangles are relative to the window's origin, inside its border.
        const int originX = geometry->x + border, originY = geometry->y + border;
        // A shape without boxes leaves `covered` empty. An unshaped window reports one box that
        // includes its border: at x 100 with border 2 the origin is 102 and the box starts at -2,
        // giving 100 again.
        if (rectangles) {
            const xcb_rectangle_t* boxes = xcb_shape_get_rectangles_rectangles(rectangles.get());
            const int boxCount = xcb_shape_get_rectangles_rectangles_length(rectangles.get());
            for (int b = 0; b < boxCount; ++b)
                window.covered.push_back(
                    {originX + boxes[b].x, originY + boxes[b].y, boxes[b].width, boxes[b].height});
        } else {
            // X gives the position of the border's outer corner but a size without the border:
            // width 200 with border 2 covers 204.
            window.covered.push_back(
                {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border});
        }
        result.push_back(std::move(window));
    }
    return result;
}

// Climbs from parent to parent, one round trip each, until the next step would be the root. A
// window that is gone gives XCB_NONE, and the climb ends after 16 steps with the window reached by
// then.
std::uint32_t topLevelOf(xcb_connection_t* c, std::uint32_t root, std::uint32_t window)
{
    for (int depth = 0; depth < 16 && window != XCB_NONE; ++depth) {
        auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == root || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
    return window;
}

std::set<std::uint32_t> leftOutTopLevels(xcb_connection_t* c, std::uint32_t root)
{
    std::set<std::uint32_t> result;
    // Windows that are gone drop out, and two inside the same frame leave one entry.
    for (std::uint32_t window : leftOutWindows())
        if (std::uint32_t top = topLevelOf(c, root, window); top != XCB_NONE)
            result.insert(top);
    return result;
}

// `target` must point at the pixel for the corner of `area`, with 4 bytes per pixel and `stride`
// in bytes.
void blackOutside(const Region& visible, const cairo_rectangle_int_t& area, unsigned char* target, int stride)
{
    // Starting from `area` keeps the boxes inside the bitmap, so the writes need no clipping. With
    // the area at (100, 50), a box at (130, 60) starts at row 10, column 30.
    Region outside(area);
    cairo_region_subtract(outside.region, visible.region);
    const int count = cairo_region_num_rectangles(outside.region);
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(outside.region, i, &box);
        for (int row = box.y - area.y; row < box.y - area.y + box.height; ++row) {
            auto* pixel = reinterpret_cast<std::uint32_t*>(target + std::size_t(row) * std::size_t(stride)) +
                          (box.x - area.x);
            std::fill(pixel, pixel + box.width, 0xff000000u);
        }
    }
}

} // namespace display::x11
