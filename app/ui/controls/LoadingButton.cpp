/*
 * Stacks a background pill, the wrapped SimpleButton and a LoadingAnimation, and moves between
 * them as `loadingState` changes. Each distinct state goes through `onLoadingStateChange` to
 * `updateLoadingState`. Loading shrinks the pill first and starts the spinner from the completion
 * of the width animation; a result goes straight to the spinner; `notLoading` undoes the shrink.
 * `_widthConstraint` drives the pill's width and is active only from `showShrinkingBackground` to
 * `hideShrinkingBackground`.
 */
#include "app/ui/controls/LoadingButton.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/controls/LoadingStateSupport.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

namespace {

std::shared_ptr<kit::MotionBasicAnimation> halfSecond(const kit::MotionProperty& property)
{
    auto animation = kit::MotionBasicAnimation::make(property);
    animation->duration = LoadingButton::kShrinkDuration;
    return animation;
}

} // namespace

std::shared_ptr<LoadingButton> LoadingButton::create(const kit::Rect& frame)
{
    auto control = std::make_shared<LoadingButton>(Token{}, frame);
    // Cannot move into the constructor: the state subscription takes `weak_from_this()`, which is
    // empty until `make_shared` has returned.
    control->internalCustomize();
    return control;
}

std::shared_ptr<LoadingButton> LoadingButton::create(const kit::Coder& coder)
{
    auto control = std::make_shared<LoadingButton>(Token{}, coder.frame);
    applyCoder(*control, coder);
    control->internalCustomize();
    return control;
}

LoadingButton::LoadingButton(Token, const kit::Rect& frame)
    : kit::View(frame)
{
}

LoadingButton::~LoadingButton() = default;

void LoadingButton::internalCustomize()
{
    setWantsLayer(true);
    setUpViews();
    // Must come after `setUpViews`: the current state is applied at once, so the initial
    // `notLoading` already runs `stopLoading`, which uses the spinner, the pill and
    // `_widthConstraint`. That first pass is also what hides the spinner at creation.
    followDistinctState<LoadingButton, LoadingButtonState>(
        *this, *loadingState, _lifetime,
        [](LoadingButton& self, LoadingButtonState state) { self.onLoadingStateChange(state); });
    _updater.keepUpToDate({loadingSpinnerStrokerColor},
                          [this] { _animation->animationStrokeColor = loadingSpinnerStrokerColor->value(); });
}

void LoadingButton::setUpViews()
{
    _shrinkingBackground = std::make_shared<kit::View>();
    _shrinkingBackground->setTranslatesAutoresizingMaskIntoConstraints(false);
    _shrinkingBackground->setWantsLayer(true);
    _shrinkingBackground->setAlphaValue(0);
    addSubview(_shrinkingBackground);
    // At 750 this width yields to `_widthConstraint` while a shrink has that one active. If both
    // were required, they would contradict each other as soon as the pill became narrower than the
    // control.
    auto fullWidth = _shrinkingBackground->widthAnchor().constraint(widthAnchor());
    fullWidth->setPriority(kit::LayoutPriority(750));
    kit::LayoutConstraint::activate({
        _shrinkingBackground->centerXAnchor().constraint(centerXAnchor()),
        _shrinkingBackground->centerYAnchor().constraint(centerYAnchor()),
        _shrinkingBackground->heightAnchor().constraint(heightAnchor()),
        fullWidth,
    });
    // Created but not activated, so the pill keeps the control's full width until a shrink begins.
    _widthConstraint = _shrinkingBackground->widthAnchor().constraint(0);

    _button = SimpleButton::create();
    addFillingSubview(*this, _button);

    _animation = LoadingAnimation::create();
    _animation->setTranslatesAutoresizingMaskIntoConstraints(false);
    _animation->setWantsLayer(true);
    addSubview(_animation);
    _animationState = talvo::passThrough(_animation->state());
    // The spinner's width follows its own height: in a control of 200 by 40 it is a centred 40 by
    // 40 square, the size of the circle the pill shrinks to.
    kit::LayoutConstraint::activate({
        _animation->centerXAnchor().constraint(centerXAnchor()),
        _animation->centerYAnchor().constraint(centerYAnchor()),
        _animation->heightAnchor().constraint(heightAnchor()),
        _animation->widthAnchor().constraint(_animation->heightAnchor()),
    });
}

// Only `notLoading` hides the spinner here. After a result it stays visible, because it carries
// the success or failure mark.
void LoadingButton::onLoadingStateChange(LoadingButtonState state)
{
    updateLoadingState();
    if (state == LoadingButtonState::notLoading) {
        _animation->setHidden(true);
        _button->setHidden(false);
    }
}

