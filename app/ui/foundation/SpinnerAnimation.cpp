#include "app/ui/foundation/SpinnerAnimation.h"

#include "app/ui/foundation/LayerAnchoring.h"
#include "app/ui/foundation/SpinnerShapeLayer.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Weak.h"
#include "platform/kit/AffineTransform.h"
#include "platform/kit/layers/AnimationGroup.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/TimingFunction.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/layout/VisualFormat.h"

#include <numbers>

namespace app {

namespace {

constexpr double kRotationTarget = -6.28319;

} // namespace

SpinnerAnimation::SpinnerAnimation(const kit::Rect& frame)
    : View(frame)
{
    setUp();
}

SpinnerAnimation::SpinnerAnimation(const kit::Coder& coder)
    : View(coder)
{
    setUp();
}

SpinnerAnimation::~SpinnerAnimation() = default;

void SpinnerAnimation::setUp()
{
    _strokeStart = kit::BasicAnimation::make("strokeStart");
    _strokeEnd = kit::BasicAnimation::make("strokeEnd");
    _rotation = kit::BasicAnimation::make("transform.rotation");
    _strokeAnimationGroup = kit::AnimationGroup::make();
    _rotatedContainer = std::make_shared<kit::View>();
    setWantsLayer(true);
}

void SpinnerAnimation::updateLayer()
{
    if (_updateLayerOnce)
        return;
    _updateLayerOnce = true;
    if (layer())
        centerAnchorPoint(*layer());

    _rotatedContainer->setTranslatesAutoresizingMaskIntoConstraints(false);
    _rotatedContainer->setWantsLayer(true);
    addSubview(_rotatedContainer);
    const kit::VisualFormatViews views{{"rotatedContainer", _rotatedContainer}};
    addConstraints(kit::constraintsWithVisualFormat("H:|[rotatedContainer]|", {}, views));
    addConstraints(kit::constraintsWithVisualFormat("V:|[rotatedContainer]|", {}, views));
    layoutSubtreeIfNeeded();

    foundation::DispatchQueue::main().asyncAfter(
        kContainerTurnDelay,
        foundation::weakCapture(
            std::static_pointer_cast<SpinnerAnimation>(shared_from_this()), [](SpinnerAnimation& self) {
                const auto& containerLayer = self._rotatedContainer->layer();
                if (!containerLayer)
                    return;
                centerAnchorPoint(*containerLayer);
                containerLayer->setTransform(kit::AffineTransform::rotation(3 * std::numbers::pi / 4));
            }));

    if (const auto& containerLayer = _rotatedContainer->layer())
        containerLayer->addSublayer(SpinnerShapeLayer::makeTracer(width, height, tracerColor, strokeWidth));
}

void SpinnerAnimation::start()
{
    if (_animatingStroke || _pendingStart != 0)
        return;
    const std::uint64_t ticket = ++_lastTicket;
    _pendingStart = ticket;
    foundation::DispatchQueue::main().asyncAfter(
        kStartDelay, foundation::weakCapture(std::static_pointer_cast<SpinnerAnimation>(shared_from_this()),
                                             [ticket](SpinnerAnimation& self) {
                                                 if (self._pendingStart != ticket)
                                                     return; // stopped, or superseded, meanwhile
                                                 self._pendingStart = 0;
                                                 if (!self._animatingStroke)
                                                     self.beginCycle();
                                             }));
}

void SpinnerAnimation::beginCycle()
{
    // A spinner started before its first paint has no container yet: build it now, so that the arc has a
    // layer to join (building happens once, whoever asks first).
    updateLayer();
    _rotation->fromValue = 0.0;
    _rotation->toValue = kRotationTarget;
    _rotation->duration = 2;
    _rotation->timingFunction = kit::TimingFunction::easeInEaseOut();
    _rotation->isRemovedOnCompletion = false;
    _rotation->fillMode = kit::FillMode::forwards;

    _strokeStart->toValue = 0.0;
    _strokeEnd->toValue = 0.75;
    _strokeAnimationGroup->animations = {_strokeStart, _strokeEnd};
    _strokeAnimationGroup->duration = 1;
    _strokeAnimationGroup->isRemovedOnCompletion = false;
    _strokeAnimationGroup->fillMode = kit::FillMode::forwards;
    _strokeAnimationGroup->delegate = std::make_shared<kit::WeakAnimationDelegate<SpinnerAnimation>>(
        std::static_pointer_cast<SpinnerAnimation>(shared_from_this()));
    _strokeAnimationGroup->timingFunction = kit::TimingFunction::easeInEaseOut();

    _animatingStroke = SpinnerShapeLayer::makeStroke(width, height, strokeColor, strokeWidth);
    if (const auto& containerLayer = _rotatedContainer->layer())
        containerLayer->addSublayer(_animatingStroke);
    _animatingStroke->add(_strokeAnimationGroup, "animateStroke");
    _animatingStroke->add(_rotation, "rotation");
}

void SpinnerAnimation::animationDidStop(kit::Animation& animation, bool /*finished*/)
{
    if (!_animatingStroke || !superview())
        return;
    // The stop of an arc removed earlier arrives a turn later; only the running arc's group advances.
    if (animation.delegate != _strokeAnimationGroup->delegate)
        return;
    const auto target = kit::numberValue(_strokeEnd->toValue);
    if (target && *target == 0) {
        stop();
        beginCycle();
        return;
    }
    _animatingStroke->setStrokeStart(0);
    _animatingStroke->setStrokeEnd(0.75);
    _strokeEnd->toValue = 0.0;
    _animatingStroke->removeAnimation("animateStroke");
    _strokeAnimationGroup->animations = {_strokeEnd};
    _animatingStroke->add(_strokeAnimationGroup, "animateStroke");
}

void SpinnerAnimation::stop()
{
    _pendingStart = 0;
    if (!_animatingStroke)
        return;
    _animatingStroke->removeAllAnimations();
    _animatingStroke->removeFromSuperlayer();
    _strokeAnimationGroup->animations.clear();
    _animatingStroke.reset();
}

} // namespace app
