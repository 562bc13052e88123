#pragma once

// Internal to the display layer: the top-level windows of an X screen with the areas they cover, for
// working out what a picture of the screen may show.

#include <cairo.h>

#include <cstdint>
#include <set>
#include <vector>

struct xcb_connection_t;

namespace display::x11 {

// A cairo region that frees itself.
struct Region {
    Region()
        : region(cairo_region_create())
    {
    }
    explicit Region(const cairo_rectangle_int_t& box)
        : region(cairo_region_create_rectangle(&box))
    {
    }
    ~Region() { cairo_region_destroy(region); }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    cairo_region_t* region;
};

struct TopLevel {
    std::uint32_t window = 0;
    bool overrideRedirect = false;
    // What the window covers on screen, in root coordinates (top-left origin): its bounding shape, or
    // its frame, border included, when it has no shape.
    std::vector<cairo_rectangle_int_t> covered;
};

// The root's viewable children from the bottom of the stack to its top. The requests go out together,
// so the whole list costs a few round trips whatever the number of windows.
std::vector<TopLevel> stackedTopLevels(xcb_connection_t* connection, std::uint32_t root);

// The child of the root that holds `window` (its frame when a window manager framed it); 0 when the
// window is gone.
std::uint32_t topLevelOf(xcb_connection_t* connection, std::uint32_t root, std::uint32_t window);

// The registry of our windows that no picture may show, by X window id. Any thread.
void setLeftOut(std::uint32_t window, bool leftOut);
std::vector<std::uint32_t> leftOutWindows();

// The top-level windows that hold a window left out of pictures.
std::set<std::uint32_t> leftOutTopLevels(xcb_connection_t* connection, std::uint32_t root);

// Paints black what of `area` (root coordinates) lies outside `visible`, in a picture of `area` whose
// pixels are `target` with `stride` bytes a row.
void blackOutside(const Region& visible, const cairo_rectangle_int_t& area, unsigned char* target,
                  int stride);

} // namespace display::x11
