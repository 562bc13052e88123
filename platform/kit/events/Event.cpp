#include "platform/kit/events/Event.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/TrackingArea.h"

#include <algorithm>
#include <vector>

namespace kit {

namespace {

foundation::TimeInterval now()
{
    return foundation::toTimeInterval(foundation::RunLoop::main().now());
}

struct PointerState {
    Point location;
    unsigned buttons = 0;
    std::uint64_t modifiers = 0;
};

PointerState& pointerState()
{
    static PointerState state;
    return state;
}

struct LocalMonitor {
    EventTypeMask mask;
    Event::MonitorHandler handler;
};

std::vector<std::shared_ptr<LocalMonitor>>& monitors()
{
    static std::vector<std::shared_ptr<LocalMonitor>> list;
    return list;
}

int buttonOf(EventType type)
{
    switch (type) {
    case EventType::rightMouseDown:
    case EventType::rightMouseUp:
    case EventType::rightMouseDragged:
        return 1;
    case EventType::otherMouseDown:
    case EventType::otherMouseUp:
    case EventType::otherMouseDragged:
        return 2;
    default:
        return 0;
    }
}

} // namespace

Event Event::mouseEvent(EventType type, Point locationInWindow, std::uint64_t modifierFlags,
                        const std::shared_ptr<Window>& window, int clickCount)
{
    Event event;
    event._type = type;
    event._location = locationInWindow;
    event._modifierFlags = modifierFlags;
    event._window = window;
    event._timestamp = now();
    event._buttonNumber = buttonOf(type);
    bool clicks = event.isMouseDown() || event.isMouseUp();
    event._clickCount = clicks ? clickCount : 0;
    return event;
}

Event Event::keyEvent(EventType type, std::uint16_t keyCode, std::string characters,
                      std::uint64_t modifierFlags, const std::shared_ptr<Window>& window, bool isARepeat,
                      std::optional<std::string> charactersIgnoringModifiers)
{
    Event event;
    event._type = type;
    event._keyCode = keyCode;
    event._charactersIgnoringModifiers = charactersIgnoringModifiers.value_or(characters);
    event._characters = std::move(characters);
    event._modifierFlags = modifierFlags;
    event._window = window;
    event._isARepeat = isARepeat && type == EventType::keyDown;
    event._timestamp = now();
    return event;
}

Event Event::scrollEvent(Point locationInWindow, CGFloat deltaX, CGFloat deltaY,
                         const std::shared_ptr<Window>& window)
{
    Event event;
    event._type = EventType::scrollWheel;
    event._location = locationInWindow;
    event._deltaX = deltaX;
    event._deltaY = deltaY;
    event._window = window;
    event._timestamp = now();
    return event;
}

Event Event::enterExitEvent(EventType type, Point locationInWindow, const std::shared_ptr<TrackingArea>& area,
                            const std::shared_ptr<Window>& window)
{
    Event event;
    event._type = type;
    event._location = locationInWindow;
    event._trackingArea = area;
    event._window = window;
    event._timestamp = now();
    return event;
}

int Event::windowNumber() const
{
    auto window = _window.lock();
    return window ? window->windowNumber() : 0;
}

const foundation::UserInfo* Event::userData() const
{
    return _trackingArea ? &_trackingArea->userInfo() : nullptr;
}

bool Event::isMouseDown() const
{
    return _type == EventType::leftMouseDown || _type == EventType::rightMouseDown ||
           _type == EventType::otherMouseDown;
}

bool Event::isMouseUp() const
{
    return _type == EventType::leftMouseUp || _type == EventType::rightMouseUp ||
           _type == EventType::otherMouseUp;
}

bool Event::isMouseDrag() const
{
    return _type == EventType::leftMouseDragged || _type == EventType::rightMouseDragged ||
           _type == EventType::otherMouseDragged;
}

bool Event::hasLocation() const
{
    return !isKey();
}

Event Event::withWindow(const std::shared_ptr<Window>& window, Point locationInWindow) const
{
    Event copy = *this;
    copy._window = window;
    copy._location = locationInWindow;
    return copy;
}

Event Event::withType(EventType type) const
{
    Event copy = *this;
    copy._type = type;
    return copy;
}

Event Event::withButtonNumber(int buttonNumber) const
{
    Event copy = *this;
    copy._buttonNumber = buttonNumber;
    return copy;
}

Event Event::withClickCount(int clickCount) const
{
    Event copy = *this;
    copy._clickCount = clickCount;
    return copy;
}

Event Event::withTimestamp(foundation::TimeInterval timestamp) const
{
    Event copy = *this;
    copy._timestamp = timestamp;
    return copy;
}

Point Event::mouseLocation()
{
    return pointerState().location;
}
unsigned Event::pressedMouseButtons()
{
    return pointerState().buttons;
}
std::uint64_t Event::currentModifierFlags()
{
    return pointerState().modifiers;
}

Event::Monitor Event::addLocalMonitorForEvents(EventTypeMask mask, MonitorHandler handler)
{
    auto monitor = std::make_shared<LocalMonitor>(LocalMonitor{mask, std::move(handler)});
    monitors().push_back(monitor);
    return monitor;
}

void Event::removeMonitor(const Monitor& monitor)
{
    auto& list = monitors();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return entry == monitor; }),
               list.end());
}

namespace detail {

std::optional<Event> runLocalMonitors(const Event& event)
{
    // A handler may add or remove monitors: run over a copy, skipping the ones removed meanwhile.
    auto snapshot = monitors();
    std::optional<Event> current = event;
    for (const auto& monitor : snapshot) {
        if (!(monitor->mask & eventMask(current->type())))
            continue;
        auto& live = monitors();
        if (std::find(live.begin(), live.end(), monitor) == live.end())
            continue;
        current = monitor->handler(*current);
        if (!current)
            return std::nullopt;
    }
    return current;
}

void setMouseLocation(Point screenLocation)
{
    pointerState().location = screenLocation;
}
void setPressedMouseButtons(unsigned buttons)
{
    pointerState().buttons = buttons;
}
void setCurrentModifierFlags(std::uint64_t flags)
{
    pointerState().modifiers = flags;
}

} // namespace detail

} // namespace kit
