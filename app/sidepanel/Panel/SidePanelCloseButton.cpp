/*
 * Sets up the side panel's close button, a bordered icon without text, and animates its
 * appearance. The entrance works on the button's layer, where a fade and a springy scale run
 * together after a delay.
 */
#include "app/sidepanel/Panel/SidePanelCloseButton.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Time.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"

namespace app {

std::shared_ptr<SidePanelCloseButton> SidePanelCloseButton::create(const kit::Rect& frame)
{
    return SimpleButton::make<SidePanelCloseButton>(frame);
}

void SidePanelCloseButton::customize()
{
    if (const auto& buttonLayer = layer()) {
        buttonLayer->setBorderColor(Colors::lightMutedGrey());
        buttonLayer->setBorderWidth(1);
    }
    // The button shows no text, so the accessibility label below is what names it to assistive
    // technology.
    text->connect(std::optional<std::string>());
    icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("side_panel_close")));
    setAccessibilityIdentifier("Close Side Panel");
    accessibilityLabel->connect(
        std::optional(foundation::localized("Close", "The side panel's close button")));
}

// Without a layer this returns before touching the alpha value. Animations still running are
// removed first, so that an earlier entrance cannot go on changing the opacity set here.
void SidePanelCloseButton::animateIn(double delay)
{
    const auto& buttonLayer = layer();
    if (!buttonLayer)
        return;
    auto& animator = kit::MotionAnimator::shared();
    animator.removeAllAnimations(buttonLayer.get());
    // The view shows from now on; its layer stays clear until the fade begins.
    buttonLayer->setOpacity(0);
    setAlphaValue(1);
    // Both animations share this absolute time, so they start together: a media time of 100 and a
    // delay of 0.5 give 100.5. The scale needs no starting value set beforehand, because the layer
    // is fully transparent until then.
    const double begin = foundation::currentMediaTime() + delay;
    auto opacity = kit::MotionBasicAnimation::make(kit::MotionProperty::layerOpacity());
    opacity->setFromValue(0.0);
    opacity->setToValue(1.0);
    opacity->beginTime = begin;
    animator.add(buttonLayer, opacity, "opacity");
    auto scale = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
    scale->setFromValue(kit::Size{0.8, 0.8});
    scale->setToValue(kit::Size{1, 1});
    scale->springSpeed = 20;
    scale->springBounciness = 20;
    scale->beginTime = begin;
    animator.add(buttonLayer, scale, "scale");
}

} // namespace app
