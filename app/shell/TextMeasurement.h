#pragma once

#include "platform/kit/Geometry.h"

#include <string_view>

namespace kit {
class Font;
}

namespace app {

// The width, in points, that `text` takes when drawn on one line with `font` as its only attribute.
kit::CGFloat widthOfString(std::string_view text, const kit::Font& font);

} // namespace app
