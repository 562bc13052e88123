#include "platform/kit/events/ClickGestureRecognizer.h"

#include "platform/kit/View.h"
#include "platform/kit/Window.h"

namespace kit {

namespace {

// The button an event is about, or -1 for anything that is not a press or a release.
int buttonOf(EventType type)
{
    switch (type) {
    case EventType::leftMouseDown:
    case EventType::leftMouseUp:
        return 0;
    case EventType::rightMouseDown:
    case EventType::rightMouseUp:
        return 1;
    case EventType::otherMouseDown:
    case EventType::otherMouseUp:
        return 2;
    default:
        return -1;
    }
}

bool isPress(EventType type)
{
    return type == EventType::leftMouseDown || type == EventType::rightMouseDown ||
           type == EventType::otherMouseDown;
}

constexpr EventTypeMask kClickEvents =
    eventMask(EventType::leftMouseDown) | eventMask(EventType::leftMouseUp) |
    eventMask(EventType::rightMouseDown) | eventMask(EventType::rightMouseUp) |
    eventMask(EventType::otherMouseDown) | eventMask(EventType::otherMouseUp);

} // namespace

ClickGestureRecognizer::ClickGestureRecognizer(Action action)
    : _action(std::move(action))
{
}

std::shared_ptr<ClickGestureRecognizer> ClickGestureRecognizer::create(Action action)
{
    std::shared_ptr<ClickGestureRecognizer> recognizer(new ClickGestureRecognizer(std::move(action)));
    std::weak_ptr<ClickGestureRecognizer> weak = recognizer;
    recognizer->_monitor = Event::addLocalMonitorForEvents(kClickEvents, [weak](const Event& event) {
        if (auto self = weak.lock())
            self->observe(event);
        return std::optional<Event>(event);
    });
    return recognizer;
}

ClickGestureRecognizer::~ClickGestureRecognizer()
{
    if (_monitor)
        Event::removeMonitor(_monitor);
}

void ClickGestureRecognizer::setView(const std::shared_ptr<View>& view)
{
    _view = view;
    _armedButton = -1;
}

View* ClickGestureRecognizer::view() const
{
    return _view.lock().get();
}

void ClickGestureRecognizer::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (!enabled)
        _armedButton = -1;
}

Point ClickGestureRecognizer::location(const View* view) const
{
    return view ? view->convertPointFrom(_locationInWindow, nullptr) : _locationInWindow;
}

void ClickGestureRecognizer::observe(const Event& event)
{
    auto view = _view.lock();
    int button = buttonOf(event.type());
    if (!view || !_enabled || button < 0 || !(_buttonMask & (1u << button)))
        return;
    Window* window = view->window();
    auto eventWindow = event.window();
    if (!window || eventWindow.get() != window)
        return;
    auto keepAlive = shared_from_this();
    if (isPress(event.type())) {
        _armedButton = -1;
        View* content = window->contentView().get();
        View* hit = content ? content->hitTest(event.locationInWindow()) : nullptr;
        if (hit && (hit == view.get() || hit->isDescendant(*view)) && event.clickCount() == _clicks)
            _armedButton = button;
        return;
    }
    if (_armedButton != button)
        return;
    _armedButton = -1;
    Point inView = view->convertPointFrom(event.locationInWindow(), nullptr);
    if (!view->bounds().contains(inView))
        return;
    _locationInWindow = event.locationInWindow();
    if (_action) {
        Action action = _action;
        action(*this);
    }
}

} // namespace kit
