/*
 * Adds a "Test" button to the rows of the speaker dropdown. The dropdown makes each row and gives
 * it a weak link back to itself; the row builds its button in `customize` and shows or hides it in
 * `updateState`. A click goes from the button to the row, which finds its own entry through the
 * enclosing menu item and hands it to the dropdown, and the dropdown publishes the event.
 */
#include "app/devices/SpeakerSelectionDropdown.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/text/Font.h"

namespace app {

std::shared_ptr<SimpleDropdownMenuItemView>
SpeakerSelectionDropdown::createMenuItemView(const kit::Rect& frame)
{
    auto row = SimpleDropdownMenuItemView::make<SpeakerSelectionMenuItemView>(frame);
    // `SpeakerSelectionDropdownProtocol` is a second base, unrelated to the type
    // `shared_from_this()` gives, so the cast has to be a dynamic one. The link is set after the
    // row is made; until then a click on "Test" finds no dropdown and does nothing.
    row->parent = std::dynamic_pointer_cast<SpeakerSelectionDropdownProtocol>(shared_from_this());
    return row;
}

void SpeakerSelectionDropdown::updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    DeviceSelectionDropdown::updateClosedDropdown(entry);
    showEmptyState(entry, "device_type_speaker");
}

void SpeakerSelectionMenuItemView::customize()
{
    DeviceSelectionMenuItemView::customize();
    _testButton = SimpleButton::create(kit::Rect::zero());
    _testButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _testButton->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("play")));
    _testButton->text->connect(
        std::optional<std::string>(foundation::localized("Test", "Play test sound button text")));
    _testButton->textColor->connect(ButtonStateSet<kit::Color>::all(normalColor(86, 98, 133, 1)));
    _testButton->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    _testButton->updateTextFontAndAlignment();
    _testButton->paddingX = 10;
    _testButton->textLeadingPadding = 0;
    _testButton->cornerRadius = CornerRadius::manual(2);
    addShadow(*_testButton, normalColor(28, 28, 29, 0.2), 2, {0, -1});
    // The row owns the button and the button owns its action, so a strong pointer in the action
    // would keep the row alive for good.
    std::weak_ptr<SpeakerSelectionMenuItemView> weakSelf =
        std::static_pointer_cast<SpeakerSelectionMenuItemView>(shared_from_this());
    _testButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->playTestSound();
    });
    // When the row is tight the button keeps its full width, so its text is not cut; the high
    // hugging priority keeps it from stretching when there is room to spare.
    _testButton->setContentCompressionResistancePriority(1000, kit::LayoutOrientation::horizontal);
    _testButton->setContentHuggingPriority(750, kit::LayoutOrientation::horizontal);
    // Hidden until `updateState` finds the row highlighted.
    _testButton->setHidden(true);
    addSubview(_testButton);
    // From the label to the right edge: a gap of 4, the 16-point indicator, a gap of at least 8,
    // the button, then 8 to the edge. The "at least" lets the button stay at the right whatever
    // the label's length.
    kit::LayoutConstraint::activate({
        _testButton->heightAnchor().constraint(24),
        _testButton->centerYAnchor().constraint(centerYAnchor()),
        _testButton->leadingAnchor().constraintGreaterThanOrEqual(exclamationIndicator()->trailingAnchor(),
                                                                  8),
        _testButton->trailingAnchor().constraint(trailingAnchor(), -8),
    });
}

void SpeakerSelectionMenuItemView::exclamationIndicatorConstraints()
{
    kit::LayoutConstraint::activate({
        exclamationIndicator()->widthAnchor().constraint(16),
        exclamationIndicator()->heightAnchor().constraint(16),
        exclamationIndicator()->centerYAnchor().constraint(centerYAnchor()),
        exclamationIndicator()->leadingAnchor().constraint(label()->trailingAnchor(), 4),
    });
}

void SpeakerSelectionMenuItemView::updateState(const SimpleDropdownEntry& entry)
{
    // While the pointer is on the button the row keeps its look, so the button stays put.
    if (_testButton && _testButton->hover()->value())
        return;
    // The base runs first because the line below reads `highlighted`. The button may not exist yet
    // if an update comes before `customize`, hence the null checks.
    DeviceSelectionMenuItemView::updateState(entry);
    if (_testButton)
        _testButton->setHidden(!highlighted);
}

void SpeakerSelectionMenuItemView::playTestSound()
{
    auto item = kit::enclosingMenuItem(*this);
    if (!item)
        return;
    // The pointer form of `any_cast` gives null, not an exception, when the item carries something
    // other than a shared entry; the test after it also covers an entry pointer that is itself
    // null.
    const auto* entry = std::any_cast<std::shared_ptr<SimpleDropdownEntry>>(&item->representedObject());
    if (!entry || !*entry)
        return;
    if (auto dropdown = parent.lock())
        dropdown->firePlayTestSoundEvent(**entry);
}

} // namespace app
