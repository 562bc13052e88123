#pragma once

#include "platform/kit/layers/Animation.h"

#include <vector>

namespace kit {

// Runs several animations on one layer in the group's time: each child's begin time counts from the
// group's start, a child without a duration lasts the group's, and nothing of a child shows beyond
// the group's duration. The group's delegate (held strongly) hears of the group as a whole; the
// children's delegates are not called. A group with no animations still runs its time, so that its
// delegate hears when it ends.
class AnimationGroup : public Animation {
public:
    static std::shared_ptr<AnimationGroup> make();
    // Copies the children too.
    std::shared_ptr<Animation> copy() const override;

    std::vector<std::shared_ptr<Animation>> animations;

    void apply(Layer& presentation, const State& state, foundation::TimeInterval duration) const override;

    AnimationGroup() = default;
};

} // namespace kit
