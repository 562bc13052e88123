#include "platform/kit/views/Box.h"

namespace kit {

Box::Box(const Rect& frame)
    : View(frame)
{
    setContentView(std::make_shared<View>());
}
Box::Box(const Coder& coder)
    : View(coder)
{
    setContentView(std::make_shared<View>());
}

void Box::setBoxType(BoxType type)
{
    _boxType = type;
    placeContent();
    setNeedsDisplay(true);
}

void Box::setTitle(std::string title)
{
    _title = std::move(title);
    setNeedsDisplay(true);
}

void Box::setTitlePosition(TitlePosition position)
{
    _titlePosition = position;
    setNeedsDisplay(true);
}

void Box::setBorderWidth(CGFloat width)
{
    _borderWidth = width;
    setNeedsDisplay(true);
}

void Box::setCornerRadius(CGFloat radius)
{
    _cornerRadius = radius;
    setNeedsDisplay(true);
}

void Box::setTransparent(bool transparent)
{
    _transparent = transparent;
    setNeedsDisplay(true);
}

void Box::setContentView(std::shared_ptr<View> view)
{
    if (_contentView)
        _contentView->removeFromSuperview();
    _contentView = std::move(view);
    if (!_contentView)
        return;
    _contentView->setAutoresizingMask(viewWidthSizable | viewHeightSizable);
    addSubview(_contentView);
    placeContent();
}

void Box::setContentViewMargins(Size margins)
{
    _margins = margins;
    placeContent();
}

Rect Box::contentRect() const
{
    if (_boxType == BoxType::separator)
        return Rect::zero();
    return bounds().insetBy(_margins.width, _margins.height);
}

void Box::placeContent()
{
    if (_contentView)
        _contentView->setFrame(contentRect());
}

void Box::layout()
{
    View::layout();
    placeContent();
}

} // namespace kit
