#include "app/ui/foundation/ClickableView.h"

#include "platform/kit/layers/Layer.h"

namespace app {

ClickableView::ClickableView(const kit::Rect& frame)
    : kit::View(frame)
{
}

ClickableView::ClickableView(const kit::Coder& coder)
    : kit::View(coder)
{
}

void ClickableView::mouseDown(const kit::Event& /*event*/)
{
    // Swallowed: the click is this view's.
}

void ClickableView::mouseUp(const kit::Event& /*event*/)
{
    // A subscriber may take this view out of its tree (a dialog closing on an underlay click).
    auto keepAlive = weak_from_this().lock();
    _events.clicked.trigger();
}

MouseBlockingUnderlay::MouseBlockingUnderlay(const kit::Rect& frame)
    : kit::View(frame)
{
    setUp();
}

MouseBlockingUnderlay::MouseBlockingUnderlay(const kit::Coder& coder)
    : kit::View(coder)
{
    setUp();
}

void MouseBlockingUnderlay::setUp()
{
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color(0, 0, 0, 0.5));
}

void MouseBlockingUnderlay::mouseDown(const kit::Event& /*event*/)
{
    // Swallowed, so nothing beneath the dimming reacts to the press.
}

} // namespace app
