/*
 * Runs a button whose click pops up a menu built from a list of entries. Opening clears the
 * previous choice and rebuilds the rows; highlighting refreshes them; choosing a row stores its
 * menu item, and the change of that stored item is what raises the selection event. Closing
 * empties the menu and puts a new one in its place, so code must not keep a menu across openings.
 * The row view at the end adds an icon and takes its content from the entry.
 */
#include "app/callcontrols/Toolbar/CallControlDropdown.h"

#include "app/ui/foundation/BackgroundFillView.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextAttributes.h"
#include "platform/kit/views/ImageView.h"

#include <cmath>

namespace app {

std::shared_ptr<CallControlDropdown> CallControlDropdown::create(const kit::Rect& frame)
{
    return SimpleButton::make<CallControlDropdown>(frame);
}

CallControlDropdown::CallControlDropdown(Construction construction, const kit::Rect& frame)
    : CallControlButton(construction, frame)
{
}

// Must run on an object already owned by a shared pointer, since makeMenu and the callbacks use
// shared_from_this. The menu is made before the rows are filled, because
// onChangeListOrSelectedValue writes into it.
void CallControlDropdown::customize()
{
    CallControlButton::customize();
    if (auto shadow = this->shadow()) {
        shadow->setShadowBlurRadius(2);
        setShadow(shadow);
    }
    _menu = makeMenu();
    auto weakSelf =
        std::weak_ptr<CallControlDropdown>(std::static_pointer_cast<CallControlDropdown>(shared_from_this()));
    setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->initalizeMenuPopUp();
    });
    entries->onChange(lifetime(), [weakSelf] {
        if (auto self = weakSelf.lock())
            self->onChangeListOrSelectedValue();
    });
    onChangeListOrSelectedValue();
    _selectedItem->onChange(lifetime(), [weakSelf] {
        if (auto self = weakSelf.lock())
            self->fireSelectedEvent();
    });
}

std::shared_ptr<kit::Menu> CallControlDropdown::makeMenu()
{
    auto menu = std::make_shared<kit::Menu>();
    menu->setAutoenablesItems(false);
    menu->setDelegate(std::dynamic_pointer_cast<kit::MenuDelegate>(shared_from_this()));
    return menu;
}

// The header's rule with numbers: a longest title measuring 120 points gives rows of 120 + 56 =
// 176 points, unless the button itself is wider. The measuring font is named here and not read
// from the rows.
kit::CGFloat CallControlDropdown::rowWidth() const
{
    return dropdownMenuWidth(entries->value(), kit::Font::requiredNamed("ProximaNova-Regular", 13),
                             kRowHeight, menuWidthPadding(), bounds().width());
}

// Rebuilds all rows from the entries: at setup, when the list changes and at each opening. A
// change of the selected item does not lead here. Null entries get no row.
void CallControlDropdown::onChangeListOrSelectedValue()
{
    _menu->removeAllItems();
    const kit::CGFloat width = rowWidth();
    auto weakSelf =
        std::weak_ptr<CallControlDropdown>(std::static_pointer_cast<CallControlDropdown>(shared_from_this()));
    for (const auto& entry : entries->value()) {
        if (!entry)
            continue;
        auto item = std::make_shared<kit::MenuItem>();
        item->setEnabled(true);
        // Stored as a shared pointer to the base entry type. The std::any_cast calls below ask for
        // exactly that type and would yield null if a pointer to a derived entry were stored.
        item->setRepresentedObject(entry);
        // The dropdown owns the menu and the menu its items, so a strong capture would keep all of
        // them alive.
        item->setAction([weakSelf](kit::MenuItem& sender) {
            if (auto self = weakSelf.lock())
                self->onSelectItem(sender);
        });
        auto row = createMenuItemView({0, 0, width, kRowHeight});
        row->selected = false;
        row->setAccessibilityLabel(entry->title);
        item->setView(row);
        _menu->addItem(item);
    }
}

std::shared_ptr<SimpleDropdownMenuItemView> CallControlDropdown::createMenuItemView(const kit::Rect& frame)
{
    return SimpleDropdownMenuItemView::make<CallControlDropdownMenuItemView>(frame);
}

