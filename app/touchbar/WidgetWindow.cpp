#include "app/touchbar/WidgetWindow.h"

#include "app/touchbar/WidgetFrame.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/events/Event.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace app {
namespace {

constexpr unsigned kStyle = kit::WindowStyleMask::borderless | kit::WindowStyleMask::utilityWindow |
                            kit::WindowStyleMask::nonactivatingPanel;

std::string describe(const kit::Rect& rect)
{
    return fmt::format("{}, {}, {}, {}", rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

} // namespace

WidgetWindow::WidgetWindow()
    : kit::Panel(kit::Rect{{0, 0}, kDefaultSize}, kStyle)
    , _videoAreaAspectRatio(std::make_shared<talvo::ConnectableProperty<kit::CGFloat>>(1.778))
{
}

WidgetWindow::~WidgetWindow()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const auto& observer : {_closeObserver, _moveObserver, _resizeObserver})
        if (observer)
            center.removeObserver(observer);
}

void WidgetWindow::awakeFromNib()
{
    setLevel(kit::WindowLevel::status);
    setCollectionBehavior(kit::WindowCollectionBehavior::canJoinAllSpaces |
                          kit::WindowCollectionBehavior::fullScreenAuxiliary);
    setStyleMask(kStyle);
    setHasShadow(false);
    setTitle(kTitle);
    setAccessibilityLabel(
        foundation::localized("Meeting widget", "accessibility: the floating meeting widget"));
    setBackgroundColor(kit::Color::clear());
    setOpaque(false);
    // Screen pictures, and with them the shared screen, leave the widget out.
    setSharingType(kit::WindowSharingType::none);
    // Any window of the application about to close, this one included, hands on the widget's frame.
    if (!_closeObserver)
        _closeObserver = foundation::NotificationCenter::defaultCenter().addObserver(
            std::string(kit::Window::willCloseNotification), nullptr,
            [this](const foundation::Notification&) { windowClosing(); });
    // At its default place the widget keeps clear of the title bars as the windows move, resize and zoom.
    auto changed = [this](const foundation::Notification& notification) {
        windowFrameChanged(notification.objectAs<kit::Window>().get());
    };
    if (!_moveObserver)
        _moveObserver = foundation::NotificationCenter::defaultCenter().addObserver(
            std::string(kit::Window::didMoveNotification), nullptr, changed);
    if (!_resizeObserver)
        _resizeObserver = foundation::NotificationCenter::defaultCenter().addObserver(
            std::string(kit::Window::didResizeNotification), nullptr, changed);
}

void WidgetWindow::restoreFrame(const basecore::UserDefaultsProtocol& defaults)
{
    auto saved = savedWidgetFrame(defaults, UnreadableWidgetFrame::logWarning);
    if (!saved) {
        LOG_INFO("Widget frame was never saved, reset it's default positioning, awakeFromNib");
        setDefaultPosition(kDefaultSize);
        return;
    }
    LOG_INFO("Widget, setting frame where it was previously left, awakeFromNib");
    // Left where it was first put, it still keeps to that place.
    const auto place = defaultPlace(saved->size);
    _followsWindows = place && *place == *saved;
    setFrame(*saved, true);
    LOG_INFO("Widget, checking if it needs a reset of positioning, awakeFromNib");
    for (const auto& screen : kit::Screen::screens()) {
        if (screen->frame().intersects(*saved)) {
            LOG_INFO("Widget intersects a current screen, do NOT reset default positioning. Intersection at "
                     "screen.frame, {}, savedFrame {}",
                     describe(screen->frame()), describe(*saved));
            return;
        }
    }
    LOG_INFO("Widget is positioned out of a viewable screen, reset it's default positioning");
    setDefaultPosition(frame().size);
}

std::optional<kit::Rect> WidgetWindow::defaultPlace(kit::Size size) const
{
    auto screen = kit::Screen::main();
    if (!screen)
        return std::nullopt;
    // This desktop's windows carry their buttons at the top right: the widget starts in the top-right
    // corner of the work area, below the title bar of a window of the application it would cover.
    const auto visible = screen->visibleFrame();
    kit::Rect place{visible.maxX() - size.width, visible.maxY() - size.height, size.width, size.height};
    for (const auto& window : kit::Application::shared().orderedWindows()) {
        if (window.get() == this || !window->isVisible() ||
            !(window->styleMask() & kit::WindowStyleMask::titled) ||
            (window->styleMask() & kit::WindowStyleMask::fullScreen))
            continue;
        const auto frame = window->frame();
        const kit::Rect bar{frame.minX(), frame.maxY() - kit::Window::kTitlebarHeight, frame.width(),
                            kit::Window::kTitlebarHeight};
        if (bar.intersects(place))
            place.origin.y = std::max(visible.minY(), bar.minY() - size.height);
    }
    // A control of a window stays reachable: the widget goes down below it, topmost first (one below
    // another may then be met too), as far as the work area's bottom.
    if (_keepClearAreas) {
        auto areas = _keepClearAreas();
        std::sort(areas.begin(), areas.end(),
                  [](const kit::Rect& a, const kit::Rect& b) { return a.maxY() > b.maxY(); });
        for (const auto& area : areas)
            if (!area.isEmpty() && area.intersects(place))
                place.origin.y = std::max(visible.minY(), area.minY() - size.height);
    }
    return place;
}

