#include "platform/kit/controls/SecureTextField.h"

#include "platform/foundation/Text.h"
#include "platform/kit/text/TextLayout.h"

namespace kit {

SecureTextField::SecureTextField(const Rect& frame)
    : TextField(frame)
{
    setSecure(true);
    setEditable(true);
    setSelectable(true);
}

void SecureTextField::drawText(const Rect& rect)
{
    // Empty, it shows its placeholder like any field.
    if (stringValue().empty()) {
        TextField::drawText(rect);
        return;
    }
    std::string bullets;
    for (std::size_t i = 0, n = foundation::Text::utf16Length(stringValue()); i < n; ++i)
        bullets += "\u2022";
    TextAttributes attributes;
    attributes.font = font();
    attributes.foregroundColor = textColor();
    ParagraphStyle paragraph;
    paragraph.alignment = alignment();
    attributes.paragraphStyle = paragraph;
    TextLayout(AttributedString(bullets, attributes), Size{rect.width(), 0}, TextLayout::Mode::singleLine)
        .draw(rect);
}

} // namespace kit
