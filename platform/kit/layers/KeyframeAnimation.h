#pragma once

#include "platform/kit/layers/Animation.h"

#include <vector>

namespace kit {

// Animates one key path through a list of values. `keyTimes` (fractions of the duration, rising
// from 0 to 1) say when each value is reached; without them the values are evenly spread. In linear
// mode (paced and cubic are drawn linear too) the value moves between neighbours, each segment
// paced by its own timing function when `timingFunctions` has one for it; in discrete mode each value
// holds until the next one's time, with n values taking n equal slots when there are no key times
// (45 images over 1.5 s show each for 1/30 s).
class KeyframeAnimation : public PropertyAnimation {
public:
    enum class CalculationMode { linear, discrete, paced, cubic, cubicPaced };

    static std::shared_ptr<KeyframeAnimation> make(std::string keyPath = {});
    std::shared_ptr<Animation> copy() const override;

    std::vector<AnimationValue> values;
    std::vector<double> keyTimes;
    std::vector<TimingFunction> timingFunctions;
    CalculationMode calculationMode = CalculationMode::linear;

    // The value shown at a fraction of the cycle (after the animation's own timing function).
    AnimationValue valueAt(double fraction) const;

    void apply(Layer& presentation, const State& state, foundation::TimeInterval duration) const override;

    explicit KeyframeAnimation(std::string keyPath)
        : PropertyAnimation(std::move(keyPath))
    {
    }
};

} // namespace kit
