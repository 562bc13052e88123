#include "app/shell/TextMeasurement.h"

#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextAttributes.h"

#include <string>

namespace app {

kit::CGFloat widthOfString(std::string_view text, const kit::Font& font)
{
    kit::TextAttributes attributes;
    attributes.font = font;
    return kit::AttributedString(std::string(text), attributes).size().width;
}

} // namespace app
