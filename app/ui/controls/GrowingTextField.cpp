#include "app/ui/controls/GrowingTextField.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace app {

std::shared_ptr<GrowingTextField> GrowingTextField::create(const kit::Rect& frame)
{
    return make<GrowingTextField>(frame);
}

void GrowingTextField::customize()
{
    QVXTextField::customize();
    setCornerRadius(3);
    setBorderWidth(1);
    borderColor()->connect(
        TextFieldStateSet<std::optional<kit::Color>>{Colors::paradise(), Colors::martinGrey()});
    color()->connect(Colors::fiftyShadesDarker());
    const kit::Font font = kit::Font::requiredNamed("ProximaNova-Regular", 13);
    setFont(font);
    // The text wraps at the field's width, which is what lets the field grow.
    setLineBreakMode(kit::LineBreakMode::byWordWrapping);
    setMaximumNumberOfLines(0);
    setPlaceholderColor(Colors::martinGrey());
    setPlaceholderFont(font);
    setPlaceholderString(foundation::localized("Type your message", ""));
}

kit::Rect GrowingTextField::titleRect(const kit::Rect& bounds) const
{
    kit::Rect inset = bounds.insetBy(kHorizontalInset, kVerticalInset);
    inset.size.width = std::max<kit::CGFloat>(inset.size.width, 0);
    inset.size.height = std::max<kit::CGFloat>(inset.size.height, 0);
    return inset;
}

kit::Size GrowingTextField::intrinsicContentSize() const
{
    kit::Size size = QVXTextField::intrinsicContentSize();
    // The field's own text, laid out at the width it is drawn and edited in; never the shared field
    // editor's, which may be holding another field's text.
    const kit::CGFloat width = titleRect(bounds()).width();
    kit::CGFloat textHeight = std::ceil(font().ascender() - font().descender());
    if (!stringValue().empty()) {
        kit::TextLayout layout(attributedStringValue(), {std::max<kit::CGFloat>(width, 1), 0},
                               kit::TextLayout::Mode::wrapping);
        textHeight = std::max(textHeight, std::ceil(layout.usedRect().height()));
    }
    size.height = textHeight + 2 * kVerticalInset;
    return size;
}

void GrowingTextField::textDidChange(kit::TextView& textView)
{
    QVXTextField::textDidChange(textView);
    invalidateIntrinsicContentSize();
}

} // namespace app
