#include "app/ui/foundation/RadiateAnimation.h"

#include "app/ui/foundation/LayerAnchoring.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"

namespace app {

RadiateAnimation::RadiateAnimation(const kit::Rect& frame)
    : View(frame)
{
    setWantsLayer(true);
}

RadiateAnimation::RadiateAnimation(const kit::Coder& coder)
    : View(coder)
{
    setWantsLayer(true);
}

void RadiateAnimation::draw(const kit::Rect& dirtyRect)
{
    if (const auto& backing = layer())
        backing->setCornerRadius(bounds().size.height / 2);
    View::draw(dirtyRect);
    if (const auto& backing = layer())
        centerAnchorPoint(*backing);
}

void RadiateAnimation::startAnimatingWithScale(double scaleX, double scaleY)
{
    const auto& backing = layer();
    if (!backing)
        return;
    auto& animator = kit::MotionAnimator::shared();
    animator.removeAllAnimations(backing.get());
    const std::tuple<const kit::MotionProperty*, double, double, const char*> pulse[] = {
        {&kit::MotionProperty::layerScaleX(), 1, scaleX, "scaleX"},
        {&kit::MotionProperty::layerScaleY(), 1, scaleY, "scaleY"},
        {&kit::MotionProperty::layerOpacity(), 1, 0, "fade"},
    };
    for (const auto& [property, from, to, key] : pulse) {
        auto animation = kit::MotionBasicAnimation::make(*property);
        animation->setFromValue(from);
        animation->setToValue(to);
        animation->duration = 1;
        animation->repeatForever = true;
        animator.add(backing, animation, key);
    }
}

void RadiateAnimation::stopAnimating()
{
    if (const auto& backing = layer())
        kit::MotionAnimator::shared().removeAllAnimations(backing.get());
}

} // namespace app
