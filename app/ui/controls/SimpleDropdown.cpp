/*
 * Keeps a pop-up button's closed look and its menu of custom rows in step with two reactive
 * inputs. A change of either input runs `synchronize`, which sets the label and then refills the
 * menu. While the menu is open, `willHighlight` flags the highlighted row; `menuDidClose` reads
 * that flag to settle the choice, reports it and puts in an empty menu, which `menuWillOpen`
 * refills at the next opening. Setup happens in `customize`, after construction, because it needs
 * the finished object and its shared owner.
 */
#include "app/ui/controls/SimpleDropdown.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/controls/SimpleDropdownMenuItemView.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/TextAttributes.h"
#include "platform/kit/views/ImageView.h"

#include <algorithm>
#include <any>
#include <cmath>

namespace app {

namespace {

// Serves both the closed control and the measuring of the menu's titles, so a change here alters
// the menu's width as well.
kit::Font dropdownFont()
{
    return kit::Font::requiredNamed("ProximaNova-Regular", 13);
}

constexpr kit::CGFloat kRowHeight = 40;

} // namespace

std::shared_ptr<SimpleDropdown> SimpleDropdown::create(const kit::Rect& frame, bool pullsDown)
{
    return make<SimpleDropdown>(frame, pullsDown);
}

std::shared_ptr<SimpleDropdown> SimpleDropdown::create(const kit::Coder& coder)
{
    return make<SimpleDropdown>(coder);
}

// `customize()` is left to `make`: a virtual call from a constructor would miss the subclass's
// override, and `shared_from_this()` works only once a shared pointer owns the object.
SimpleDropdown::SimpleDropdown(Construction, const kit::Rect& frame, bool pullsDown)
    : PopUpButton(frame, pullsDown)
{
}

SimpleDropdown::SimpleDropdown(Construction, const kit::Coder& coder)
    : PopUpButton(coder.frame)
{
    applyCoder(*this, coder);
}

std::shared_ptr<kit::TextField> SimpleDropdown::createLabel(kit::Color textColor, const kit::Font& font)
{
    auto label = std::make_shared<kit::TextField>();
    label->setEditable(false);
    label->setBordered(false);
    label->setDrawsBackground(false);
    label->setTextColor(textColor);
    label->setFont(font);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

void SimpleDropdown::customize()
{
    setWantsLayer(true);
    layer()->setBorderWidth(2);
    layer()->setBorderColor(Colors::lightMutedGrey());
    layer()->setCornerRadius(_radius);
    layer()->setBackgroundColor(kit::Color::white());
    setBordered(true);
    // Must come before the label is made, which takes its font from `font()`.
    setFont(dropdownFont());

    _label = createLabel(normalColor(86, 98, 113, 1), font());
    // Low compression resistance lets a long title be truncated instead of pushing the control
    // wider, while the arrow's hugging priority of 750 resists stretching it beyond its image.
    _label->setContentCompressionResistancePriority(250, kit::LayoutOrientation::horizontal);
    _label->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    addSubview(_label);

    _arrow = kit::ImageView::imageView(kit::Image::named("dropdown_arrow"));
    _arrow->setTranslatesAutoresizingMaskIntoConstraints(false);
    _arrow->setContentHuggingPriority(750, kit::LayoutOrientation::horizontal);
    addSubview(_arrow);

    // Both views must already be subviews here, as the constraints tie them to this view and the
    // arrow to the label.
    labelConstraints();
    arrowConstraints();

    // Comes before `synchronize()`, whose rebuild does nothing without a menu.
    setMenu(makeMenu());

    // The callbacks are held by properties this object owns, so a strong capture would form a
    // cycle and keep the dropdown alive.
    std::weak_ptr<SimpleDropdown> weak = std::dynamic_pointer_cast<SimpleDropdown>(shared_from_this());
    auto sync = [weak] {
        if (auto dropdown = weak.lock())
            dropdown->synchronize();
    };
    entries->onChange(_lifetime, sync);
    selectedValue->onChange(_lifetime, sync);
    synchronize();
}

void SimpleDropdown::labelConstraints()
{
    kit::LayoutConstraint::activate({
        _label->centerYAnchor().constraint(centerYAnchor()),
        _label->leadingAnchor().constraint(leadingAnchor(), 16),
    });
}

void SimpleDropdown::arrowConstraints()
{
    kit::LayoutConstraint::activate({
        _arrow->centerYAnchor().constraint(centerYAnchor()),
        _arrow->leadingAnchor().constraint(_label->trailingAnchor(), 8),
        _arrow->trailingAnchor().constraint(trailingAnchor(), -8),
    });
}

std::shared_ptr<kit::Menu> SimpleDropdown::makeMenu()
{
    auto menu = std::make_shared<kit::Menu>();
    // Every row can be chosen: the rows have no actions of their own to enable them by.
    menu->setAutoenablesItems(false);
    // Each new menu needs the delegate again: opening, highlighting and closing reach the dropdown
    // through it.
    menu->setDelegate(std::dynamic_pointer_cast<kit::MenuDelegate>(shared_from_this()));
    return menu;
}

std::shared_ptr<SimpleDropdownEntry> SimpleDropdown::selectedEntry() const
{
    const auto& selected = selectedValue->value();
    if (!selected)
        return nullptr;
    // Null entries are skipped here as in the rebuild, so they can be neither selected nor shown.
    for (const auto& entry : entries->value()) {
        if (entry && entry->value == *selected)
            return entry;
    }
    return nullptr;
}

void SimpleDropdown::synchronize()
{
    updateClosedDropdown(selectedEntry());
    rebuildMenu();
}

void SimpleDropdown::updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    _label->setStringValue(
        entry ? entry->title : foundation::localized("\xE2\x80\x94", "dropdown placeholder (no selection)"));
}

std::string SimpleDropdown::accessibilityTitle() const
{
    // The label is null until `customize()` has made it.
    return _label ? _label->stringValue() : std::string();
}

kit::CGFloat SimpleDropdown::menuWidth() const
{
    return dropdownMenuWidth(entries->value(), dropdownFont(), kRowHeight, menuWidthPadding(),
                             bounds().width());
}

void SimpleDropdown::rebuildMenu()
{
    const auto& menu = this->menu();
    if (!menu)
        return;
    menu->removeAllItems();
    const auto selected = selectedEntry();
    const kit::CGFloat width = menuWidth();
    for (const auto& entry : entries->value()) {
        if (!entry)
            continue;
        auto item = std::make_shared<kit::MenuItem>();
        item->setEnabled(true);
        // The item carries its entry, so that highlighting can refresh the row and closing can
        // report the value without looking either up by position.
        item->setRepresentedObject(entry);
        auto row = createMenuItemView({0, 0, width, kRowHeight});
        // Rows are matched by value, not by object: entries with equal values are all marked
        // selected and the last of them becomes the selected item, although `selectedEntry()`
        // returns the first.
        row->selected = selected && selected->value == entry->value;
        row->setAccessibilityLabel(entry->title);
        item->setView(row);
        menu->addItem(item);
        if (row->selected)
            selectItem(item.get());
    }
}

std::shared_ptr<SimpleDropdownMenuItemView> SimpleDropdown::createMenuItemView(const kit::Rect& frame)
{
    return SimpleDropdownMenuItemView::create(frame);
}

void SimpleDropdown::updateHighlight(kit::MenuItem* highlighted)
{
    const auto& menu = this->menu();
    if (!menu)
        return;
    for (const auto& item : menu->items()) {
        auto row = std::dynamic_pointer_cast<SimpleDropdownMenuItemView>(item->view());
        if (!row)
            continue;
        // `menuDidClose` takes the choice from this flag, so an override of this hook has to keep
        // it up to date.
        row->highlighted = item.get() == highlighted;
        if (kit::enclosingMenuItem(*row)) {
            // The pointer form of `any_cast` gives null for another type instead of throwing. The
            // type must match exactly: an item holding a shared pointer to an entry subclass would
            // be passed over.
            if (const auto* entry =
                    std::any_cast<std::shared_ptr<SimpleDropdownEntry>>(&item->representedObject());
                entry && *entry)
                row->updateState(**entry);
        }
    }
}

void SimpleDropdown::fireSelectedEvent()
{
    std::optional<SimpleDropdownValue> value;
    if (const auto item = selectedItem()) {
        if (const auto* entry =
                std::any_cast<std::shared_ptr<SimpleDropdownEntry>>(&item->representedObject());
            entry && *entry)
            value = (*entry)->value;
    }
    _events.valueSelected.trigger(value);
}

void SimpleDropdown::willHighlight(kit::Menu& /*menu*/, kit::MenuItem* item)
{
    updateHighlight(item);
}

void SimpleDropdown::menuWillOpen(kit::Menu& /*menu*/)
{
    // Listeners run first, so that entries they set are in the rows about to show. The rebuild is
    // needed even without a change, since the last close left an empty menu.
    _events.willOpen.trigger();
    rebuildMenu();
}

void SimpleDropdown::menuDidClose(kit::Menu& /*menu*/)
{
    // Listeners may release the last outside reference to the dropdown, which is still used after
    // they return.
    auto keepAlive = shared_from_this();
    _events.didClose.trigger();
    // With entries valued 1 and 2, `selectedValue` 1 and the second row highlighted, the second
    // item is selected and 2 is reported. With no row highlighted the selection from the rebuild
    // stands and 1 is reported.
    if (const auto& menu = this->menu()) {
        for (const auto& item : menu->items()) {
            auto row = std::dynamic_pointer_cast<SimpleDropdownMenuItemView>(item->view());
            if (row && row->highlighted) {
                selectItem(item.get());
                break;
            }
        }
    }
    // Has to run before the items are removed, since it reads the value from the selected item.
    fireSelectedEvent();
    if (const auto& menu = this->menu())
        menu->removeAllItems();
    setMenu(makeMenu());
}

void SimpleDropdown::draw(const kit::Rect& /*dirtyRect*/) {}

void SimpleDropdown::viewDidMoveToWindow()
{
    PopUpButton::viewDidMoveToWindow();
    if (!window()) {
        // A menu still open when the control leaves its window would otherwise go on tracking
        // without it.
        if (const auto& menu = this->menu(); menu && menu->isTracking())
            menu->cancelTracking();
    }
}

void SimpleDropdown::didClick()
{
    if (!isEnabled())
        return;
    auto keepAlive = shared_from_this();
    // The menu is replaced when it closes; this one must outlive its own tracking.
    const std::shared_ptr<kit::Menu> menu = this->menu();
    if (!menu)
        return;
    menu->popUp(selectedItem().get(), {0, bounds().height()}, this);
}

void SimpleDropdown::makeTranslucentWhite()
{
    // Replaces parts of the layer look set by `customize()`, so it has to run after it, as it does
    // on any dropdown returned by `make`.
    setWantsLayer(true);
    layer()->setBorderWidth(0);
    layer()->setCornerRadius(4);
    layer()->setBackgroundColor(normalColor(255, 255, 255, 0.76));
    setBordered(false);
    layer()->setShadowColor(kit::Color::black());
    layer()->setShadowOpacity(1);
    layer()->setShadowRadius(3);
    layer()->setShadowOffset({0, 1});
}

} // namespace app
