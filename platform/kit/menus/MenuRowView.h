#pragma once

#include "platform/kit/View.h"

#include <memory>

namespace kit {

class MenuItem;
class TextField;

namespace detail {

// One row of an open menu: a standard row with the item's title, a separator line, or the holder of
// an item's custom view (made by the item, so the view finds its item before the menu opens).
class MenuRowView final : public View {
public:
    MenuRowView(std::weak_ptr<MenuItem> item, Size size);
    std::shared_ptr<MenuItem> item() const { return _item.lock(); }
    bool isFlipped() const override { return true; }
    // Builds the title label of a standard row.
    void showTitle(const std::string& title, bool enabled);
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);

private:
    std::weak_ptr<MenuItem> _item;
    std::shared_ptr<TextField> _label;
    bool _highlighted = false;
};

} // namespace detail
} // namespace kit
