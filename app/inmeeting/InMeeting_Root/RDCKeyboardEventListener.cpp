/*
 * Sends the app's key events to the remote desktop while this participant controls it. The
 * constructor installs a local event monitor that passes key-down, key-up and modifier changes to
 * handle, which either returns the event for normal delivery or sends it to the controller and
 * swallows it. The view is held weakly and only tells which window's keys count.
 */
#include "app/inmeeting/InMeeting_Root/RDCKeyboardEventListener.h"

#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/editing/TextView.h"

namespace app {

RDCKeyboardEventListener::RDCKeyboardEventListener(const std::shared_ptr<kit::View>& view,
                                                   const std::shared_ptr<basecore::Container>& container)
    : RDCKeyboardEventListener(view, container->resolveRequired<clientcore::RDCControllerManagerProtocol>())
{
}

RDCKeyboardEventListener::RDCKeyboardEventListener(
    const std::shared_ptr<kit::View>& view,
    std::shared_ptr<clientcore::RDCControllerManagerProtocol> controller)
    : _view(view)
    , _controller(std::move(controller))
{
    // Without a controller no monitor is installed and the listener stays idle.
    if (!_controller)
        return;
    const auto mask = kit::eventMask(kit::EventType::keyDown) | kit::eventMask(kit::EventType::keyUp) |
                      kit::eventMask(kit::EventType::flagsChanged);
    // The monitor ends with this listener, so it may refer to it directly.
    _monitor =
        kit::Event::addLocalMonitorForEvents(mask, [this](const kit::Event& event) { return handle(event); });
}

// The monitor's callback holds a raw this, so it must not outlive the listener.
RDCKeyboardEventListener::~RDCKeyboardEventListener()
{
    if (_monitor)
        kit::Event::removeMonitor(_monitor);
}

std::optional<kit::Event> RDCKeyboardEventListener::handle(const kit::Event& event)
{
    // Checked for each event, since control can start or stop, and the view can go away, while the
    // monitor is installed.
    auto view = _view.lock();
    if (!_controller || !view || !event.isKey() || !_controller->controlling()->value())
        return event;
    auto* window = view->window();
    if (!window || event.window().get() != window || typingIntoTextOfTheApp())
        return event;
    clientcore::RDCKeyEvent key;
    key.kind = event.type() == kit::EventType::keyDown ? clientcore::RDCKeyEvent::Kind::keyDown
               : event.type() == kit::EventType::keyUp ? clientcore::RDCKeyEvent::Kind::keyUp
                                                       : clientcore::RDCKeyEvent::Kind::flagsChanged;
    key.keyCode = event.keyCode();
    key.modifierFlags = event.modifierFlags();
    _controller->send(key);
    // An empty result consumes the event, so a forwarded key does not also act in this app.
    return std::nullopt;
}

// With no view, window or responder the pointer is null, both casts give null and the answer is
// false.
bool RDCKeyboardEventListener::typingIntoTextOfTheApp() const
{
    auto view = _view.lock();
    auto* window = view ? view->window() : nullptr;
    auto* responder = window ? window->firstResponder() : nullptr;
    // A field's editing goes through the window's field editor, a text view.
    return dynamic_cast<kit::TextView*>(responder) != nullptr ||
           dynamic_cast<kit::TextField*>(responder) != nullptr;
}

} // namespace app
