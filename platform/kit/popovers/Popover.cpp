#include "platform/kit/popovers/Popover.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Time.h"
#include "platform/foundation/Timer.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"

namespace kit {

Popover::Popover() = default;

Popover::~Popover()
{
    if (_fade)
        _fade->invalidate();
    if (_monitor)
        Event::removeMonitor(_monitor);
    if (_window) {
        if (auto parent = _parent.lock())
            parent->removeChildWindow(_window);
        _window->close();
        _window->setContentView(nullptr);
    }
}

void Popover::setContentViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == _contentViewController)
        return;
    _contentViewController = std::move(controller);
    if (_window && _contentViewController)
        _window->setContentView(_contentViewController->view());
}

void Popover::setContentSize(Size size)
{
    _contentSize = size;
    if (_window) {
        Rect frame = _window->frame();
        const CGFloat top = frame.maxY();
        frame.size = effectiveSize();
        frame.origin.y = top - frame.size.height;
        _window->setFrame(frame);
    }
}

Size Popover::effectiveSize() const
{
    if (_contentSize.width > 0 && _contentSize.height > 0)
        return _contentSize;
    return _contentViewController ? _contentViewController->view()->frame().size : Size{};
}

Rect Popover::frameFor(const Rect& anchor, RectEdge edge, Size size) const
{
    switch (edge) {
    case RectEdge::minY:
        return {{anchor.midX() - size.width / 2, anchor.minY() - kArrowHeight - size.height}, size};
    case RectEdge::maxY:
        return {{anchor.midX() - size.width / 2, anchor.maxY() + kArrowHeight}, size};
    case RectEdge::minX:
        return {{anchor.minX() - kArrowHeight - size.width, anchor.midY() - size.height / 2}, size};
    case RectEdge::maxX:
        return {{anchor.maxX() + kArrowHeight, anchor.midY() - size.height / 2}, size};
    }
    return {anchor.origin, size};
}

Rect Popover::placeWithin(Window& parent, const Rect& anchor, RectEdge preferredEdge, Size size) const
{
    // A popover belongs to its window: one that would hang out of the window's content on the preferred
    // side turns to the opposite one where it fits there, and stays on the preferred side otherwise.
    const Rect preferred = frameFor(anchor, preferredEdge, size);
    const auto content = parent.contentView();
    if (!content)
        return preferred;
    const Rect room = parent.convertRectToScreen(content->convertRectTo(content->bounds(), nullptr));
    auto fits = [&](const Rect& frame) { return room.insetBy(-0.5, -0.5).contains(frame); };
    if (fits(preferred))
        return preferred;
    RectEdge opposite = preferredEdge;
    switch (preferredEdge) {
    case RectEdge::minY:
        opposite = RectEdge::maxY;
        break;
    case RectEdge::maxY:
        opposite = RectEdge::minY;
        break;
    case RectEdge::minX:
        opposite = RectEdge::maxX;
        break;
    case RectEdge::maxX:
        opposite = RectEdge::minX;
        break;
    }
    const Rect turned = frameFor(anchor, opposite, size);
    return fits(turned) ? turned : preferred;
}