void CallControlDropdown::initalizeMenuPopUp()
{
    // Handlers that run while the menu is up may release the last outside reference to this
    // button; this one holds it until the call returns.
    auto keepAlive = shared_from_this();
    mouseExited(kit::Event::mouseEvent(kit::EventType::mouseExited, {0, 0}));
    // The menu is replaced when it closes; this one must outlive its own tracking.
    const std::shared_ptr<kit::Menu> menu = _menu;
    // With bounds starting at 0 and 20 points high, the menu's corner lands at (0, 28).
    menu->popUp(nullptr, {bounds().minX(), bounds().maxY() + 8}, this);
}

void CallControlDropdown::menuWillOpen(kit::Menu& /*menu*/)
{
    // Clearing comes first, so listeners get the empty selection before willOpen. The rows are
    // rebuilt last and so include any change to the entries made by a willOpen listener.
    _selectedItem->setValue(nullptr);
    _events.willOpen.trigger();
    onChangeListOrSelectedValue();
}

void CallControlDropdown::willHighlight(kit::Menu& /*menu*/, kit::MenuItem* item)
{
    updateHighlight(item);
}

// Listeners hear of the closing while the rows still exist. The new menu starts empty and is
// filled at the next opening or list change.
void CallControlDropdown::menuDidClose(kit::Menu& /*menu*/)
{
    auto keepAlive = shared_from_this();
    _events.didClose.trigger();
    _menu->removeAllItems();
    _menu = makeMenu();
}

// A null item matches no row and so clears every highlight.
void CallControlDropdown::updateHighlight(kit::MenuItem* highlighted)
{
    for (const auto& item : _menu->items()) {
        auto row = std::dynamic_pointer_cast<SimpleDropdownMenuItemView>(item->view());
        if (!row)
            continue;
        // Set before updateState, which reads the flag to show or hide the row's background.
        row->highlighted = item.get() == highlighted;
        if (const auto* entry =
                std::any_cast<std::shared_ptr<SimpleDropdownEntry>>(&item->representedObject());
            entry && *entry)
            row->updateState(**entry);
    }
}

void CallControlDropdown::onSelectItem(kit::MenuItem& sender)
{
    // Held by the property until the menu opens again, whatever becomes of the menu.
    _selectedItem->setValue(sender.shared_from_this());
}

// Runs on every change of the stored item. A cleared item is reported as no value, so subscribers
// must accept an empty optional.
void CallControlDropdown::fireSelectedEvent()
{
    std::optional<SimpleDropdownValue> value;
    if (const auto& item = _selectedItem->value()) {
        if (const auto* entry =
                std::any_cast<std::shared_ptr<SimpleDropdownEntry>>(&item->representedObject());
            entry && *entry)
            value = (*entry)->value;
    }
    _events.valueSelected.trigger(value);
}

// The base class goes first because the label and check mark used below come from it.
// Horizontally, 8 + 24 + 8 points before the title and 8 after it make 48, which fits within the
// 56 points of menuWidthPadding.
void CallControlDropdownMenuItemView::customize()
{
    SimpleDropdownMenuItemView::customize();
    if (checkmark())
        checkmark()->removeFromSuperview();
    _typeIcon = std::make_shared<kit::ImageView>();
    _typeIcon->setTranslatesAutoresizingMaskIntoConstraints(false);
    _typeIcon->setContentHuggingPriority(kit::LayoutPriority(750), kit::LayoutOrientation::horizontal);
    _typeIcon->setWantsLayer(true);
    addSubview(_typeIcon);
    kit::LayoutConstraint::activate({
        _typeIcon->heightAnchor().constraint(24),
        _typeIcon->widthAnchor().constraint(24),
        _typeIcon->centerYAnchor().constraint(centerYAnchor()),
        _typeIcon->leadingAnchor().constraint(leadingAnchor(), 8),
        label()->leadingAnchor().constraint(_typeIcon->trailingAnchor(), 8),
    });
}

// The leading edge is left out here: it hangs on the icon, which customize creates and constrains.
void CallControlDropdownMenuItemView::labelConstraints()
{
    kit::LayoutConstraint::activate({
        label()->centerYAnchor().constraint(centerYAnchor()),
        label()->trailingAnchor().constraint(trailingAnchor(), -8),
    });
}

void CallControlDropdownMenuItemView::updateState(const SimpleDropdownEntry& entry)
{
    label()->setStringValue(entry.title);
    backgroundView()->setHidden(!highlighted);
    // A plain entry without an icon type clears the image, so the row shows its title alone.
    const auto* typed = dynamic_cast<const CallControlDropdownEntry*>(&entry);
    _typeIcon->setImage(typed ? typed->typeIcon : nullptr);
    setNeedsDisplay(true);
}

} // namespace app
