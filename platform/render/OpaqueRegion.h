#pragma once

#include "platform/kit/Geometry.h"

#include <memory>
#include <vector>

struct _cairo_region;

namespace kit {
class BitmapImageRep;
}

namespace render {

class WindowRenderer;

// The part of a painted window that is opaque enough to be shown: the rectangles, in points (rows from
// the top), of the pixels whose alpha is at least `leastAlpha` (0 to 1; 1: only full alpha). A window
// that is not opaque is cut to it where no compositor blends translucent pixels with the desktop, so
// the desktop stays visible around what the window draws. Bands of equal runs on consecutive rows
// make one rectangle.
std::vector<kit::Rect> opaqueRegion(const kit::BitmapImageRep& bitmap, double scale, double leastAlpha = 1.0);

// The opaque region of what a renderer painted, as `opaqueRegion` finds it, kept up to date by reading
// back only what each display repainted (the pixels may live in the window system, where every read
// costs a copy out of it). All of it is read at the first update, after `reset`, when the least alpha
// changes and when the renderer's surface is another size.
class OpaqueShape {
public:
    OpaqueShape();
    ~OpaqueShape();
    OpaqueShape(const OpaqueShape&) = delete;
    OpaqueShape& operator=(const OpaqueShape&) = delete;

    // After a display of `renderer`: `repainted` is what it returned (in pixels).
    void update(const WindowRenderer& renderer, const std::vector<kit::Rect>& repainted, double leastAlpha);
    // Forgets the region: the next update reads everything (another renderer, or none kept in between).
    void reset();
    // The region, in points (rows from the top) at the renderer's scale.
    std::vector<kit::Rect> rects() const;

private:
    struct RegionRelease {
        void operator()(_cairo_region* region) const;
    };
    std::unique_ptr<_cairo_region, RegionRelease> _pixels; // null: nothing known
    double _leastAlpha = 1;
    double _scale = 1;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
};

} // namespace render
