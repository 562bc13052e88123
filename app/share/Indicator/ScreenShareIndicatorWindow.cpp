/*
 * Sets up the bar's floating panel and turns mouse drags into sideways moves. A press stores its
 * location, each later drag step compares the pointer with it, and draggedOrigin() computes the
 * clamped position. The handle view passes its own presses and drags to the panel, so both routes
 * share one stored press.
 */
#include "app/share/Indicator/ScreenShareIndicatorWindow.h"

#include "platform/kit/Screen.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/events/Event.h"

#include <algorithm>

namespace app {

ScreenShareIndicatorWindow::ScreenShareIndicatorWindow()
    : kit::Panel(kit::Rect{{0, 0}, {400, 32}}, kit::WindowStyleMask::borderless |
                                                   kit::WindowStyleMask::nonactivatingPanel |
                                                   kit::WindowStyleMask::utilityWindow)
{
}

void ScreenShareIndicatorWindow::awakeFromNib()
{
    setStyleMask(kit::WindowStyleMask::borderless | kit::WindowStyleMask::nonactivatingPanel |
                 kit::WindowStyleMask::utilityWindow);
    setTitle("Corvana sharing bar");
    setLevel(kit::WindowLevel::status);
    // Not opaque and a clear background go together: only what the bar's views draw is visible.
    setOpaque(false);
    setHasShadow(false);
    setBackgroundColor(kit::Color::clear());
    // Screen capture, and with it the shared picture, leaves the bar out.
    setSharingType(kit::WindowSharingType::none);
}

void ScreenShareIndicatorWindow::mouseDown(const kit::Event& event)
{
    _mouseDownLocation = event.locationInWindow();
}

void ScreenShareIndicatorWindow::mouseDragged(const kit::Event& event)
{
    // A drag needs a press recorded first, since the travel is measured from it.
    if (!_mouseDownLocation)
        return;
    auto display = screen();
    if (!display)
        return;
    // Both locations are relative to the panel, which moves along with the pointer. The press
    // location therefore stays the right reference for the whole drag and is not updated after a
    // step.
    setFrameOrigin(draggedOrigin(frame(), display->frame(), *_mouseDownLocation, event.locationInWindow()));
    _hasBeenMovedByUser = true;
}

kit::Point ScreenShareIndicatorWindow::draggedOrigin(const kit::Rect& frame, const kit::Rect& screenFrame,
                                                     kit::Point mouseDownLocation, kit::Point location)
{
    // For a 400 wide panel at x 100 on a display from 0 to 1440, pressed at 50 with the pointer
    // now at 1200, x is 100 + 1200 - 50 = 1250. The right bound 1440 - 400 lowers it to 1040.
    kit::CGFloat x = frame.origin.x + location.x - mouseDownLocation.x;
    x = std::max(x, screenFrame.minX());
    x = std::min(screenFrame.maxX() - frame.size.width, x);
    return {x, frame.origin.y};
}

void GrabIndicatorOnTopOfButtonView::mouseDown(const kit::Event& event)
{
    // The event can be passed on unchanged because its location is given in window coordinates,
    // not in this view's.
    if (auto* panel = window())
        panel->mouseDown(event);
}

void GrabIndicatorOnTopOfButtonView::mouseDragged(const kit::Event& event)
{
    if (auto* panel = window())
        panel->mouseDragged(event);
}

} // namespace app
