#pragma once

#include "platform/kit/layers/Animation.h"

namespace kit {

// Animates one key path between two values. Which two, by the values given:
// from and to: from → to; from and by: from → from + by; by and to: to − by → to; from alone:
// from → the value beneath; to alone: the value beneath → to; by alone: the value beneath → it + by.
// "The value beneath" is the layer's model value with the animations added before this one applied,
// read at each frame: without a from value the animation starts where the layer is. Contents animated
// between two images cross-fade (see `Layer::contentsCrossfadeFrom`).
class BasicAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<BasicAnimation> make(std::string keyPath = {});
    std::shared_ptr<Animation> copy() const override;

    AnimationValue fromValue;
    AnimationValue toValue;
    AnimationValue byValue;

    void apply(Layer& presentation, const State& state, foundation::TimeInterval duration) const override;

    explicit BasicAnimation(std::string keyPath)
        : PropertyAnimation(std::move(keyPath))
    {
    }

protected:
    // The fraction of the change shown at `state`.
    virtual double progress(const State& state) const;
    // The two values to blend, given the value beneath.
    std::pair<AnimationValue, AnimationValue> endpoints(const AnimationValue& beneath) const;
};

} // namespace kit
