#include "platform/kit/layers/BasicAnimation.h"

#include "platform/kit/layers/Layer.h"

namespace kit {

std::shared_ptr<BasicAnimation> BasicAnimation::make(std::string keyPath)
{
    return std::make_shared<BasicAnimation>(std::move(keyPath));
}

std::shared_ptr<Animation> BasicAnimation::copy() const
{
    return std::make_shared<BasicAnimation>(*this);
}

double BasicAnimation::progress(const State& state) const
{
    return timingFunction ? timingFunction->value(state.fraction) : state.fraction;
}

std::pair<AnimationValue, AnimationValue> BasicAnimation::endpoints(const AnimationValue& beneath) const
{
    bool from = hasValue(fromValue), to = hasValue(toValue), by = hasValue(byValue);
    if (from && to)
        return {fromValue, toValue};
    if (from && by)
        return {fromValue, addValues(fromValue, byValue)};
    if (by && to) {
        AnimationValue start = interpolate(toValue, addValues(toValue, byValue), -1);
        return {start, toValue};
    }
    if (from)
        return {fromValue, beneath};
    if (to)
        return {beneath, toValue};
    if (by)
        return {beneath, addValues(beneath, byValue)};
    return {beneath, beneath};
}

void BasicAnimation::apply(Layer& presentation, const State& state, foundation::TimeInterval) const
{
    AnimationValue beneath;
    if (auto current = presentation.valueForKeyPath(keyPath))
        beneath = *current;
    auto [from, to] = endpoints(isAdditive ? AnimationValue{} : beneath);
    if (!hasValue(from) || !hasValue(to))
        return;
    double f = progress(state);
    // Contents animated from one image to another cross-fade rather than switch.
    auto fromContents = std::get_if<LayerContents>(&from);
    auto toContents = std::get_if<LayerContents>(&to);
    if (fromContents && toContents && keyPath == "contents" && *fromContents != *toContents && f < 1) {
        presentation.setContents(*toContents);
        presentation.setContentsCrossfade(*fromContents, f);
        return;
    }
    write(presentation, interpolate(from, to, f));
}

} // namespace kit
