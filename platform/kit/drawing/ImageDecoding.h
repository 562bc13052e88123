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
    // that is refused then is logged and draws nothing, as no image draws nothing.
    whenRendered,
};

// Reads PNG (Cairo), SVG (kept as a vector picture, drawn by SimpleSVG.h) and JPEG, GIF (with its
// frames), BMP, TIFF, WebP and ICO (gdk-pixbuf, where its loader for the format is installed).
// Absent when the data is no picture any reader knows; the reason is logged at debug level, for the
// caller reports the failure with its own context, save an SVG document's refusal, which is logged as
// an error naming what it does not understand.
std::optional<DecodedImage> decodeImage(const foundation::Data& data, SVGParsing svg = SVGParsing::now);

// The width and height in pixels that the root element of an SVG document states ("24", "24px"), or
// none when it states them otherwise (other units, percentages, only a view box) or the data is no
// SVG document.
std::optional<Size> statedSVGSize(std::string_view document);

} // namespace kit::detail
