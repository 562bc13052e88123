#pragma once

#include "app/ui/controls/SimpleDropdownEntry.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/Coder.h"
#include "platform/kit/controls/PopUpButton.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/text/Font.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kit {
class ImageView;
class TextField;
} // namespace kit

namespace app {

class SimpleDropdownMenuItemView;

// The application's pop-up menu control. Closed, it is a rounded, bordered layer with the selected
// entry's title (or "—") and an arrow; open, a menu of custom rows (`createMenuItemView`), 40 points
// high and as wide as the longest title needs (never narrower than the control).
//
// Fed from reactive state: `entries` and `selectedValue`; a change of either updates the closed look
// and rebuilds the menu, and never reports anything. The user's choice is reported, at every close of
// the menu, as `events().valueSelected` with the value of the row that was highlighted when it closed
// (else the selected entry's); the dropdown never changes `selectedValue` itself: the owner feeds the
// value back, and only then does the closed control show the new title.
//
// The menu and its rows are rebuilt at each opening and each input change and discarded at each close
// (the menu object is replaced by an empty one). Subclasses restyle through the hooks below and call
// the base `customize()` and `updateClosedDropdown()` from theirs.
//
// Made with `make<Dropdown>(frame, pullsDown)` (or `create`): `customize()` is virtual and the
// subscriptions and the menu delegate hold the dropdown weakly. Main thread only.
class SimpleDropdown : public kit::PopUpButton, public kit::MenuDelegate {
public:
    class Construction {
        friend class SimpleDropdown;
        Construction() = default;
    };

    template <class Dropdown, class... Args> static std::shared_ptr<Dropdown> make(Args&&... args)
    {
        auto dropdown = std::make_shared<Dropdown>(Construction{}, std::forward<Args>(args)...);
        static_cast<SimpleDropdown&>(*dropdown).customize();
        return dropdown;
    }
    static std::shared_ptr<SimpleDropdown> create(const kit::Rect& frame, bool pullsDown = false);
    static std::shared_ptr<SimpleDropdown> create(const kit::Coder& coder);

    SimpleDropdown(Construction, const kit::Rect& frame, bool pullsDown = false);
    SimpleDropdown(Construction, const kit::Coder& coder);

    // ---- Inputs and outputs ----
    const std::shared_ptr<talvo::ConnectableProperty<std::vector<std::shared_ptr<SimpleDropdownEntry>>>>
        entries =
            std::make_shared<talvo::ConnectableProperty<std::vector<std::shared_ptr<SimpleDropdownEntry>>>>(
                std::vector<std::shared_ptr<SimpleDropdownEntry>>{});
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<SimpleDropdownValue>>> selectedValue =
        std::make_shared<talvo::ConnectableProperty<std::optional<SimpleDropdownValue>>>(std::nullopt);
    const SimpleDropdownEvents& events() const { return _events; }

    const std::shared_ptr<kit::TextField>& label() const { return _label; }
    const std::shared_ptr<kit::ImageView>& arrow() const { return _arrow; }
    // What the closed control shows: the selected entry's title, else the placeholder.
    std::string accessibilityTitle() const override;

    // The translucent white look: no border, corner radius 4, white at 0.76, a soft black shadow.
    void makeTranslucentWhite();

    // A plain label: not editable, no border, no background, the given colour and font, no
    // autoresizing constraints. Rows use it too.
    static std::shared_ptr<kit::TextField> createLabel(kit::Color textColor, const kit::Font& font);

    // The first entry whose value equals `selectedValue`; none when it is unset or matches none.
    std::shared_ptr<SimpleDropdownEntry> selectedEntry() const;

    // ---- Hooks ----
    // Builds the closed control (calling the two constraint hooks), installs the menu, subscribes to
    // the inputs and shows them.
    virtual void customize();
    // Label centred vertically, 16 points in from the leading edge.
    virtual void labelConstraints();
    // Arrow centred vertically, 8 points after the label and 8 before the trailing edge.
    virtual void arrowConstraints();
    // The title of the selected entry, or "—" without one.
    virtual void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry);
    // Marks the row of `item` (none: no row) highlighted and refreshes every row.
    virtual void updateHighlight(kit::MenuItem* item);
    // Reports the value of the selected item's entry (none without a selected item).
    virtual void fireSelectedEvent();
    // Added to the longest title's width for the menu's width.
    virtual kit::CGFloat menuWidthPadding() const { return 40; }
    // One row; the result is a `SimpleDropdownMenuItemView` or a subclass.
    virtual std::shared_ptr<SimpleDropdownMenuItemView> createMenuItemView(const kit::Rect& frame);

    // ---- Menu delegate ----
    void willHighlight(kit::Menu& menu, kit::MenuItem* item) override;
    void menuWillOpen(kit::Menu& menu) override;
    void menuDidClose(kit::Menu& menu) override;

    // ---- Kit overrides ----
    // The look is only the layer, the label and the arrow.
    void draw(const kit::Rect& dirtyRect) override;
    void viewDidMoveToWindow() override;

    // The menu width the rebuild gives the rows.
    kit::CGFloat menuWidth() const;

protected:
    // Opens the menu, whatever it holds: it is rebuilt as it opens.
    void didClick() override;
    // For dropdowns that show a menu of their own.
    SimpleDropdownEvents& mutableEvents() { return _events; }

private:
    void synchronize();
    void rebuildMenu();
    std::shared_ptr<kit::Menu> makeMenu();

    kit::CGFloat _radius = 3;
    std::shared_ptr<kit::TextField> _label;
    std::shared_ptr<kit::ImageView> _arrow;
    SimpleDropdownEvents _events;
    talvo::Lifetime _lifetime;
};

} // namespace app
