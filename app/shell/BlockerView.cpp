/*
 * Dims the interface with a translucent black layer and handles the mouse events that reach it,
 * with a tracking area rebuilt from the current bounds.
 */
#include "app/shell/BlockerView.h"

#include "platform/kit/drawing/Color.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"

namespace app {

BlockerView::BlockerView(const kit::Rect& frame)
    : View(frame)
{
}

BlockerView::BlockerView(const kit::Coder& coder)
    : View(coder)
{
}

void BlockerView::awakeFromNib()
{
    // Layer backing is requested first, because the next lines use the layer.
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::black());
    layer()->setOpacity(0.5);
}

void BlockerView::mouseDown(const kit::Event& /*event*/)
{
    // Not passed on: nothing below the blocker hears the click.
    kit::beep();
}

void BlockerView::mouseMoved(const kit::Event& /*event*/)
{
    kit::Cursor::arrow()->set();
}

void BlockerView::updateTrackingAreas()
{
    // The old area goes first, so repeated calls do not pile up areas. The new one needs the view
    // to be owned by a shared pointer already.
    if (_trackingArea)
        removeTrackingArea(_trackingArea);
    _trackingArea = kit::TrackingArea::make(bounds(),
                                            kit::trackingMouseEnteredAndExited | kit::trackingMouseMoved |
                                                kit::trackingActiveInKeyWindow | kit::trackingActiveAlways,
                                            shared_from_this());
    addTrackingArea(_trackingArea);
}

} // namespace app
