#include "platform/kit/text/TextAttributes.h"

#include "platform/kit/drawing/Image.h"

namespace kit {

TextAttachment::TextAttachment(std::shared_ptr<Image> image)
    : _image(std::move(image))
{
}

Size TextAttachment::cellSize() const
{
    if (_bounds.size != Size::zero())
        return _bounds.size;
    return _image ? _image->size() : Size::zero();
}

Point TextAttachment::cellBaselineOffset(const Font& /*font*/) const
{
    return {0, _bounds.origin.y};
}

void TextAttributes::merge(const TextAttributes& other)
{
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs)
            mine = theirs;
    };
    take(font, other.font);
    take(foregroundColor, other.foregroundColor);
    take(backgroundColor, other.backgroundColor);
    take(paragraphStyle, other.paragraphStyle);
    take(link, other.link);
    take(underlineStyle, other.underlineStyle);
    take(underlineColor, other.underlineColor);
    take(strikethroughStyle, other.strikethroughStyle);
    take(kern, other.kern);
    take(baselineOffset, other.baselineOffset);
    take(attachment, other.attachment);
}

void TextAttributes::remove(TextAttributeKey key)
{
    switch (key) {
    case TextAttributeKey::font:
        font.reset();
        break;
    case TextAttributeKey::foregroundColor:
        foregroundColor.reset();
        break;
    case TextAttributeKey::backgroundColor:
        backgroundColor.reset();
        break;
    case TextAttributeKey::paragraphStyle:
        paragraphStyle.reset();
        break;
    case TextAttributeKey::link:
        link.reset();
        break;
    case TextAttributeKey::underlineStyle:
        underlineStyle.reset();
        break;
    case TextAttributeKey::underlineColor:
        underlineColor.reset();
        break;
    case TextAttributeKey::strikethroughStyle:
        strikethroughStyle.reset();
        break;
    case TextAttributeKey::kern:
        kern.reset();
        break;
    case TextAttributeKey::baselineOffset:
        baselineOffset.reset();
        break;
    case TextAttributeKey::attachment:
        attachment.reset();
        break;
    }
}

bool TextAttributes::isEmpty() const
{
    return *this == TextAttributes{};
}

} // namespace kit