void LoadingButton::updateLoadingState()
{
    switch (loadingState->value()) {
    case LoadingButtonState::loading:
        startLoading();
        break;
    case LoadingButtonState::loadedSuccess:
        stopLoadingWithResult(true);
        break;
    case LoadingButtonState::loadedFailure:
        stopLoadingWithResult(false);
        break;
    case LoadingButtonState::notLoading:
        stopLoading();
        break;
    }
}

void LoadingButton::startLoading()
{
    shrink([weak = weak_from_this()] {
        auto self = std::static_pointer_cast<LoadingButton>(weak.lock());
        // The state can change during the half second of the shrink. Checking it again keeps a
        // late completion from showing a spinner over a button that is already back, or after a
        // result has been set.
        if (!self || self->loadingState->value() != LoadingButtonState::loading)
            return;
        self->_animation->setHidden(false);
        self->_animation->start();
    });
}

// Also runs when nothing was loading, as at creation, so both calls must tolerate a control that
// never shrank.
void LoadingButton::stopLoading()
{
    _animation->stop();
    unshrink();
}

// Leaves the pill and the hidden button as they are; the button returns only with `notLoading`.
void LoadingButton::stopLoadingWithResult(bool success)
{
    _animation->stopWithResult(success);
}

void LoadingButton::showShrinkingBackground()
{
    _button->setHidden(true);
    _widthConstraint->setActive(true);
    // Starts the pill at the control's present width, so that activating the constraint causes no
    // visible jump before the animation takes over.
    _widthConstraint->setConstant(bounds().width());
    layer()->setBackgroundColor(kit::Color::clear());
    // Half the height gives round ends, and a full circle once the width has come down to the
    // height: 40 points high means a radius of 20.
    _shrinkingBackground->layer()->setCornerRadius(_shrinkingBackground->bounds().height() / 2);
    _shrinkingBackground->setAlphaValue(1);
    _shrinkingBackground->layer()->setBorderWidth(1);
}

void LoadingButton::hideShrinkingBackground()
{
    _button->setHidden(false);
    _widthConstraint->setActive(false);
    _shrinkingBackground->setAlphaValue(0);
    _shrinkingBackground->layer()->setBorderWidth(0);
}

// Runs four animations of equal length side by side. In a control of 200 by 40 the width constant
// goes from 200 to 40 while the pill fades out. Only the width animation carries the completion,
// so the handler is called once per shrink rather than four times.
void LoadingButton::shrink(std::function<void()> completionHandler)
{
    showShrinkingBackground();

    auto width = halfSecond(kit::MotionProperty::constraintConstant());
    width->setFromValue(bounds().width());
    width->setToValue(bounds().height());
    width->completionBlock = [weak = weak_from_this(),
                              completionHandler = std::move(completionHandler)](bool) {
        // The animation may outlive the control, so the handler runs only while the control
        // exists. It runs whether or not the animation finished, which leaves the state check to
        // the handler.
        if (weak.lock())
            completionHandler();
    };

    auto fade = halfSecond(kit::MotionProperty::viewAlpha());
    fade->setFromValue(1.0);
    fade->setToValue(0.0);

    auto background = halfSecond(kit::MotionProperty::layerBackgroundColor());
    // The button's colour for its current state is optional; without one, no start value is set.
    if (const auto& colour = _button->valueFromButtonStateSet(_button->backgroundColor->value()))
        background->setFromValue(*colour);
    background->setToValue(kit::Color::clear());

    auto border = halfSecond(kit::MotionProperty::layerBorderColor());
    border->setToValue(kit::Color::white());

    auto& animator = kit::MotionAnimator::shared();
    animator.add(_widthConstraint, width, "shrink");
    animator.add(_shrinkingBackground, fade, "fade");
    animator.add(_shrinkingBackground->layer(), background, "backgroundColor");
    animator.add(_shrinkingBackground->layer(), border, "borderColor");
}

// The keys must match those used in `shrink`. An animation left running would go on changing the
// pill and its width after the button is back.
void LoadingButton::unshrink()
{
    hideShrinkingBackground();
    auto& animator = kit::MotionAnimator::shared();
    animator.removeAnimation(_widthConstraint.get(), "shrink");
    animator.removeAnimation(_shrinkingBackground.get(), "fade");
    animator.removeAnimation(_shrinkingBackground->layer().get(), "backgroundColor");
    animator.removeAnimation(_shrinkingBackground->layer().get(), "borderColor");
}

} // namespace app
