#pragma once

#include "app/ui/controls/CallControlButton.h"
#include "app/ui/controls/SimpleDropdownEntry.h"
#include "app/ui/controls/SimpleDropdownMenuItemView.h"
#include "platform/kit/menus/Menu.h"

#include <memory>
#include <vector>

namespace kit {
class ImageView;
class MenuItem;
} // namespace kit

namespace app {

// A dropdown entry with a type icon in place of the check mark.
class CallControlDropdownEntry final : public SimpleDropdownEntry {
public:
    CallControlDropdownEntry(SimpleDropdownValue value, std::string title,
                             std::shared_ptr<kit::Image> typeIcon)
        : SimpleDropdownEntry(std::move(value), std::move(title), true)
        , typeIcon(std::move(typeIcon))
    {
    }
    const std::shared_ptr<kit::Image> typeIcon;
};

// A call-control button that opens a menu of its entries below itself. Rows are 32 points high and as
// wide as the longest title plus `menuWidthPadding()`, at least the button's width. The choice is
// reported through `events()` like a `SimpleDropdown`'s: `valueSelected` when a row is chosen (and
// with none when the menu opens again after a choice), `willOpen` and `didClose`. The chosen row's item
// is held until the menu opens again, so the choice survives the menu's replacement at closing.
class CallControlDropdown final : public CallControlButton, public kit::MenuDelegate {
public:
    static constexpr kit::CGFloat kRowHeight = 32;

    static std::shared_ptr<CallControlDropdown> create(const kit::Rect& frame = kit::Rect::zero());
    CallControlDropdown(Construction construction, const kit::Rect& frame);

    const std::shared_ptr<talvo::ConnectableProperty<std::vector<std::shared_ptr<SimpleDropdownEntry>>>>
        entries =
            std::make_shared<talvo::ConnectableProperty<std::vector<std::shared_ptr<SimpleDropdownEntry>>>>(
                std::vector<std::shared_ptr<SimpleDropdownEntry>>{}, talvo::withoutEquality);
    const SimpleDropdownEvents& events() const { return _events; }
    const std::shared_ptr<kit::Menu>& menu() const { return _menu; }

    // Ends the hover look, then shows the menu 8 points below the button's left edge.
    void initalizeMenuPopUp();
    void onChangeListOrSelectedValue();
    virtual std::shared_ptr<SimpleDropdownMenuItemView> createMenuItemView(const kit::Rect& frame);
    kit::CGFloat menuWidthPadding() const { return 56; }
    // The rows' width for the current entries.
    kit::CGFloat rowWidth() const;

    void customize() override;
    void menuWillOpen(kit::Menu& menu) override;
    void menuDidClose(kit::Menu& menu) override;
    void willHighlight(kit::Menu& menu, kit::MenuItem* item) override;

private:
    std::shared_ptr<kit::Menu> makeMenu();
    void onSelectItem(kit::MenuItem& sender);
    void updateHighlight(kit::MenuItem* item);
    void fireSelectedEvent();

    std::shared_ptr<kit::Menu> _menu;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<kit::MenuItem>>> _selectedItem =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<kit::MenuItem>>>(nullptr);
    SimpleDropdownEvents _events;
};

// A row of the call-control dropdown: the entry's type icon (24 × 24, 8 points in) and its title.
class CallControlDropdownMenuItemView final : public SimpleDropdownMenuItemView {
public:
    using SimpleDropdownMenuItemView::SimpleDropdownMenuItemView;

    const std::shared_ptr<kit::ImageView>& typeIcon() const { return _typeIcon; }

    void customize() override;
    void labelConstraints() override;
    void checkmarkConstraints() override {}
    void updateState(const SimpleDropdownEntry& entry) override;

private:
    std::shared_ptr<kit::ImageView> _typeIcon;
};

} // namespace app
