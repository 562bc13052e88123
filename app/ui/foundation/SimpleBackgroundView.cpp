#include "app/ui/foundation/SimpleBackgroundView.h"

#include "platform/kit/layers/Layer.h"

namespace app {

SimpleBackgroundView::SimpleBackgroundView(const kit::Coder& coder)
    : View(coder)
{
    setWantsLayer(true);
}

void SimpleBackgroundView::setBackgroundColor(kit::Color color)
{
    _backgroundColor = color;
    if (layer())
        layer()->setBackgroundColor(color);
}

void SimpleBackgroundView::setCornerRadius(kit::CGFloat radius)
{
    _cornerRadius = radius;
    if (layer())
        layer()->setCornerRadius(radius);
}

NonClippingView::NonClippingView()
{
    setClipsToBounds(false);
}

NonClippingView::NonClippingView(const kit::Coder& coder)
    : View(coder)
{
    setClipsToBounds(false);
}

} // namespace app
