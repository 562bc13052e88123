#pragma once

#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/ShapeLayer.h"

#include <memory>

namespace app {

// The circle a spinner strokes: an oval inset by half the line width so that a stroke of `strokeWidth`
// stays inside a `width` × `height` box, with round caps, no fill, and rasterised at twice the main
// screen's backing scale (twice 1 without a screen).
class SpinnerShapeLayer final : public kit::ShapeLayer {
public:
    // The moving arc: stroke start and end both 1, so nothing shows until it is animated.
    static std::shared_ptr<SpinnerShapeLayer> makeStroke(kit::CGFloat width, kit::CGFloat height,
                                                         kit::Color strokeColor, kit::CGFloat strokeWidth);
    // The track: the full circle in `tracerColor` at alpha 0.3.
    static std::shared_ptr<SpinnerShapeLayer> makeTracer(kit::CGFloat width, kit::CGFloat height,
                                                         kit::Color tracerColor, kit::CGFloat strokeWidth);

    SpinnerShapeLayer() = default;

private:
    SpinnerShapeLayer(const SpinnerShapeLayer&) = default;
    std::shared_ptr<kit::Layer> copyLayer() const override;
    void configureRemainingSetUp(kit::CGFloat width, kit::CGFloat height, kit::CGFloat strokeWidth);
};

} // namespace app
