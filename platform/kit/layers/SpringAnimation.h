#pragma once

#include "platform/kit/layers/BasicAnimation.h"

namespace kit {

// A basic animation paced by a damped spring instead of a timing curve: a mass on a spring with the
// given stiffness and damping, released at the from value with `initialVelocity` (in whole changes
// per second, positive towards the to value). The value may overshoot the target. Without a
// duration it runs for `settlingDuration()`.
class SpringAnimation : public BasicAnimation {
public:
    static std::shared_ptr<SpringAnimation> make(std::string keyPath = {});
    std::shared_ptr<Animation> copy() const override;

    double mass = 1;
    double stiffness = 100;
    double damping = 10;
    double initialVelocity = 0;

    // The time after which the spring stays within a thousandth of the change of its rest.
    foundation::TimeInterval settlingDuration() const;
    // The fraction of the change reached after `time` seconds.
    double position(foundation::TimeInterval time) const;

    explicit SpringAnimation(std::string keyPath)
        : BasicAnimation(std::move(keyPath))
    {
    }

protected:
    double progress(const State& state) const override;
};

} // namespace kit
