#include "platform/kit/controls/Control.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Binding.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/MouseTracking.h"

#include <fmt/format.h>

#include <utility>

namespace kit {

Control::Control(const Rect& frame)
    : View(frame)
{
}

Control::~Control() = default;

void Control::setAction(Action action, std::string identity)
{
    _action = std::move(action);
    _actionName.clear();
    _identity = std::move(identity);
}

void Control::setBoundAction(Action action, bool present, std::string identity)
{
    _action = present ? std::move(action) : Action();
    _actionName.clear();
    _identity = present ? std::move(identity) : std::string();
}

std::string Control::methodKey(const unsigned char* bytes, std::size_t size)
{
    std::string key;
    for (std::size_t i = 0; i < size; ++i)
        key += fmt::format("{:02x}", bytes[i]);
    return key;
}

void Control::setActionName(std::string name)
{
    _actionName = std::move(name);
    _action = nullptr;
    _identity = _actionName;
}

bool Control::sendAction()
{
    if (!_enabled)
        return false;
    auto keepAlive = weak_from_this().lock();
    if (_action) {
        // A copy: the action may replace itself.
        Action action = _action;
        action(*this);
        return true;
    }
    if (!_actionName.empty())
        return Application::shared().sendAction(_actionName, nullptr, std::any(keepAlive));
    return false;
}

void Control::pushValueToBinding()
{
    if (auto binding = _valueBinding.lock())
        binding->pushValue(bindingValue());
}

void Control::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (!enabled)
        setHighlighted(false);
    setNeedsDisplay(true);
}

void Control::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted)
        return;
    _highlighted = highlighted;
    setNeedsDisplay(true);
}

void Control::performClick()
{
    if (!_enabled)
        return;
    auto keepAlive = weak_from_this().lock();
    setHighlighted(true);
    setHighlighted(false);
    didClick();
}

void Control::didClick()
{
    sendAction();
}

void Control::setPeriodicDelay(double delay, double interval)
{
    foundation::precondition(delay >= 0 && interval > 0, "a control's periodic interval must be positive");
    _periodicDelay = delay;
    _periodicInterval = interval;
}

void Control::mouseDown(const Event& event)
{
    if (!_enabled)
        return;
    auto keepAlive = weak_from_this().lock();
    std::shared_ptr<foundation::Timer> repeat;
    if (_continuous) {
        std::weak_ptr<View> weak = keepAlive;
        const double interval = _periodicInterval;
        repeat = foundation::Timer::make(_periodicDelay, false, [weak, interval](foundation::Timer&) {
            auto self = std::static_pointer_cast<Control>(weak.lock());
            if (!self)
                return;
            // After the delay the timer repeats on the interval's grid.
            auto again = foundation::Timer::make(interval, true, [weak](foundation::Timer& timer) {
                auto held = std::static_pointer_cast<Control>(weak.lock());
                if (!held || !held->_tracking) {
                    timer.invalidate();
                    return;
                }
                if (held->isHighlighted())
                    held->sendAction();
            });
            self->_repeat = again;
            foundation::RunLoop::main().add(again, foundation::RunLoopMode::eventTracking);
            if (self->isHighlighted())
                self->sendAction();
        });
        _repeat = repeat;
        foundation::RunLoop::main().add(repeat, foundation::RunLoopMode::eventTracking);
    }
    _tracking = true;
    bool inside = trackMouse(*this, event, [this](bool on) { setHighlighted(on); });
    _tracking = false;
    if (auto timer = std::exchange(_repeat, nullptr))
        timer->invalidate();
    if (inside && _enabled)
        didClick();
}

View* Control::hitTest(Point point)
{
    View* hit = View::hitTest(point);
    return hit ? this : nullptr;
}

std::string Control::description() const
{
    return fmt::format("<{}: {}{}>", className(), fmt::ptr(this), _enabled ? "" : " disabled");
}

} // namespace kit
