#include "platform/kit/events/MouseTracking.h"

#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Event.h"

#include <optional>

namespace kit {

bool trackMouse(View& view, const Event& mouseDown, const std::function<void(bool highlighted)>& highlight)
{
    auto& app = Application::shared();
    auto held = view.shared_from_this();
    EventType dragType = EventType::leftMouseDragged, upType = EventType::leftMouseUp;
    if (mouseDown.type() == EventType::rightMouseDown) {
        dragType = EventType::rightMouseDragged;
        upType = EventType::rightMouseUp;
    } else if (mouseDown.type() == EventType::otherMouseDown) {
        dragType = EventType::otherMouseDragged;
        upType = EventType::otherMouseUp;
    }
    bool inside = true;
    // Where the pointer was at the last event, on the screen.
    std::optional<Point> pointer;
    if (Window* window = view.window())
        pointer = mouseDown.window() ? window->convertPointToScreen(mouseDown.locationInWindow())
                                     : mouseDown.locationInWindow();
    if (highlight)
        highlight(true);
    for (;;) {
        auto event = app.nextEvent(eventMask(dragType) | eventMask(upType), std::nullopt,
                                   foundation::RunLoopMode::eventTracking);
        if (!event)
            break;
        Window* window = view.window();
        Point location = event->locationInWindow();
        if (!event->window() && window)
            location = window->convertPointFromScreen(location); // a screen-wide event
        std::optional<Point> onScreen;
        if (window) {
            onScreen = window->convertPointToScreen(location);
            detail::setMouseLocation(*onScreen);
        }
        // The pointer leaves or enters the view by moving: a view that moves (slides, is laid out
        // anew) under a still pointer keeps what the pointer last found, so a release where the press
        // was is a click however the view moved meanwhile.
        bool now = onScreen && pointer && *onScreen == *pointer
                       ? inside
                       : view.bounds().contains(view.convertPointFrom(location, nullptr));
        pointer = onScreen;
        if (now != inside) {
            inside = now;
            if (highlight)
                highlight(inside);
        }
        if (event->type() == upType) {
            detail::setPressedMouseButtons(Event::pressedMouseButtons() & ~(1u << mouseDown.buttonNumber()));
            if (highlight && inside)
                highlight(false);
            return inside;
        }
    }
    if (highlight && inside)
        highlight(false);
    return false;
}

} // namespace kit
