/*
 * Builds a checkbox from a simple button: the checked flag selects the box image and feeds the
 * accessibility value, so switching the flag is enough to update both. A separately styled,
 * non-editable text field is defined alongside it.
 */
#include "app/ui/controls/CheckboxButton.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/text/Font.h"

namespace app {

std::shared_ptr<CheckboxButton> CheckboxButton::create(const kit::Rect& frame)
{
    return make<CheckboxButton>(frame);
}

std::shared_ptr<CheckboxButton> CheckboxButton::create(const kit::Coder& coder, std::string title)
{
    return make<CheckboxButton>(coder, std::move(title));
}

const ButtonStateSet<std::shared_ptr<kit::Image>>& CheckboxButton::checkedImages()
{
    // Looked up on the first call and kept for the life of the program, so all checkboxes share
    // one image and the returned reference stays valid.
    static const auto images =
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("checkbox_checked"));
    return images;
}

const ButtonStateSet<std::shared_ptr<kit::Image>>& CheckboxButton::uncheckedImages()
{
    static const auto images =
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("checkbox_unchecked"));
    return images;
}

void CheckboxButton::customize()
{
    setButtonType(kit::ButtonType::switchButton);
    // A fixed 0 keeps the corners square at any height; the automatic radius would give 8 for a
    // height of 16.
    cornerRadius = CornerRadius::manual(0);
    setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    textColor->connect(ButtonStateSet<kit::Color>::all(normalColor(72, 80, 92, 1)));
    textLeadingPadding = 8;
    icon->connect(talvo::DerivedProperty<ButtonStateSet<std::shared_ptr<kit::Image>>>::createWithEquality(
        {}, checked, [](bool isChecked) { return isChecked ? checkedImages() : uncheckedImages(); }));
    checked->onChange(lifetime(), [weak = weak_from_this()] {
        // Once the button is gone lock() yields null, the cast passes it on and the update is
        // skipped.
        if (auto self = std::static_pointer_cast<CheckboxButton>(weak.lock()))
            self->_accessibilityValue = self->checked->value() ? 1 : 0;
    });
}

CheckboxTextView::CheckboxTextView(const kit::Rect& frame)
    : kit::TextField(frame)
{
    setWantsLayer(true);
    setEditable(false);
    setBordered(false);
    setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    setTextColor(normalColor(161, 178, 195, 1));
}

// Does not delegate to the frame constructor, so the font, colour and flags set there are not
// applied here.
CheckboxTextView::CheckboxTextView(const kit::Coder& coder)
    : kit::TextField(coder.frame)
{
    applyCoder(*this, coder);
}

} // namespace app
