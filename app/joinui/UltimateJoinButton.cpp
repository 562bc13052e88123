/*
 * Draws a join button from two green pill layers and keeps the outer one pulsing. `customize` sets
 * up the label, the hover subscription and, if the button already has a layer and a size, the
 * pills; otherwise `draw` makes them later. Each pulse is a pair of opacity animations, and the
 * end of the second starts the next pair through `animationDidStop`. The chain breaks when the
 * button is hidden or leaves its window, and the view callbacks start it again.
 */
#include "app/joinui/UltimateJoinButton.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/Time.h"
#include "platform/kit/AffineTransform.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/ShapeLayer.h"
#include "platform/kit/layers/TimingFunction.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

#include <cmath>

namespace app {

namespace {
constexpr kit::CGFloat kInset = 6;
constexpr kit::CGFloat kHoverScale = 1.1;
constexpr foundation::TimeInterval kFadeDuration = 0.7;
constexpr foundation::TimeInterval kFadeInDelay = 1.3;
constexpr const char* kFadeOutKey = "fadeOut";
constexpr const char* kFadeInKey = "fadeIn";
} // namespace

std::shared_ptr<UltimateJoinButton> UltimateJoinButton::create(const kit::Rect& frame)
{
    return SimpleButton::make<UltimateJoinButton>(frame);
}

UltimateJoinButton::UltimateJoinButton(Construction construction, const kit::Rect& frame)
    : SimpleButton(construction, frame)
{
}

void UltimateJoinButton::customize()
{
    // No background in any state, so the pills alone give the button its shape.
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    // With the default zero frame this returns without making any layers, and the `startAnimation`
    // below then does nothing either.
    setUpAnimation();

    _buttonText = kit::TextField::labelWithString(
        foundation::Text::uppercased(foundation::localized("Join meeting now", "ultimate join button")));
    _buttonText->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    _buttonText->setTextColor(kit::Color::white());
    _buttonText->setAlignment(kit::TextAlignment::center);
    _buttonText->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_buttonText);
    kit::LayoutConstraint::activate({_buttonText->centerXAnchor().constraint(centerXAnchor()),
                                     _buttonText->centerYAnchor().constraint(centerYAnchor())});
    setAccessibilityLabel(_buttonText->stringValue());

    // The subscription lives as long as the button's own lifetime, so a strong pointer in the
    // closure would keep the button alive through itself.
    std::weak_ptr<UltimateJoinButton> weakSelf =
        std::static_pointer_cast<UltimateJoinButton>(shared_from_this());
    hover()->onChange(lifetime(), [weakSelf] {
        if (auto self = weakSelf.lock())
            self->hoverChanged();
    });
    startAnimation();
}

void UltimateJoinButton::hoverChanged()
{
    if (!layer())
        return;
    // Scaling works around the anchor point, so it must be in the centre for even growth: a button
    // of 200 by 50 becomes 220 by 55, 10 wider on each side.
    centerAnchorPoint(*layer());
    // The layer transform is two-dimensional here: a uniform scale of x and y.
    layer()->setTransform(hover()->value() ? kit::AffineTransform::scale(kHoverScale, kHoverScale)
                                           : kit::AffineTransform::identity());
}

void UltimateJoinButton::draw(const kit::Rect& dirtyRect)
{
    SimpleButton::draw(dirtyRect);
    // Second chance for a button that had no layer or size in `customize`; once the pulse layer
    // exists, drawing leaves the animation alone.
    if (!_animationLayer) {
        setUpAnimation();
        startAnimation();
    }
}

void UltimateJoinButton::viewDidUnhide()
{
    SimpleButton::viewDidUnhide();
    startAnimation();
}

void UltimateJoinButton::viewDidMoveToWindow()
{
    SimpleButton::viewDidMoveToWindow();
    startAnimation();
}

void UltimateJoinButton::setUpAnimation()
{
    // The pills are made once and keep the size they get here.
    if (_animationLayer || !layer())
        return;
    // Bounds of 212 by 52 give an outer pill of 200 by 40 with radius 20, and an inner one of 188
    // by 28 at (6, 6) with radius 14.
    const kit::CGFloat width = std::trunc(layer()->bounds().width() - 12);
    const kit::CGFloat height = std::trunc(layer()->bounds().height() - 12);
    // Leaves the inner pill a positive size: bounds 24 wide give 12 here, and nothing would remain
    // between the insets.
    if (width <= 2 * kInset || height <= 2 * kInset)
        return;
    auto base = kit::ShapeLayer::make();
    base->setFrame(kit::Rect{{0, 0}, {width, height}});
    base->setFillColor(Colors::green());
    base->setStrokeColor(std::nullopt);
    base->setOpacity(1);
    const kit::CGFloat innerHeight = height - 2 * kInset;
    base->setPath(kit::Path::roundedRect(kit::Rect{{kInset, kInset}, {width - 2 * kInset, innerHeight}},
                                         innerHeight * 0.5, innerHeight * 0.5));
    layer()->addSublayer(base);
    auto pulse = kit::ShapeLayer::make();
    pulse->setFrame(kit::Rect{{0, 0}, {width, height}});
    pulse->setFillColor(Colors::green());
    pulse->setOpacity(1);
    pulse->setPath(kit::Path::roundedRect(kit::Rect{{0, 0}, {width, height}}, height * 0.5, height * 0.5));
    layer()->addSublayer(pulse);
    // Only the pulsing layer is remembered; the inner pill never changes again and is held by its
    // parent layer.
    _animationLayer = pulse;
}

void UltimateJoinButton::startAnimation()
{
    // Callers need not check visibility themselves; a cycle that ends while the button is hidden
    // or without a window simply starts no other.
    if (!window() || isHiddenOrHasHiddenAncestor() || !_animationLayer)
        return;
    // Clears a running cycle so that two chains never overlap. A fade-in removed this way reports
    // `finished` as false, and `animationDidStop` ignores it; restarting there too would cause a
    // loop.
    _animationLayer->removeAllAnimations();
    auto fadeOut = kit::BasicAnimation::make("opacity");
    fadeOut->fromValue = 1.0;
    fadeOut->toValue = 0.0;
    fadeOut->duration = kFadeDuration;
    fadeOut->isRemovedOnCompletion = true;
    fadeOut->timingFunction = kit::TimingFunction::named(kit::TimingFunction::Name::easeInEaseOut);
    _animationLayer->add(fadeOut, kFadeOutKey);

    auto fadeIn = kit::BasicAnimation::make("opacity");
    fadeIn->fromValue = 0.0;
    fadeIn->toValue = 1.0;
    // `beginTime` is an absolute time on the media clock, hence the current time plus the delay.
    fadeIn->beginTime = foundation::currentMediaTime() + kFadeInDelay;
    fadeIn->duration = kFadeDuration;
    fadeIn->isRemovedOnCompletion = true;
    fadeIn->timingFunction = kit::TimingFunction::named(kit::TimingFunction::Name::easeInEaseOut);
    // Only the fade-in has a delegate, as it ends last and so marks the end of the cycle. The
    // delegate is weak because an animation holds its delegate strongly.
    fadeIn->delegate = std::make_shared<kit::WeakAnimationDelegate<UltimateJoinButton>>(
        std::static_pointer_cast<UltimateJoinButton>(shared_from_this()));
    _animationLayer->add(fadeIn, kFadeInKey);
}

void UltimateJoinButton::animationDidStop(kit::Animation&, bool finished)
{
    if (finished)
        startAnimation();
}

} // namespace app
