#include "app/ui/controls/WaveAnimation.h"

#include "app/ui/foundation/LayerAnchoring.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Time.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/TimingFunction.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <cmath>

namespace app {

namespace {

std::shared_ptr<kit::BasicAnimation> linear(const char* keyPath, double from, double to, double duration)
{
    auto animation = kit::BasicAnimation::make(keyPath);
    animation->fromValue = from;
    animation->toValue = to;
    animation->duration = duration;
    animation->timingFunction = kit::TimingFunction::linear();
    return animation;
}

} // namespace

std::shared_ptr<WaveAnimation> WaveAnimation::create(const kit::Rect& frame)
{
    auto wave = std::make_shared<WaveAnimation>(frame);
    wave->commonSetUp();
    return wave;
}

WaveAnimation::WaveAnimation(const kit::Rect& frame)
    : kit::View(frame)
{
}

void WaveAnimation::commonSetUp()
{
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::clear());
    layer()->setOpacity(0);
    // Always square: the width decides the size.
    heightAnchor().constraint(widthAnchor())->setActive(true);
    buildRings();
}

void WaveAnimation::setNumberOfRings(int rings)
{
    if (rings < 0)
        foundation::fatalError("A wave cannot have a negative number of rings");
    _numberOfRings = rings;
    for (const auto& subview : std::vector<std::shared_ptr<kit::View>>(subviews()))
        subview->removeFromSuperview();
    buildRings();
}

void WaveAnimation::buildRings()
{
    const int n = _numberOfRings;
    if (n <= 0)
        return;
    const double width = frame().width();
    const double cutout = width * 0.5 / n;
    const double step = std::trunc(cutout);
    // Outermost first; each smaller disc lies over the larger ones, so the opacities compound.
    for (int i = 0; i < n; ++i) {
        auto ring = std::make_shared<kit::View>();
        ring->setWantsLayer(true);
        centerAnchorPoint(*ring->layer());
        ring->setTranslatesAutoresizingMaskIntoConstraints(false);
        ring->layer()->setBackgroundColor(ringColor);
        ring->layer()->setOpacity(static_cast<double>(i + 1) / n);
        ring->layer()->setCornerRadius((width - i * 2 * cutout) * 0.5);
        addSubview(ring);
        const double buffer = i * step;
        kit::LayoutConstraint::activate({
            ring->leadingAnchor().constraint(leadingAnchor(), buffer),
            trailingAnchor().constraint(ring->trailingAnchor(), buffer),
            ring->topAnchor().constraint(topAnchor(), buffer),
            bottomAnchor().constraint(ring->bottomAnchor(), buffer),
        });
    }
}

void WaveAnimation::updateLayer()
{
    if (layer())
        centerAnchorPoint(*layer());
}

void WaveAnimation::animate(bool run)
{
    if (!run && !_animationIsCurrentlyRunning)
        return;
    _needToRunAnimation = run;
    if (_animationIsCurrentlyRunning)
        return;
    _animationIsCurrentlyRunning = true;
    fireAnimation();
}

void WaveAnimation::fireAnimation()
{
    auto target = layer();
    centerAnchorPoint(*target);
    // The fade-in holds full opacity until the fade-out, added later, takes over.
    auto fadeIn = linear("opacity", 0, 1, kFadeInDuration);
    fadeIn->fillMode = kit::FillMode::forwards;
    fadeIn->isRemovedOnCompletion = false;
    target->add(fadeIn, "fadeIn");
    target->add(linear("transform.scale", 0.1, 1, kScaleDuration), "scale");
    auto fadeOut = linear("opacity", 1, 0, kFadeOutDuration);
    fadeOut->beginTime = foundation::currentMediaTime() + kFadeOutBegin;
    fadeOut->delegate = std::make_shared<kit::WeakAnimationDelegate<WaveAnimation>>(
        std::static_pointer_cast<WaveAnimation>(shared_from_this()));
    target->add(fadeOut, "fadeOut");
}

void WaveAnimation::animationDidStop(kit::Animation&, bool)
{
    layer()->removeAllAnimations();
    layer()->setOpacity(0);
    if (_needToRunAnimation)
        fireAnimation();
    else
        _animationIsCurrentlyRunning = false;
}

} // namespace app
