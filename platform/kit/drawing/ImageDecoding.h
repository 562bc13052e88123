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

// Reads PNG (Cairo), SVG (librsvg, kept as a vector picture) and everything gdk-pixbuf reads (JPEG,
// GIF with its frames, …). Absent when the data is no picture any reader knows; the reason is logged
// at debug level, for the caller reports the failure with its own context.
std::optional<DecodedImage> decodeImage(const foundation::Data& data);

} // namespace kit::detail
