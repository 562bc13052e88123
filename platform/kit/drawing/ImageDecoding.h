#pragma once

#include "platform/foundation/Data.h"
#include "platform/kit/drawing/ImageRep.h"

#include <memory>
#include <optional>
#include <vector>

namespace kit::detail {

// One picture of an animated image and how long it shows, in seconds.
struct DecodedFrame {
    std::shared_ptr<BitmapImageRep> bitmap;
    double duration = 0;
};

struct DecodedImage {
    std::shared_ptr<ImageRep> representation;
    // Every frame of an animated image (GIF); empty for a still one.
    std::vector<DecodedFrame> frames;
};

enum class SVGParsing {
    // The whole drawing is parsed now, so data that is no drawing gives no image.
    now,
    // For the application's own pictures: a drawing whose root element states its width and height in
    // pixels is parsed when it is first rendered, so that making the image costs no SVG parser. One
    // that does not parse then is logged and draws nothing.
    whenRendered,
};

// Reads PNG (Cairo), SVG (kept as a vector picture: parsed by librsvg, or when parsed on rendering and
// simple enough, by SimpleSVG.h) and everything gdk-pixbuf reads (JPEG, GIF with its frames, …).
// Absent when the data is no picture any reader knows; the reason is logged at debug level, for the
// caller reports the failure with its own context.
std::optional<DecodedImage> decodeImage(const foundation::Data& data, SVGParsing svg = SVGParsing::now);

// The width and height in pixels that the root element of an SVG document states ("24", "24px"), or
// none when it states them otherwise (other units, percentages, only a view box) or the data is no
// SVG document.
std::optional<Size> statedSVGSize(std::string_view document);

} // namespace kit::detail
