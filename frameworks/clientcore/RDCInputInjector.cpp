#include "frameworks/clientcore/RDCInputInjector.h"

#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <cmath>

namespace clientcore {

namespace {

std::shared_ptr<DesktopInputProtocol>& desktopInputSlot()
{
    static std::shared_ptr<DesktopInputProtocol> input;
    return input;
}

constexpr double kScale = 65535.0;

int buttonNumber(RDCMouseButton button)
{
    switch (button) {
    case RDCMouseButton::left:
        return 0;
    case RDCMouseButton::right:
        return 1;
    case RDCMouseButton::other:
        break;
    }
    return 2;
}

} // namespace

std::shared_ptr<DesktopInputProtocol> desktopInput()
{
    return desktopInputSlot();
}

void setDesktopInput(std::shared_ptr<DesktopInputProtocol> input)
{
    desktopInputSlot() = std::move(input);
}

RDCInputInjector::RDCInputInjector(
    std::shared_ptr<DesktopInputProtocol> desktop, std::shared_ptr<RDCControlleeManagerProtocol> controllee,
    std::shared_ptr<const talvo::Property<std::optional<ShareableScreen>>> sharedScreen)
    : _desktop(std::move(desktop))
    , _controllee(std::move(controllee))
    , _sharedScreen(std::move(sharedScreen))
{
    auto release = [this] { releaseHeld(); };
    _controllee->state()->onChange(_lifetime, release);
    _controllee->controller()->onChange(_lifetime, release);
}

RDCInputInjector::~RDCInputInjector()
{
    releaseHeld();
}

std::optional<DesktopRect> RDCInputInjector::sharedFrame() const
{
    const auto& screen = _sharedScreen->value();
    if (!screen || !_desktop)
        return std::nullopt;
    auto frame = _desktop->screenFrame(screen->index);
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return std::nullopt;
    return frame;
}

bool RDCInputInjector::moveTo(double x, double y)
{
    auto frame = sharedFrame();
    if (!frame || !std::isfinite(x) || !std::isfinite(y))
        return false;
    const double fx = std::clamp(x / kScale, 0.0, 1.0);
    const double fy = std::clamp(y / kScale, 0.0, 1.0);
    // The last pixel row and column are the edge: 65535 lands on them, not beyond.
    const double screenX = frame->x + fx * (frame->width - 1);
    const double screenY = frame->y + (frame->height - 1) - fy * (frame->height - 1);
    _desktop->moveMouse(std::round(screenX), std::round(screenY));
    return true;
}

bool RDCInputInjector::apply(const std::shared_ptr<Participant>& sender, const RDCControlEvent& event)
{
    if (!_desktop || !sender)
        return false;
    if (_controllee->state()->value() != RDCControlleeState::beingControlled ||
        _controllee->controller()->value() != sender) {
        LOG_DEBUG("Remote control: input of a participant who does not control this desktop is dropped");
        return false;
    }
    return std::visit(
        [this](const auto& e) -> bool {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, RDCPointerEvent>) {
                if (!moveTo(e.x, e.y))
                    return false;
                const int button = buttonNumber(e.button);
                const bool down = e.kind == RDCPointerEvent::Kind::pressed;
                if (!down && !_buttons.count(button))
                    return false; // a release of what was never pressed here
                _desktop->mouseButton(button, down);
                if (down)
                    _buttons.insert(button);
                else
                    _buttons.erase(button);
                return true;
            } else if constexpr (std::is_same_v<E, RDCMoveEvent>) {
                return moveTo(e.x, e.y);
            } else if constexpr (std::is_same_v<E, RDCScrollEvent>) {
                return false; // the display layer injects no wheel
            } else if constexpr (std::is_same_v<E, RDCKeyEvent>) {
                // A modifier's change presses it when it is up here and lets it go when it is down.
                const bool down = e.kind == RDCKeyEvent::Kind::flagsChanged
                                      ? !_keys.count(e.keyCode)
                                      : e.kind == RDCKeyEvent::Kind::keyDown;
                if (!down && !_keys.count(e.keyCode))
                    return false;
                _desktop->key(e.keyCode, down);
                if (down)
                    _keys.insert(e.keyCode);
                else
                    _keys.erase(e.keyCode);
                return true;
            } else {
                releaseHeld();
                return true;
            }
        },
        event);
}

void RDCInputInjector::releaseHeld()
{
    if (!_desktop)
        return;
    for (auto key : std::exchange(_keys, {}))
        _desktop->key(key, false);
    for (auto button : std::exchange(_buttons, {}))
        _desktop->mouseButton(button, false);
}

} // namespace clientcore
