#include "app/ui/foundation/LayerAnchoring.h"

#include "platform/kit/layers/Layer.h"

namespace app {

namespace {

void anchor(kit::Layer& layer, kit::Point anchorPoint)
{
    const kit::Rect frame = layer.frame();
    layer.setPosition({frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2});
    layer.setAnchorPoint(anchorPoint);
}

} // namespace

void centerAnchorPoint(kit::Layer& layer)
{
    anchor(layer, {0.5, 0.5});
}

void topRightAnchorPoint(kit::Layer& layer)
{
    anchor(layer, {1, 0.5});
}

} // namespace app
