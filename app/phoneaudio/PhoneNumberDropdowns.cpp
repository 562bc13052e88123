/*
 * Puts a flag into the two phone dropdowns, both in the closed control and in the rows of the open
 * menu. The customize methods create the flag label before they call the base set-up, since the
 * title may be placed against the flag during that call. Later changes arrive through
 * updateClosedDropdown for the control and updateState for a row, and both read the flag from the
 * entry with emojiOf. createMenuItemView ties a dropdown to its own kind of row.
 */
#include "app/phoneaudio/PhoneNumberDropdowns.h"

#include "app/phoneaudio/PhoneNumberDropdownModels.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// The flag column: the colour-emoji font draws a flag wider than its point size.
constexpr kit::CGFloat kFlagWidth = 32;

kit::Font regular(kit::CGFloat size)
{
    return kit::Font::requiredNamed("ProximaNova-Regular", size);
}

std::shared_ptr<kit::TextField> makeEmojiLabel(kit::Color color)
{
    auto label = SimpleDropdown::createLabel(color, regular(22));
    // High hugging keeps the label about as wide as its flag, so spare width is not spent on a gap
    // before the title.
    label->setContentHuggingPriority(750, kit::LayoutOrientation::horizontal);
    return label;
}

std::string emojiOf(const SimpleDropdownEntry* entry)
{
    // The cast yields null both for a null entry and for one that is not a phone entry, so either
    // gives an empty text, not a crash.
    auto phone = dynamic_cast<const PhoneNumberDropdownEntry*>(entry);
    return phone ? phone->emoji : std::string();
}

} // namespace

void DialInNumberDropdown::customize()
{
    // The base set-up places the title beside the flag, so the flag comes first.
    _emojiLabel = makeEmojiLabel(normalColor(86, 98, 113, 1));
    // Constraints between two views need a common ancestor, so the flag must be in the hierarchy
    // before the title is anchored to it.
    addSubview(_emojiLabel);
    SimpleDropdown::customize();
    kit::LayoutConstraint::activate({
        _emojiLabel->centerYAnchor().constraint(centerYAnchor(), 4),
        _emojiLabel->leadingAnchor().constraint(leadingAnchor(), 8),
    });
}

void DialInNumberDropdown::labelConstraints()
{
    // Needs _emojiLabel to exist already. The flag has no fixed width in this control, so the
    // title starts 8 points after whatever width the flag takes.
    kit::LayoutConstraint::activate({
        label()->centerYAnchor().constraint(centerYAnchor()),
        label()->leadingAnchor().constraint(_emojiLabel->trailingAnchor(), 8),
    });
}

void DialInNumberDropdown::updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    SimpleDropdown::updateClosedDropdown(entry);
    // A null entry or one of another kind clears the text, so the flag of an earlier selection
    // doesn't linger.
    _emojiLabel->setStringValue(
        dynamic_cast<const DialInNumberDropdownEntry*>(entry.get()) ? emojiOf(entry.get()) : std::string());
}

std::shared_ptr<SimpleDropdownMenuItemView> DialInNumberDropdown::createMenuItemView(const kit::Rect& frame)
{
    return SimpleDropdownMenuItemView::make<DialInNumberMenuItemView>(frame);
}

void DialOutNumberDropdown::customize()
{
    _emojiLabel = makeEmojiLabel(Colors::fiftyShadesDarker());
    addSubview(_emojiLabel);
    SimpleDropdown::customize();
    setBordered(false);
    layer()->setBorderWidth(0);
    // Counted from the leading edge, the flag takes 10 to 42 and the arrow starts at 46. The fixed
    // flag width keeps the arrow in place whichever flag is shown, or none.
    kit::LayoutConstraint::activate({
        _emojiLabel->centerYAnchor().constraint(centerYAnchor(), 4),
        arrow()->centerYAnchor().constraint(centerYAnchor()),
        _emojiLabel->leadingAnchor().constraint(leadingAnchor(), 10),
        _emojiLabel->widthAnchor().constraint(kFlagWidth),
        arrow()->leadingAnchor().constraint(_emojiLabel->trailingAnchor(), 4),
    });
    // Closed, the control shows only the flag and the arrow.
    label()->removeFromSuperview();
}

void DialOutNumberDropdown::updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    SimpleDropdown::updateClosedDropdown(entry);
    _emojiLabel->setStringValue(
        dynamic_cast<const DialOutNumberDropdownEntry*>(entry.get()) ? emojiOf(entry.get()) : std::string());
}

