#pragma once

#include "platform/kit/Geometry.h"

#include <vector>

namespace kit {
class BitmapImageRep;
}

namespace render {

// The part of a painted window that covers what lies below it entirely: the rectangles, in points
// (rows from the top), of the pixels whose alpha is full. A window that is not opaque is cut to it
// where no compositor blends translucent pixels with the desktop, so the desktop stays visible around
// what the window draws solidly. Bands of equal runs on consecutive rows make one rectangle.
std::vector<kit::Rect> opaqueRegion(const kit::BitmapImageRep& bitmap, double scale);

} // namespace render
