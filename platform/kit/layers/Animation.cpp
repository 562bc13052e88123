#include "platform/kit/layers/Animation.h"

#include "platform/kit/layers/Layer.h"

#include <cmath>

namespace kit {

foundation::TimeInterval Animation::effectiveDuration(foundation::TimeInterval inherited) const
{
    if (duration > 0)
        return duration;
    return inherited > 0 ? inherited : kDefaultDuration;
}

foundation::TimeInterval Animation::activeDuration(foundation::TimeInterval inherited) const
{
    foundation::TimeInterval cycle = effectiveDuration(inherited) * (autoreverses ? 2 : 1);
    if (repeatDuration > 0)
        return repeatDuration;
    if (repeatCount > 0)
        return std::isinf(repeatCount) ? std::numeric_limits<double>::infinity() : cycle * repeatCount;
    return cycle;
}

foundation::TimeInterval Animation::endTime(foundation::TimeInterval inherited) const
{
    foundation::TimeInterval active = activeDuration(inherited);
    if (std::isinf(active) || speed <= 0)
        return std::numeric_limits<double>::infinity();
    // Beyond float's range a repeat count is "forever" in practice.
    if (active > 1e30)
        return std::numeric_limits<double>::infinity();
    return beginTime + (active - timeOffset) / speed;
}

std::optional<Animation::State> Animation::stateAt(foundation::TimeInterval parentTime,
                                                   foundation::TimeInterval inherited,
                                                   bool inclusiveEnd) const
{
    foundation::TimeInterval d = effectiveDuration(inherited);
    foundation::TimeInterval active = activeDuration(inherited);
    foundation::TimeInterval t = (parentTime - beginTime) * speed + timeOffset;
    // Media times are doubles rounded through nanoseconds on the way; a hair is "now".
    constexpr double kEpsilon = 1e-7;
    if (t < -kEpsilon) {
        if (fillMode != FillMode::backwards && fillMode != FillMode::both)
            return std::nullopt;
        t = 0;
    } else if (t < 0) {
        t = 0;
    }
    bool atEnd = false;
    if (t >= active - kEpsilon) {
        bool inside = inclusiveEnd && t <= active + kEpsilon;
        if (!inside && fillMode != FillMode::forwards && fillMode != FillMode::both)
            return std::nullopt;
        t = active;
        atEnd = true;
    }
    foundation::TimeInterval cycle = d * (autoreverses ? 2 : 1);
    foundation::TimeInterval cycleTime = std::fmod(t, cycle);
    if (atEnd && cycleTime < kEpsilon && active > 0)
        cycleTime = cycle; // the last cycle's end, not the next one's start
    if (autoreverses && cycleTime > d)
        cycleTime = cycle - cycleTime;
    double fraction = d > 0 ? cycleTime / d : 1;
    return State{cycleTime, std::fmin(std::fmax(fraction, 0.0), 1.0)};
}

void PropertyAnimation::write(Layer& presentation, const AnimationValue& value) const
{
    if (isAdditive) {
        if (auto current = presentation.valueForKeyPath(keyPath)) {
            presentation.setValueForKeyPath(addValues(*current, value), keyPath);
            return;
        }
    }
    presentation.setValueForKeyPath(value, keyPath);
}

} // namespace kit
