#include "platform/kit/menus/MenuRowView.h"

#include "platform/kit/controls/TextField.h"

namespace kit::detail {

namespace {
constexpr CGFloat kTitleInset = 20;
}

MenuRowView::MenuRowView(std::weak_ptr<MenuItem> item, Size size)
    : View(Rect{{0, 0}, size})
    , _item(std::move(item))
{
}

void MenuRowView::showTitle(const std::string& title, bool enabled)
{
    if (!_label) {
        _label = std::make_shared<TextField>();
        addSubview(_label);
    }
    _label->setStringValue(title);
    _label->setTextColor(enabled ? Color::labelColor() : Color::secondaryLabelColor());
    _label->setFrame({{kTitleInset, 3}, {std::max<CGFloat>(0, frame().size.width - 2 * kTitleInset), 16}});
}

void MenuRowView::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted)
        return;
    _highlighted = highlighted;
    setNeedsDisplay(true);
}

} // namespace kit::detail
