#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"

#include <memory>

namespace kit {
class Image;
class View;
} // namespace kit

namespace app {

enum class ImageFlipDirection { vertical, horizontal };

// A copy of `image` with `tintColor` composited source-atop over it: the colour lands only where the
// image has content, each pixel keeps the image's opacity, and a partly transparent tint blends over
// the image's own colours. `image` is left unchanged.
std::shared_ptr<kit::Image> imageWithTintColor(const kit::Image& image, kit::Color tintColor);

// A new image of the same size with `image` drawn mirrored: upside down (vertical) or left and right
// swapped (horizontal). `image` is left unchanged.
std::shared_ptr<kit::Image> flippedImage(const kit::Image& image, ImageFlipDirection direction);

// Gives `view` a new drop shadow of that colour, blur radius and offset (its `shadow`), replacing any
// it had.
void addShadow(kit::View& view, kit::Color color, kit::CGFloat blurRadius, kit::Size shadowOffset);

} // namespace app
