#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Time.h"
#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class TrackingArea;

// The kinds of event, with the platform's raw values (key down 10, key up 11, flags changed 12), which
// travel unchanged to the meeting core for remote control.
enum class EventType : unsigned {
    leftMouseDown = 1,
    leftMouseUp = 2,
    rightMouseDown = 3,
    rightMouseUp = 4,
    mouseMoved = 5,
    leftMouseDragged = 6,
    rightMouseDragged = 7,
    mouseEntered = 8,
    mouseExited = 9,
    keyDown = 10,
    keyUp = 11,
    flagsChanged = 12,
    cursorUpdate = 17,
    scrollWheel = 22,
    otherMouseDown = 25,
    otherMouseUp = 26,
    otherMouseDragged = 27,
};

// Sets of event types for monitors: bit n stands for the type with raw value n (key down, key up and
// flags changed together are 0x1C00).
using EventTypeMask = std::uint64_t;
constexpr EventTypeMask eventMask(EventType type)
{
    return EventTypeMask(1) << static_cast<unsigned>(type);
}
inline constexpr EventTypeMask kAnyEventMask = ~EventTypeMask(0);

// Modifier keys in the platform's bits (`modifierFlags.rawValue`).
enum ModifierFlags : std::uint64_t {
    modifierNone = 0,
    modifierCapsLock = 1 << 16,
    modifierShift = 1 << 17,
    modifierControl = 1 << 18,
    modifierOption = 1 << 19,
    modifierCommand = 1 << 20,
    modifierNumericPad = 1 << 21,
    modifierHelp = 1 << 22,
    modifierFunction = 1 << 23,
    modifierDeviceIndependentMask = 0xffff0000,
};

// One input event. A value: handlers receive it by reference and may keep copies. Mouse locations are
// in the coordinates of the event's window (bottom-left origin); an event without a window carries a
// screen location. Build events with the factories; a default-constructed event is the blank event app
// code passes to a handler it calls itself.
class Event final {
public:
    Event() = default;

    static Event mouseEvent(EventType type, Point locationInWindow, std::uint64_t modifierFlags = 0,
                            const std::shared_ptr<Window>& window = nullptr, int clickCount = 1);
    static Event keyEvent(EventType type, std::uint16_t keyCode, std::string characters,
                          std::uint64_t modifierFlags = 0, const std::shared_ptr<Window>& window = nullptr,
                          bool isARepeat = false,
                          std::optional<std::string> charactersIgnoringModifiers = {});
    static Event scrollEvent(Point locationInWindow, CGFloat deltaX, CGFloat deltaY,
                             const std::shared_ptr<Window>& window = nullptr);
    static Event enterExitEvent(EventType type, Point locationInWindow,
                                const std::shared_ptr<TrackingArea>& area,
                                const std::shared_ptr<Window>& window = nullptr);

    EventType type() const { return _type; }
    Point locationInWindow() const { return _location; }
    // The window the event is for; null for a blank event or a screen-wide one.
    std::shared_ptr<Window> window() const { return _window.lock(); }
    int windowNumber() const;
    // Seconds on the run loop's clock when the event was made.
    foundation::TimeInterval timestamp() const { return _timestamp; }
    int clickCount() const { return _clickCount; }
    // 0 left, 1 right, 2 and up the other buttons.
    int buttonNumber() const { return _buttonNumber; }
    CGFloat deltaX() const { return _deltaX; }
    CGFloat deltaY() const { return _deltaY; }
    CGFloat scrollingDeltaX() const { return _deltaX; }
    CGFloat scrollingDeltaY() const { return _deltaY; }
    std::uint64_t modifierFlags() const { return _modifierFlags; }
    // The platform's virtual key code of the physical key (see KeyCodes.h).
    std::uint16_t keyCode() const { return _keyCode; }
    const std::string& characters() const { return _characters; }
    const std::string& charactersIgnoringModifiers() const { return _charactersIgnoringModifiers; }
    // A key down that the key's auto-repeat made.
    bool isARepeat() const { return _isARepeat; }
    // The area an entered, exited or cursor-update event is about, and its user info.
    const std::shared_ptr<TrackingArea>& trackingArea() const { return _trackingArea; }
    const foundation::UserInfo* userData() const;

    bool isMouseDown() const;
    bool isMouseUp() const;
    bool isMouseDrag() const;
    bool isKey() const
    {
        return _type == EventType::keyDown || _type == EventType::keyUp || _type == EventType::flagsChanged;
    }
    bool hasLocation() const;

    // A copy for another window and location (the application hands screen-wide events to windows).
    Event withWindow(const std::shared_ptr<Window>& window, Point locationInWindow) const;
    Event withType(EventType type) const;
    Event withButtonNumber(int buttonNumber) const;
    Event withClickCount(int clickCount) const;
    Event withTimestamp(foundation::TimeInterval timestamp) const;

    // ---- Global state ----
    // The pointer's location in screen coordinates, as the last mouse event left it.
    static Point mouseLocation();
    // Bit n set while button n is down.
    static unsigned pressedMouseButtons();
    // The modifier keys down now.
    static std::uint64_t currentModifierFlags();

    // ---- Local monitors ----
    // A handler that sees the application's events of the masked types before they are dispatched (and
    // before menu key equivalents) and returns the event to pass on, possibly changed, or nothing to
    // swallow it. Monitors run in the order added. The monitor lasts until `removeMonitor`.
    using MonitorHandler = std::function<std::optional<Event>(const Event&)>;
    using Monitor = std::shared_ptr<void>;
    static Monitor addLocalMonitorForEvents(EventTypeMask mask, MonitorHandler handler);
    static void removeMonitor(const Monitor& monitor);

private:
    EventType _type = EventType::mouseMoved;
    Point _location;
    std::weak_ptr<Window> _window;
    foundation::TimeInterval _timestamp = 0;
    int _clickCount = 0;
    int _buttonNumber = 0;
    CGFloat _deltaX = 0;
    CGFloat _deltaY = 0;
    std::uint64_t _modifierFlags = 0;
    std::uint16_t _keyCode = 0;
    bool _isARepeat = false;
    std::string _characters;
    std::string _charactersIgnoringModifiers;
    std::shared_ptr<TrackingArea> _trackingArea;
};

namespace detail {
// Runs the local monitors on an event; nothing when one swallowed it.
std::optional<Event> runLocalMonitors(const Event& event);
// The global pointer and keyboard state the application keeps up to date.
void setMouseLocation(Point screenLocation);
void setPressedMouseButtons(unsigned buttons);
void setCurrentModifierFlags(std::uint64_t flags);
} // namespace detail

} // namespace kit
