#pragma once

#include "platform/foundation/Data.h"

#include <cstddef>
#include <optional>
#include <string>

namespace app {

// What the app takes as a branding image: a PNG or a JPEG of at most 5 MiB and 4096 pixels a side.
inline constexpr std::size_t kMaximumBrandingImageBytes = 5 * 1024 * 1024;
inline constexpr int kMaximumBrandingImageSide = 4096;

// Why `data` is no branding image the app shows ("not a PNG or JPEG picture", ...), or nothing when it
// is one. Reads only the picture's header, so nothing is decoded from a refused one.
std::optional<std::string> brandingImageRefusal(const foundation::Data& data);

} // namespace app