void WidgetWindow::setDefaultPosition(kit::Size size)
{
    const auto place = defaultPlace(size);
    if (!place)
        return;
    _followsWindows = true;
    setFrame(*place, true);
    LOG_INFO("Widget, setting default frame position at: {}", describe(frame()));
}

void WidgetWindow::windowFrameChanged(const kit::Window* window)
{
    // The panel's own moves are its own placing or where the window system put it in the end: the
    // display layer keeps a frame given here until the window system has answered it, so they are taken
    // as they are rather than fought.
    if (!_followsWindows || window == this || !isVisible() || _isAnimating)
        return;
    const auto place = defaultPlace(frame().size);
    if (!place || *place == frame())
        return;
    LOG_INFO("Widget, keeping to its default place as a window moved: {}", describe(*place));
    setFrame(*place, true);
}

void WidgetWindow::windowClosing()
{
    LOG_INFO("Widget closed, saved frame position at: {}", describe(frame()));
    _events.widgetFrameSaved.trigger(frame());
}

bool WidgetWindow::isInResizeHitbox(kit::Point location, kit::CGFloat width)
{
    const kit::CGFloat left = width - kResizeHitboxSize.width;
    return location.x >= left && location.x < left + kResizeHitboxSize.width && location.y >= 0 &&
           location.y < kResizeHitboxSize.height;
}

void WidgetWindow::mouseDown(const kit::Event& event)
{
    if (_isAnimating)
        return;
    _mouseDownLocation = event.locationInWindow();
    _originalFrame = frame();
    _draggingToResize = isInResizeHitbox(*_mouseDownLocation, frame().width());
}

void WidgetWindow::mouseDragged(const kit::Event& event)
{
    if (_isAnimating)
        return;
    _events.trackWidth.trigger(frame().width());
    if (_draggingToResize) {
        _followsWindows = false;
        resizeOnDrag(event.locationInWindow());
        return;
    }
    if (!_mouseDownLocation)
        return;
    const auto location = event.locationInWindow();
    // Where the user puts it, it stays.
    _followsWindows = false;
    setFrameOrigin({frame().origin.x + location.x - _mouseDownLocation->x,
                    frame().origin.y + location.y - _mouseDownLocation->y});
}

void WidgetWindow::resizeOnDrag(kit::Point location)
{
    if (!_mouseDownLocation || !_originalFrame)
        return;
    const auto& pressed = *_mouseDownLocation;
    const auto& original = *_originalFrame;
    const kit::CGFloat belowTop = original.height() - pressed.y;
    const kit::Size wanted{original.width() + (location.x - pressed.x),
                           original.height() + (frame().height() - location.y - belowTop)};
    setFrameFromTopLeft({original.minX(), original.maxY()},
                        aspectFill(wanted, _videoAreaAspectRatio->value(), 0, kToolbarHeight));
}

kit::Size WidgetWindow::aspectFill(kit::Size size, kit::CGFloat aspectRatio, kit::CGFloat xOffset,
                                   kit::CGFloat yOffset)
{
    const kit::CGFloat width = size.width - xOffset;
    const kit::CGFloat height = size.height - yOffset;
    if (width / aspectRatio > height)
        return {width + xOffset, width / aspectRatio + yOffset};
    return {height * aspectRatio + xOffset, height + yOffset};
}

void WidgetWindow::setFrameFromTopLeft(kit::Point topLeft, kit::Size size)
{
    auto display = screen();
    if (!contentView() || !display)
        return;
    // The content's smallest size (its control bar) replaces both dimensions of a smaller one.
    const auto smallest = contentMinSize();
    if (smallest.width > size.width || smallest.height > size.height) {
        setFrame({topLeft.x, topLeft.y - smallest.height, smallest.width, smallest.height}, true);
        return;
    }
    const auto visible = display->visibleFrame();
    const kit::CGFloat room = visible.minX() + visible.width() - topLeft.x;
    if (size.width >= room) {
        const kit::CGFloat height = room / _videoAreaAspectRatio->value() + kToolbarHeight;
        setFrame({topLeft.x, topLeft.y - height, room, height}, true);
        return;
    }
    setFrame({topLeft.x, topLeft.y - size.height, size.width, size.height}, true);
}

} // namespace app
