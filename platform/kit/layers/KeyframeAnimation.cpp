#include "platform/kit/layers/KeyframeAnimation.h"

#include "platform/foundation/Log.h"
#include "platform/kit/layers/Layer.h"

#include <algorithm>

namespace kit {

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::make(std::string keyPath)
{
    return std::make_shared<KeyframeAnimation>(std::move(keyPath));
}

std::shared_ptr<Animation> KeyframeAnimation::copy() const
{
    return std::make_shared<KeyframeAnimation>(*this);
}

AnimationValue KeyframeAnimation::valueAt(double f) const
{
    std::size_t n = values.size();
    if (n == 0)
        return {};
    if (n == 1)
        return values.front();
    f = std::clamp(f, 0.0, 1.0);
    bool discrete = calculationMode == CalculationMode::discrete;
    // Key times that do not fit the values are ignored, as if none were given.
    std::size_t expected = discrete ? n + 1 : n;
    bool useKeyTimes = keyTimes.size() == expected || (discrete && keyTimes.size() == n);
    auto keyTime = [&](std::size_t i) -> double {
        if (useKeyTimes && i < keyTimes.size())
            return keyTimes[i];
        return discrete ? static_cast<double>(i) / static_cast<double>(n)
                        : static_cast<double>(i) / static_cast<double>(n - 1);
    };
    if (discrete) {
        std::size_t index = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (keyTime(i) <= f + 1e-9)
                index = i;
        }
        return values[index];
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double start = keyTime(i), end = keyTime(i + 1);
        if (f <= end || i + 2 == n) {
            double local = end > start ? (f - start) / (end - start) : 1;
            local = std::clamp(local, 0.0, 1.0);
            if (i < timingFunctions.size())
                local = timingFunctions[i].value(local);
            return interpolate(values[i], values[i + 1], local);
        }
    }
    return values.back();
}

void KeyframeAnimation::apply(Layer& presentation, const State& state, foundation::TimeInterval) const
{
    double fraction = timingFunction ? timingFunction->value(state.fraction) : state.fraction;
    AnimationValue value = valueAt(fraction);
    if (hasValue(value))
        write(presentation, value);
}

} // namespace kit
