#include "platform/kit/layers/AnimationGroup.h"

namespace kit {

std::shared_ptr<AnimationGroup> AnimationGroup::make()
{
    return std::make_shared<AnimationGroup>();
}

std::shared_ptr<Animation> AnimationGroup::copy() const
{
    auto group = std::make_shared<AnimationGroup>(*this);
    for (auto& child : group->animations) {
        if (child)
            child = child->copy();
    }
    return group;
}

void AnimationGroup::apply(Layer& presentation, const State& state, foundation::TimeInterval duration) const
{
    for (const auto& child : animations) {
        if (!child)
            continue;
        if (auto childState = child->stateAt(state.cycleTime, duration, true))
            child->apply(presentation, *childState, child->effectiveDuration(duration));
    }
}

} // namespace kit