std::shared_ptr<SimpleDropdownMenuItemView> DialOutNumberDropdown::createMenuItemView(const kit::Rect& frame)
{
    return SimpleDropdownMenuItemView::make<DialOutNumberMenuItemView>(frame);
}

void DialInNumberMenuItemView::customize()
{
    _emojiLabel = makeEmojiLabel(normalColor(86, 98, 113, 1));
    addSubview(_emojiLabel);
    SimpleDropdownMenuItemView::customize();
    // The flag hangs on the checkmark and the title on the flag, so moving the checkmark shifts
    // the whole row.
    kit::LayoutConstraint::activate({
        _emojiLabel->centerYAnchor().constraint(centerYAnchor(), 4),
        _emojiLabel->leadingAnchor().constraint(checkmark()->trailingAnchor(), 8),
    });
}

void DialInNumberMenuItemView::labelConstraints()
{
    kit::LayoutConstraint::activate({
        label()->centerYAnchor().constraint(centerYAnchor()),
        label()->leadingAnchor().constraint(_emojiLabel->trailingAnchor(), 8),
    });
}

void DialInNumberMenuItemView::updateState(const SimpleDropdownEntry& entry)
{
    SimpleDropdownMenuItemView::updateState(entry);
    // Any phone entry shows its flag here, while the closed control accepts only a dial-in entry.
    _emojiLabel->setStringValue(emojiOf(&entry));
}

void DialOutNumberMenuItemView::customize()
{
    _emojiLabel = makeEmojiLabel(normalColor(86, 98, 113, 1));
    addSubview(_emojiLabel);
    _countryCodeLabel = SimpleDropdown::createLabel(textColor, regular(13));
    // Right alignment lines up the last digits of codes of different length, such as "+1" and
    // "+358", in their fixed column.
    _countryCodeLabel->setAlignment(kit::TextAlignment::right);
    addSubview(_countryCodeLabel);
    SimpleDropdownMenuItemView::customize();
    // The constraints below place these two inherited views as well, so constraints made from
    // their frames must not compete.
    checkmark()->setTranslatesAutoresizingMaskIntoConstraints(false);
    label()->setTranslatesAutoresizingMaskIntoConstraints(false);
    // From the leading edge the checkmark takes 8 to 24, the flag 32 to 64, and the title starts
    // at 72. The code column is 38 wide and ends 8 before the trailing edge. In a row 300 wide the
    // title can therefore reach 246 at most, which leaves it 174 points.
    kit::LayoutConstraint::activate({
        checkmark()->centerYAnchor().constraint(centerYAnchor()),
        label()->centerYAnchor().constraint(centerYAnchor()),
        _countryCodeLabel->centerYAnchor().constraint(centerYAnchor()),
        _emojiLabel->centerYAnchor().constraint(centerYAnchor(), 4),
        checkmark()->leadingAnchor().constraint(leadingAnchor(), 8),
        checkmark()->widthAnchor().constraint(16),
        _emojiLabel->leadingAnchor().constraint(checkmark()->trailingAnchor(), 8),
        _emojiLabel->widthAnchor().constraint(kFlagWidth),
        label()->leadingAnchor().constraint(_emojiLabel->trailingAnchor(), 8),
        _countryCodeLabel->leadingAnchor().constraintGreaterThanOrEqual(label()->trailingAnchor(), 8),
        _countryCodeLabel->widthAnchor().constraint(38),
        trailingAnchor().constraint(_countryCodeLabel->trailingAnchor(), 8),
    });
}

void DialOutNumberMenuItemView::updateState(const SimpleDropdownEntry& entry)
{
    SimpleDropdownMenuItemView::updateState(entry);
    auto country = dynamic_cast<const DialOutNumberDropdownEntry*>(&entry);
    _emojiLabel->setStringValue(emojiOf(&entry));
    // The pattern supplies the plus sign, so countryCode has to come without one: "49" becomes
    // "+49" in the untranslated pattern. An entry that is not a dial-out one, or has an empty
    // code, leaves just the sign.
    _countryCodeLabel->setStringValue(
        foundation::Text::localizedFormat("", foundation::localized("+%@", "Country code for phone number"),
                                          country ? country->countryCode : std::string()));
}

} // namespace app
