#pragma once

#include "platform/kit/View.h"

#include <memory>
#include <string>

namespace kit {

class ImageView;
class MenuItem;
class TextField;

namespace detail {

// One row of an open menu: a standard row, a separator line, or the holder of an item's custom view
// (made by the item, so the view finds its item before the menu opens).
//
// A standard row shows, left to right: the check mark column ("✓" for on, "–" for mixed), the image,
// the title (attributed when the item has one), and at the right edge the key equivalent with its
// modifier glyphs, or the submenu arrow.
class MenuRowView final : public View {
public:
    static constexpr CGFloat kStateColumnWidth = 20;
    static constexpr CGFloat kImageSize = 16;
    static constexpr CGFloat kImageTitleSpacing = 4;
    static constexpr CGFloat kRightInset = 12;
    static constexpr CGFloat kKeyEquivalentSpacing = 24;

    MenuRowView(std::weak_ptr<MenuItem> item, Size size);
    std::shared_ptr<MenuItem> item() const { return _item.lock(); }
    bool isFlipped() const override { return true; }
    // Builds the parts of a standard row from the item.
    void showItem(MenuItem& item, bool enabled);
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);
    void draw(const Rect& dirtyRect) override;

    // A menu item named by its item's title, checked while the item is on; enabled as the item is. A
    // press clicks the row. A row holding an item's own view shows that view as its element.
    AccessibilityRole defaultAccessibilityRole() const override;
    std::string accessibilityTitle() const override;
    unsigned accessibilityStates() const override;
    bool accessibilityExposesSubviews() const override;
    bool hasAccessibilityPress() const override { return !_separator; }
    bool accessibilityPerformPress() override;

    // What the row shows (null for a part it does not show).
    const TextField* stateLabel() const { return _state.get(); }
    const ImageView* imageView() const { return _image.get(); }
    const TextField* titleLabel() const { return _label.get(); }
    const TextField* keyEquivalentLabel() const { return _key.get(); }

    // The width a standard row needs for the item: check column, image, title, key equivalent.
    static CGFloat widthFor(MenuItem& item);

private:
    std::weak_ptr<MenuItem> _item;
    std::shared_ptr<TextField> _state;
    std::shared_ptr<ImageView> _image;
    std::shared_ptr<TextField> _label;
    std::shared_ptr<TextField> _key;
    bool _highlighted = false;
    bool _separator = false;
    bool _enabled = true; // as the item was when the row was built
};

} // namespace detail
} // namespace kit
