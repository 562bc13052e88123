#pragma once

#include "platform/kit/Coder.h"
#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <utility>

namespace kit {
class ImageView;
class TextField;
} // namespace kit

namespace app {

class RoundedBackgroundFillView;
class SimpleDropdownEntry;

// One row of a dropdown's menu: a highlight band over the whole row, a checkmark for the selected
// entry and the entry's title (cut at the tail 8 points before the right edge). The dropdown sets
// `highlighted` and `selected`; the row shows them, with its entry's title, once it is inside a menu
// item (when it enters the menu's view hierarchy) or when the dropdown refreshes it.
//
// A release on the row closes the menu and performs the row's item, so a click chooses it.
//
// Made with `make<Row>(frame)` (`create` for this class): `customize()` is virtual. Only in code: a row
// from an interface file stops the program. Main thread only.
class SimpleDropdownMenuItemView : public kit::View {
public:
    class Construction {
        friend class SimpleDropdownMenuItemView;
        Construction() = default;
    };

    template <class Row, class... Args> static std::shared_ptr<Row> make(Args&&... args)
    {
        auto row = std::make_shared<Row>(Construction{}, std::forward<Args>(args)...);
        static_cast<SimpleDropdownMenuItemView&>(*row).customize();
        return row;
    }
    static std::shared_ptr<SimpleDropdownMenuItemView> create(const kit::Rect& frame);

    SimpleDropdownMenuItemView(Construction, const kit::Rect& frame);
    // Rows are never made from interface files: this stops the program.
    SimpleDropdownMenuItemView(Construction, const kit::Coder& coder);
    ~SimpleDropdownMenuItemView() override;

    kit::Color highlightBackgroundColor() const { return _highlightBackgroundColor; }
    // Recolours the band at once.
    void setHighlightBackgroundColor(kit::Color color);
    // The title's colour; read when `customize()` makes the label.
    kit::Color textColor;
    bool highlighted = false;
    bool selected = false;

    const std::shared_ptr<kit::ImageView>& checkmark() const { return _checkmark; }
    const std::shared_ptr<kit::TextField>& label() const { return _label; }
    const std::shared_ptr<RoundedBackgroundFillView>& backgroundView() const { return _backgroundView; }

    // Builds the row, calling `checkmarkConstraints()` then `labelConstraints()`.
    virtual void customize();
    virtual void checkmarkConstraints();
    virtual void labelConstraints();
    // Inside a menu item: shows that item's entry (`updateState`). Outside one: nothing.
    virtual void doUpdateState();
    // Title, band (only while highlighted) and checkmark (only while selected).
    virtual void updateState(const SimpleDropdownEntry& entry);

    void viewDidMoveToSuperview() override;
    void mouseUp(const kit::Event& event) override;

protected:
    void setCheckmark(std::shared_ptr<kit::ImageView> view) { _checkmark = std::move(view); }
    void setLabel(std::shared_ptr<kit::TextField> label) { _label = std::move(label); }

private:
    kit::Color _highlightBackgroundColor;
    std::shared_ptr<kit::ImageView> _checkmark;
    std::shared_ptr<kit::TextField> _label;
    std::shared_ptr<RoundedBackgroundFillView> _backgroundView;
};

} // namespace app