void Popover::show(const Rect& relativeTo, View& view, RectEdge preferredEdge)
{
    Window* parent = view.window();
    if (!parent) {
        LOG_ERROR("a popover can only be shown relative to a view in a window");
        return;
    }
    if (!_contentViewController) {
        LOG_ERROR("a popover without a content view controller cannot be shown");
        return;
    }
    auto keepAlive = shared_from_this();
    const Rect local = relativeTo.isEmpty() && relativeTo.origin == Point{} ? view.bounds() : relativeTo;
    const Rect anchor = parent->convertRectToScreen(view.convertRectTo(local, nullptr));
    const Rect frame = placeWithin(*parent, anchor, preferredEdge, effectiveSize());
    _positioningRect = local;
    _positioningView = view.weak_from_this();

    if (_window) {
        // Shown already: it moves to the new place (and window, if the view is elsewhere now); a close
        // fading it out stops.
        stopFade();
        if (auto old = _parent.lock(); old.get() != parent) {
            if (old)
                old->removeChildWindow(_window);
            parent->addChildWindow(_window, WindowOrderingMode::above);
            _parent = parent->weak_from_this();
            observeParent(*parent);
        }
        _window->setFrame(frame);
        return;
    }

    if (auto delegate = _delegate.lock())
        delegate->popoverWillShow(*this);
    _window = Window::make(frame);
    _window->setReleasedWhenClosed(false);
    _window->setLevel(parent->level());
    _window->setAccessibilityRole(AccessibilityRole::popover);
    _window->setContentView(_contentViewController->view());
    _parent = parent->weak_from_this();
    parent->addChildWindow(_window, WindowOrderingMode::above);
    _window->orderFront();
    observeParent(*parent);

    std::weak_ptr<Popover> weak = keepAlive;
    _monitor = Event::addLocalMonitorForEvents(
        eventMask(EventType::leftMouseDown) | eventMask(EventType::rightMouseDown) |
            eventMask(EventType::otherMouseDown) | eventMask(EventType::keyDown),
        [weak](const Event& event) -> std::optional<Event> {
            auto self = weak.lock();
            if (!self || !self->_window || self->_behavior == PopoverBehavior::applicationDefined)
                return event;
            auto target = event.window();
            if (event.type() == EventType::keyDown) {
                if (event.keyCode() == KeyCode::escape && target == self->_window) {
                    self->closeByBehavior();
                    return std::nullopt;
                }
                return event;
            }
            if (target == self->_window)
                return event;
            const bool inParent = target && target == self->_parent.lock();
            if (self->_behavior == PopoverBehavior::transient || inParent)
                self->closeByBehavior();
            return event; // the press still reaches what it was for
        });
    if (auto delegate = _delegate.lock())
        delegate->popoverDidShow(*this);
}

void Popover::observeParent(Window& parent)
{
    std::weak_ptr<Popover> weak = weak_from_this();
    _parentClosing = foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(Window::willCloseNotification), parent.weak_from_this().lock(),
        [weak](const foundation::Notification&) {
            if (auto self = weak.lock())
                self->close();
        });
}

void Popover::closeByBehavior()
{
    performClose();
}

void Popover::performClose(const std::any& /*sender*/)
{
    if (!_window || _fade)
        return;
    if (auto delegate = _delegate.lock(); delegate && !delegate->popoverShouldClose(*this))
        return;
    if (!_animates) {
        close();
        return;
    }
    const auto start = foundation::monotonicNow();
    std::weak_ptr<Popover> weak = weak_from_this();
    _fade = foundation::Timer::make(1.0 / 60, true, [weak, start](foundation::Timer& timer) {
        auto self = weak.lock();
        if (!self || !self->_window) {
            timer.invalidate();
            return;
        }
        const double elapsed = foundation::toTimeInterval(foundation::monotonicNow() - start);
        if (elapsed >= kCloseFadeDuration) {
            self->close();
            return;
        }
        self->_window->setAlphaValue(static_cast<CGFloat>(1 - elapsed / kCloseFadeDuration));
    });
    foundation::RunLoop::main().add(_fade, foundation::RunLoopMode::common);
}

void Popover::stopFade()
{
    if (!_fade)
        return;
    _fade->invalidate();
    _fade = nullptr;
    if (_window)
        _window->setAlphaValue(1);
}

void Popover::close()
{
    if (!_window || _closing)
        return;
    stopFade();
    auto keepAlive = shared_from_this();
    _closing = true;
    auto delegate = _delegate.lock();
    if (delegate)
        delegate->popoverWillClose(*this);
    if (_monitor) {
        Event::removeMonitor(_monitor);
        _monitor = nullptr;
    }
    auto window = std::move(_window);
    if (auto parent = _parent.lock())
        parent->removeChildWindow(window);
    window->close();
    window->setContentView(nullptr);
    _parent.reset();
    _parentClosing = nullptr;
    _closing = false;
    if (delegate)
        delegate->popoverDidClose(*this);
}

} // namespace kit
