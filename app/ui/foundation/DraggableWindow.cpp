#include "app/ui/foundation/DraggableWindow.h"

#include "platform/kit/events/Event.h"

namespace app {

DraggableWindow::DraggableWindow(const kit::Rect& contentRect, unsigned styleMask,
                                 kit::BackingStoreType backing, bool defer)
    : kit::Panel(contentRect, styleMask, backing, defer)
{
    setMovable(false);
}

void DraggableWindow::mouseDown(const kit::Event& event)
{
    _mouseDownLocation = event.locationInWindow();
}

void DraggableWindow::mouseDragged(const kit::Event& event)
{
    if (!_mouseDownLocation)
        return;
    // Window coordinates are measured from the current origin, so the recorded point follows the
    // pointer and the offset never accumulates.
    const kit::Point current = event.locationInWindow();
    const kit::Point origin = frame().origin;
    setFrameOrigin(
        {origin.x + current.x - _mouseDownLocation->x, origin.y + current.y - _mouseDownLocation->y});
}

} // namespace app
