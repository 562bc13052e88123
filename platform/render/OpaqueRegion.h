#pragma once

#include "platform/kit/Geometry.h"

#include <vector>

namespace kit {
class BitmapImageRep;
}

namespace render {

// The part of a painted window that is opaque enough to be shown: the rectangles, in points (rows from
// the top), of the pixels whose alpha is at least `leastAlpha` (0 to 1; 1: only full alpha). A window
// that is not opaque is cut to it where no compositor blends translucent pixels with the desktop, so
// the desktop stays visible around what the window draws. Bands of equal runs on consecutive rows
// make one rectangle.
std::vector<kit::Rect> opaqueRegion(const kit::BitmapImageRep& bitmap, double scale, double leastAlpha = 1.0);

} // namespace render
