#include "app/ui/foundation/ViewAnimations.h"

#include "platform/foundation/Time.h"
#include "platform/kit/View.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"

namespace app {

namespace {

void fade(kit::View& view, double delay, double from, double to)
{
    const auto& layer = view.layer();
    if (!layer)
        return;
    auto& animator = kit::MotionAnimator::shared();
    animator.removeAllAnimations(layer.get());
    auto animation = kit::MotionBasicAnimation::make(kit::MotionProperty::layerOpacity());
    animation->setFromValue(from);
    animation->setToValue(to);
    animation->beginTime = foundation::currentMediaTime() + delay;
    animation->duration = kFadeDuration;
    animator.add(layer, animation, "opacity");
}

} // namespace

void animateLayout(const std::shared_ptr<kit::View>& view, std::function<void()> completionHandler)
{
    std::weak_ptr<kit::View> weak = view;
    kit::AnimationContext::runAnimationGroup(
        [weak](kit::AnimationContext& context) {
            context.setAllowsImplicitAnimation(true);
            if (auto strong = weak.lock())
                strong->layoutSubtreeIfNeeded();
        },
        std::move(completionHandler));
}

void animateIn(kit::View& view, double delay)
{
    fade(view, delay, 0, 1);
}

void animateOut(kit::View& view, double delay)
{
    fade(view, delay, 1, 0);
}

} // namespace app
