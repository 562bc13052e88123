#include "app/ui/foundation/BackgroundFillView.h"

#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/CompositingOperation.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/layers/Layer.h"

namespace app {

BackgroundFillView::BackgroundFillView(const kit::Rect& frame)
    : View(frame)
{
}

BackgroundFillView::BackgroundFillView(const kit::Coder& coder)
    : View(coder)
{
}

void BackgroundFillView::setBackgroundColor(kit::Color color)
{
    _backgroundColor = color;
    setNeedsDisplay(true);
}

void BackgroundFillView::draw(const kit::Rect& dirtyRect)
{
    setWantsLayer(true);
    _backgroundColor.setFill();
    if (layer())
        layer()->setOpacity(1);
    const auto* context = kit::GraphicsContext::current();
    kit::rectFillUsingOperation(dirtyRect, context ? context->compositingOperation()
                                                   : kit::CompositingOperation::sourceOver);
    View::draw(dirtyRect);
}

RoundedBackgroundFillView::RoundedBackgroundFillView(const kit::Rect& frame)
    : BackgroundFillView(frame)
{
}

RoundedBackgroundFillView::RoundedBackgroundFillView(const kit::Coder& coder)
    : BackgroundFillView(coder)
{
}

void RoundedBackgroundFillView::setCornerRadius(kit::CGFloat radius)
{
    _cornerRadius = radius;
    setNeedsDisplay(true);
}

void RoundedBackgroundFillView::setRoundedTopRight(bool rounded)
{
    _roundedTopRight = rounded;
    setNeedsDisplay(true);
}

void RoundedBackgroundFillView::setRoundedTopLeft(bool rounded)
{
    _roundedTopLeft = rounded;
    setNeedsDisplay(true);
}

void RoundedBackgroundFillView::setRoundedBottomRight(bool rounded)
{
    _roundedBottomRight = rounded;
    setNeedsDisplay(true);
}

void RoundedBackgroundFillView::setRoundedBottomLeft(bool rounded)
{
    _roundedBottomLeft = rounded;
    setNeedsDisplay(true);
}

void RoundedBackgroundFillView::draw(const kit::Rect& /*dirtyRect*/)
{
    const kit::Rect box = bounds();
    const kit::CGFloat minX = box.origin.x;
    const kit::CGFloat minY = box.origin.y;
    const kit::CGFloat maxX = minX + box.size.width;
    const kit::CGFloat maxY = minY + box.size.height;
    const kit::CGFloat radius = _cornerRadius;
    auto r = [radius](bool rounded) { return rounded ? radius : 0; };

    kit::BezierPath path;
    path.move({minX + r(_roundedTopLeft), minY});
    path.line({maxX - r(_roundedTopRight), minY});
    if (_roundedTopRight)
        path.curve({maxX, minY + radius}, {maxX, minY}, {maxX, minY});
    path.line({maxX, maxY - r(_roundedBottomRight)});
    if (_roundedBottomRight)
        path.curve({maxX - radius, maxY}, {maxX, maxY}, {maxX, maxY});
    path.line({minX + r(_roundedBottomLeft), maxY});
    if (_roundedBottomLeft)
        path.curve({minX, maxY - radius}, {minX, maxY}, {minX, maxY});
    path.line({minX, minY + r(_roundedTopLeft)});
    if (_roundedTopLeft)
        path.curve({minX + radius, minY}, {minX, minY}, {minX, minY});

    backgroundColor().setFill();
    path.fill();
    if (const auto& backing = layer()) {
        backing->setCornerRadius(0);
        backing->setBackgroundColor(std::nullopt);
    }
}

} // namespace app
