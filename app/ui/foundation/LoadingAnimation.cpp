#include "app/ui/foundation/LoadingAnimation.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Time.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/AnimationGroup.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"
#include "platform/kit/layers/ShapeLayer.h"
#include "platform/kit/layers/TimingFunction.h"
#include "platform/kit/views/ImageView.h"

#include <limits>
#include <numbers>

namespace app {

std::shared_ptr<LoadingAnimation> LoadingAnimation::create(const kit::Rect& frame)
{
    auto view = std::make_shared<LoadingAnimation>(Token{}, frame);
    view->setUp();
    return view;
}

std::shared_ptr<LoadingAnimation> LoadingAnimation::create(const kit::Coder& coder)
{
    auto view = std::make_shared<LoadingAnimation>(Token{}, coder);
    view->setUp();
    return view;
}

LoadingAnimation::LoadingAnimation(Token, const kit::Rect& frame)
    : View(frame)
{
}

LoadingAnimation::LoadingAnimation(Token, const kit::Coder& coder)
    : View(coder)
{
}

LoadingAnimation::~LoadingAnimation() = default;

void LoadingAnimation::setUp()
{
    _state =
        std::make_shared<talvo::StoredProperty<LoadingAnimationState>>(LoadingAnimationState::notAnimating);
    setWantsLayer(true);
    _resultImageView = std::make_shared<kit::ImageView>();
    _resultImageView->setAccessibilityLabel(
        foundation::localized("Loading animation", "accessibility label of the loading spinner"));
    _spinner = std::make_shared<kit::View>();
    const auto self = shared_from_this();
    for (const std::shared_ptr<kit::View>& view :
         {std::static_pointer_cast<kit::View>(_resultImageView), _spinner}) {
        addSubview(view);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        view->setWantsLayer(true);
        fillTo(view, self);
    }

    _strokeStart = kit::BasicAnimation::make("strokeStart");
    _strokeEnd = kit::BasicAnimation::make("strokeEnd");
    _strokeAnimationGroup = kit::AnimationGroup::make();
    _strokeAnimationGroup->animations = {_strokeStart, _strokeEnd};
    _strokeAnimationGroup->duration = kPhaseDuration;
    _strokeAnimationGroup->isRemovedOnCompletion = false;
    _strokeAnimationGroup->fillMode = kit::FillMode::forwards;
    _strokeAnimationGroup->timingFunction = kit::TimingFunction::linear();

    _rotation = kit::BasicAnimation::make("transform.rotation.z");
    _rotation->fromValue = 0.0;
    _rotation->toValue = -2 * std::numbers::pi;
    _rotation->duration = kPhaseDuration;
    _rotation->repeatCount = std::numeric_limits<float>::max();
    _rotation->isRemovedOnCompletion = false;
    _rotation->fillMode = kit::FillMode::forwards;
}

void LoadingAnimation::start()
{
    _state->setValue(LoadingAnimationState::animating);
    _rotatedAtLeastOnce = false;
    _shouldStopAnimatingSpinner = false;
    _pendingResult.reset();

    layoutSubtreeIfNeeded();
    _resultImageView->setAlphaValue(0);
    if (const auto& badgeLayer = _resultImageView->layer())
        badgeLayer->setCornerRadius(_resultImageView->bounds().size.height / 2);
    _spinner->setAlphaValue(1);

    // The previous run's circle goes with its animations, so that its late stop advances nothing.
    if (_strokeLayer) {
        _strokeLayer->removeAllAnimations();
        _strokeLayer->removeFromSuperlayer();
    }
    const kit::Rect box = _spinner->bounds();
    const kit::CGFloat diameter = box.size.height - 2;
    _strokeLayer = kit::ShapeLayer::make();
    _strokeLayer->setFrame({{0, 0}, {diameter, diameter}});
    _strokeLayer->setLineWidth(1);
    _strokeLayer->setStrokeStart(0);
    _strokeLayer->setStrokeEnd(1);
    _strokeLayer->setLineCap(kit::LineCap::round);
    _strokeLayer->setFillColor(kit::Color::clear());
    _strokeLayer->setStrokeColor(animationStrokeColor);
    _strokeLayer->setPath(
        kit::BezierPath::oval(
            {{(box.size.width - diameter) / 2, (box.size.height - diameter) / 2}, {diameter, diameter}})
            .cgPath());
    if (const auto& spinnerLayer = _spinner->layer())
        spinnerLayer->addSublayer(_strokeLayer);

    // A fresh delegate per run tells this run's stops from those of a circle replaced mid-phase.
    _strokeAnimationGroup->delegate = std::make_shared<kit::WeakAnimationDelegate<LoadingAnimation>>(
        std::static_pointer_cast<LoadingAnimation>(shared_from_this()));
    _strokeStart->toValue = 0.0;
    _strokeEnd->toValue = 0.0;
    _strokeLayer->add(_strokeAnimationGroup, "stroke");

    if (const auto& spinnerLayer = _spinner->layer()) {
        centerAnchorPoint(*spinnerLayer);
        spinnerLayer->add(_rotation, "rotation");
    }
}

void LoadingAnimation::animationDidStop(kit::Animation& animation, bool /*finished*/)
{
    if (!superview() || !_strokeLayer || animation.delegate != _strokeAnimationGroup->delegate)
        return;
    const auto target = kit::numberValue(_strokeEnd->toValue);
    if (target && *target == 0) {
        _strokeLayer->setStrokeStart(1);
        _strokeLayer->setStrokeEnd(1);
        _strokeEnd->toValue = 1.0;
    } else {
        _strokeLayer->setStrokeStart(0);
        _strokeLayer->setStrokeEnd(1);
        _strokeEnd->toValue = 0.0;
    }
    _strokeStart->toValue = 0.0;
    _strokeLayer->removeAllAnimations();

    if (_shouldStopAnimatingSpinner)
        showResult();
    else
        _strokeLayer->add(_strokeAnimationGroup, "stroke");

    if (!_rotatedAtLeastOnce) {
        _rotatedAtLeastOnce = true;
        _state->setValue(LoadingAnimationState::readyToStop);
    }
}

void LoadingAnimation::showResult()
{
    std::shared_ptr<kit::Image> image;
    std::optional<kit::Color> color;
    if (_pendingResult) {
        image = kit::Image::named(*_pendingResult ? "checkmark" : "textfield_x");
        color = *_pendingResult ? Colors::green() : Colors::orange();
    }
    _resultImageView->setImage(image);
    if (const auto& badgeLayer = _resultImageView->layer())
        badgeLayer->setBackgroundColor(color);

    auto& animator = kit::MotionAnimator::shared();
    auto hide = kit::MotionBasicAnimation::make(kit::MotionProperty::viewAlpha());
    hide->setToValue(0.0);
    hide->duration = 0.25;
    hide->timingFunction = kit::TimingFunction::easeOut();
    animator.add(_spinner, hide, "hideSpinnerContainer");

    const double begin = foundation::currentMediaTime() + kResultDelay;
    auto show = kit::MotionSpringAnimation::make(kit::MotionProperty::viewAlpha());
    show->setFromValue(0.0);
    show->setToValue(1.0);
    show->springBounciness = kBadgeSpringBounciness;
    show->springSpeed = kBadgeSpringSpeed;
    show->beginTime = begin;
    animator.add(std::static_pointer_cast<kit::View>(_resultImageView), show, "showResultsImageView");

    const auto& badgeLayer = _resultImageView->layer();
    if (!badgeLayer)
        return;
    auto grow = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
    grow->setFromValue(kit::Size{0.25, 0.25});
    grow->setToValue(kit::Size{1, 1});
    grow->springBounciness = kBadgeSpringBounciness;
    grow->springSpeed = kBadgeSpringSpeed;
    grow->beginTime = begin;
    std::weak_ptr<LoadingAnimation> weak = std::static_pointer_cast<LoadingAnimation>(shared_from_this());
    grow->completionBlock = [weak](bool /*finished*/) {
        auto self = weak.lock();
        if (!self)
            return;
        self->_state->setValue(LoadingAnimationState::notAnimating);
        auto& motion = kit::MotionAnimator::shared();
        motion.removeAnimation(self->_spinner.get(), "hideSpinnerContainer");
        motion.removeAnimation(static_cast<kit::View*>(self->_resultImageView.get()), "showResultsImageView");
        if (const auto& layer = self->_resultImageView->layer())
            motion.removeAnimation(layer.get(), "scaleResultsImageView");
    };
    centerAnchorPoint(*badgeLayer);
    animator.add(badgeLayer, grow, "scaleResultsImageView");
}

void LoadingAnimation::stop()
{
    _shouldStopAnimatingSpinner = true;
}

void LoadingAnimation::stopImmediately()
{
    _shouldStopAnimatingSpinner = true;
    _spinner->setAlphaValue(0);
}

void LoadingAnimation::stopWithResult(bool success)
{
    _pendingResult = success;
    _shouldStopAnimatingSpinner = true;
}

void LoadingAnimation::draw(const kit::Rect& dirtyRect)
{
    View::draw(dirtyRect);
    if (const auto& spinnerLayer = _spinner->layer())
        centerAnchorPoint(*spinnerLayer);
}

} // namespace app
