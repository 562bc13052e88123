#include "app/ui/foundation/SpinnerShapeLayer.h"

#include "platform/kit/Screen.h"
#include "platform/kit/drawing/BezierPath.h"

namespace app {

std::shared_ptr<SpinnerShapeLayer> SpinnerShapeLayer::makeStroke(kit::CGFloat width, kit::CGFloat height,
                                                                 kit::Color strokeColor,
                                                                 kit::CGFloat strokeWidth)
{
    auto layer = std::make_shared<SpinnerShapeLayer>();
    layer->setStrokeStart(1);
    layer->setStrokeEnd(1);
    layer->setStrokeColor(strokeColor);
    layer->configureRemainingSetUp(width, height, strokeWidth);
    return layer;
}

std::shared_ptr<SpinnerShapeLayer> SpinnerShapeLayer::makeTracer(kit::CGFloat width, kit::CGFloat height,
                                                                 kit::Color tracerColor,
                                                                 kit::CGFloat strokeWidth)
{
    auto layer = std::make_shared<SpinnerShapeLayer>();
    layer->setStrokeStart(0);
    layer->setStrokeEnd(1);
    layer->setStrokeColor(tracerColor.withAlphaComponent(0.3));
    layer->configureRemainingSetUp(width, height, strokeWidth);
    return layer;
}

std::shared_ptr<kit::Layer> SpinnerShapeLayer::copyLayer() const
{
    return std::shared_ptr<SpinnerShapeLayer>(new SpinnerShapeLayer(*this));
}

void SpinnerShapeLayer::configureRemainingSetUp(kit::CGFloat width, kit::CGFloat height,
                                                kit::CGFloat strokeWidth)
{
    const kit::Size size{width - strokeWidth, height - strokeWidth};
    setFrame({{strokeWidth / 2, strokeWidth / 2}, size});
    setPath(kit::BezierPath::oval({{0, 0}, size}).cgPath());
    setLineWidth(strokeWidth);
    setLineCap(kit::LineCap::round);
    setFillColor(kit::Color::clear());
    setShouldRasterize(true);
    const auto screen = kit::Screen::main();
    setRasterizationScale(2 * (screen ? screen->backingScaleFactor() : 1));
}

} // namespace app
