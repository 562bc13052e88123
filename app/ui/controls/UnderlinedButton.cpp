#include "app/ui/controls/UnderlinedButton.h"

namespace app {

std::shared_ptr<UnderlinedButton> UnderlinedButton::create(const kit::Rect& frame)
{
    return make<UnderlinedButton>(frame);
}

std::shared_ptr<UnderlinedButton> UnderlinedButton::create(const kit::Coder& coder, std::string title)
{
    return make<UnderlinedButton>(coder, std::move(title));
}

kit::TextAttributes UnderlinedButton::titleAttributes() const
{
    kit::TextAttributes attributes = SimpleButton::titleAttributes();
    attributes.underlineStyle = kit::UnderlineStyle::single;
    return attributes;
}

kit::TextAttributes UnderlinedButton::titleAttributes(const kit::Font& font, const kit::Color& color)
{
    kit::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    attributes.underlineStyle = kit::UnderlineStyle::thick;
    return attributes;
}

} // namespace app
