/*
 * Either lets mouse events continue through the normal view handling or captures them and raises
 * them as events for subscribers. The choice is made anew for each event through passes(). A
 * tracking area exists only while events are captured, and it is rebuilt when the pass-through
 * property changes.
 */
#include "app/share/Received/MouseTrackingView.h"

#include "platform/kit/events/TrackingArea.h"

namespace app {

// The first updateTrackingAreas() call waits until the view has a shared owner, because it uses
// shared_from_this(), which cannot work inside the constructor.
std::shared_ptr<MouseTrackingView> MouseTrackingView::make()
{
    auto view = std::make_shared<MouseTrackingView>();
    std::weak_ptr<MouseTrackingView> weakView = view;
    view->_passThroughClicks->onChange(view->_lifetime, [weakView] {
        if (auto strong = weakView.lock())
            strong->updateTrackingAreas();
    });
    view->updateTrackingAreas();
    return view;
}

MouseTrackingView::MouseTrackingView() = default;

void MouseTrackingView::mouseDown(const kit::Event& event)
{
    if (passes())
        kit::View::mouseDown(event);
    else
        _events.mouseDown.trigger(event);
}

void MouseTrackingView::mouseUp(const kit::Event& event)
{
    if (passes())
        kit::View::mouseUp(event);
    else
        _events.mouseUp.trigger(event);
}

void MouseTrackingView::mouseMoved(const kit::Event& event)
{
    if (passes())
        kit::View::mouseMoved(event);
    else
        _events.mouseMoved.trigger(event);
}

void MouseTrackingView::mouseDragged(const kit::Event& event)
{
    if (passes())
        kit::View::mouseDragged(event);
    else
        _events.mouseDragged.trigger(event);
}

void MouseTrackingView::scrollWheel(const kit::Event& event)
{
    if (passes())
        kit::View::scrollWheel(event);
    else
        _events.mouseWheelScrolled.trigger(event);
}

void MouseTrackingView::updateTrackingAreas()
{
    // The old area is removed first, so repeated calls leave at most one, and the new one takes
    // the current bounds.
    if (_trackingArea) {
        removeTrackingArea(_trackingArea);
        _trackingArea.reset();
    }
    if (!passes()) {
        _trackingArea = kit::TrackingArea::make(bounds(),
                                                kit::trackingMouseEnteredAndExited | kit::trackingMouseMoved |
                                                    kit::trackingActiveAlways,
                                                std::static_pointer_cast<kit::Responder>(shared_from_this()));
        addTrackingArea(_trackingArea);
    }
    kit::View::updateTrackingAreas();
}

} // namespace app
