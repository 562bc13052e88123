/*
 * Builds a menu row from a coloured band, a checkmark image and a text label, and keeps them in
 * step with the entry of the enclosing menu item. Construction has two steps: the constructor
 * stores the colours, then `customize()` makes the subviews. Entering a superview leads through
 * `doUpdateState()` to `updateState()`, which writes the title and both flags into those subviews,
 * so they must exist by then. A mouse release travels the other way, from the row up to its menu,
 * which is closed before the item's action runs.
 */
#include "app/ui/controls/SimpleDropdownMenuItemView.h"

#include "app/ui/controls/SimpleDropdown.h"
#include "app/ui/controls/SimpleDropdownEntry.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

#include <any>

namespace app {

std::shared_ptr<SimpleDropdownMenuItemView> SimpleDropdownMenuItemView::create(const kit::Rect& frame)
{
    return make<SimpleDropdownMenuItemView>(frame);
}

SimpleDropdownMenuItemView::SimpleDropdownMenuItemView(Construction, const kit::Rect& frame)
    : View(frame)
    , textColor(normalColor(86, 98, 113, 1))
    , _highlightBackgroundColor(normalColor(134, 146, 160, 0.4))
{
}

SimpleDropdownMenuItemView::SimpleDropdownMenuItemView(Construction, const kit::Coder& coder)
    : View(coder)
{
    foundation::fatalError("Will never be created from storyboard!");
}

SimpleDropdownMenuItemView::~SimpleDropdownMenuItemView() = default;

void SimpleDropdownMenuItemView::setHighlightBackgroundColor(kit::Color color)
{
    // The colour is stored even when there is no band yet; `customize()` then reads it when it
    // makes the band.
    _highlightBackgroundColor = color;
    if (_backgroundView)
        _backgroundView->setBackgroundColor(color);
}

void SimpleDropdownMenuItemView::customize()
{
    // Works only once a shared pointer owns the row, which is why the subviews are made here and
    // not in the constructor.
    auto self = shared_from_this();
    _backgroundView = std::make_shared<RoundedBackgroundFillView>();
    _backgroundView->setCornerRadius(0);
    _backgroundView->setBackgroundColor(_highlightBackgroundColor);
    _backgroundView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_backgroundView, kit::WindowOrderingMode::below, nullptr);
    fillTo(_backgroundView, self);

    _checkmark = kit::ImageView::imageView(kit::Image::named("textfield_checkmark"));
    _checkmark->setTranslatesAutoresizingMaskIntoConstraints(false);
    _checkmark->setAccessibilityLabel(
        foundation::localized("Selected", "accessibility label for dropdown selected checkmark"));
    addSubview(_checkmark);

    _label = SimpleDropdown::createLabel(textColor, kit::Font::requiredNamed("ProximaNova-Regular", 13));
    _label->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    addSubview(_label);

    // Both subviews are in the row by now, which the constraints rely on: the label's leading edge
    // hangs on the checkmark's trailing edge.
    checkmarkConstraints();
    labelConstraints();

    // An empty cover over the row; its presses and releases reach the row through the responder chain.
    addSubview(std::make_shared<kit::View>(bounds()));
}

void SimpleDropdownMenuItemView::checkmarkConstraints()
{
    // Keeps the checkmark at its image's width and leaves the remaining width to the label. With
    // an image 10 points wide the title starts at 8 + 10 + 8 = 26 points.
    _checkmark->setContentHuggingPriority(750, kit::LayoutOrientation::horizontal);
    kit::LayoutConstraint::activate({
        _checkmark->centerYAnchor().constraint(centerYAnchor()),
        _checkmark->leadingAnchor().constraint(leadingAnchor(), 8),
    });
}

void SimpleDropdownMenuItemView::labelConstraints()
{
    kit::LayoutConstraint::activate({
        _label->centerYAnchor().constraint(centerYAnchor()),
        _label->leadingAnchor().constraint(_checkmark->trailingAnchor(), 8),
        _label->trailingAnchor().constraint(trailingAnchor(), -8),
    });
}

void SimpleDropdownMenuItemView::doUpdateState()
{
    auto item = kit::enclosingMenuItem(*this);
    if (!item)
        return;
    // The pointer form of `any_cast` gives null for another type instead of throwing, so the check
    // below covers both a wrong type and an empty pointer. The stored type must match exactly: a
    // shared pointer to a subclass of the entry would fail.
    const auto* entry = std::any_cast<std::shared_ptr<SimpleDropdownEntry>>(&item->representedObject());
    foundation::precondition(entry && *entry, "a dropdown row's menu item represents its entry");
    updateState(**entry);
}

void SimpleDropdownMenuItemView::updateState(const SimpleDropdownEntry& entry)
{
    // Changing `highlighted` or `selected` has no visible effect until this runs. The subviews are
    // used unchecked, so `customize()` must have made them.
    _label->setStringValue(entry.title);
    _backgroundView->setHidden(!highlighted);
    _checkmark->setHidden(!selected);
    setNeedsDisplay(true);
}

void SimpleDropdownMenuItemView::viewDidMoveToSuperview()
{
    View::viewDidMoveToSuperview();
    doUpdateState();
}

void SimpleDropdownMenuItemView::mouseUp(const kit::Event& /*event*/)
{
    auto item = kit::enclosingMenuItem(*this);
    if (!item)
        return;
    kit::Menu* menu = item->menu();
    if (!menu)
        return;
    // Closing the menu may drop the last other reference to this row while its method is still
    // running.
    auto keepAlive = shared_from_this();
    // The close may replace the dropdown's menu; this one stays alive for the action below.
    auto keepMenu = menu->shared_from_this();
    // The position is taken while the item is still in the menu, and checked again after the
    // close, when the items may have changed. Index 3 in a menu cut down to 3 items fails `3 < 3`,
    // and no action runs.
    const int index = menu->index(*item);
    menu->cancelTracking();
    if (index >= 0 && index < menu->numberOfItems())
        menu->performActionForItem(index);
}

} // namespace app
