#include "app/ui/hints/FTUEButton.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/hints/FTUEButtonViewModel.h"
#include "app/ui/hints/FTUEDialogViewController.h"
#include "app/ui/hints/FTUEDialogViewModel.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Time.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/Path.h"
#include "platform/kit/layers/ShapeLayer.h"
#include "platform/kit/layers/TimingFunction.h"

namespace app {

namespace {

struct Pulse {
    static constexpr double scaleDuration = 1.0;
    static constexpr double fadeDelay = 0.2;
    static constexpr double fadeDuration = 0.8;
    static constexpr double recheckDelay = 0.4;
};

} // namespace

std::shared_ptr<FTUEButton> FTUEButton::create(const kit::Rect& frame)
{
    return make<FTUEButton>(frame);
}

void FTUEButton::customize()
{
    PopoverButton::customize();
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    text->connect(std::optional<std::string>(std::string()));
    iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::center));
    paddingX = 0;
    paddingY = 0;
    textLeadingPadding = 0;
    _ftueDialogViewController = FTUEDialogViewController::instantiate();
    popoverViewController->setValue(_ftueDialogViewController);
}

void FTUEButton::configure(const std::shared_ptr<FTUEButtonViewModel>& model)
{
    _modelLifetime.end();
    _model = model;
    if (model) {
        icon->connect(model->buttonImages());
        std::weak_ptr<FTUEButton> weakSelf = std::static_pointer_cast<FTUEButton>(shared_from_this());
        model->buttonVisible()->onChange(_modelLifetime, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->updateVisibility();
        });
        model->animate()->onChange(_modelLifetime, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->updateAnimation();
        });
        model->events.dialogButtonClicked.subscribe(_modelLifetime, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->closePopover();
        });
        // The content shows the texts of when it loads: a controller that has shown another model's
        // texts makes way for a new one.
        if (_ftueDialogViewController->isViewLoaded()) {
            _ftueDialogViewController = FTUEDialogViewController::instantiate();
            popoverViewController->setValue(_ftueDialogViewController);
        }
        _ftueDialogViewController->model = std::make_shared<FTUEDialogViewModel>(model);
        accessibilityLabel->connect(std::optional<std::string>(model->dialogTitle()->value()));
    }
    updateVisibility();
    updateAnimation();
}

void FTUEButton::updateVisibility()
{
    setHidden(!_model || !_model->buttonVisible()->value());
}

void FTUEButton::draw(const kit::Rect& dirtyRect)
{
    PopoverButton::draw(dirtyRect);
    if (!_animationLayer)
        updateAnimation();
}

void FTUEButton::popoverWillShow(kit::Popover& popover)
{
    PopoverButton::popoverWillShow(popover);
    if (_model)
        _model->popoverWillShow();
}

void FTUEButton::popoverDidClose(kit::Popover& popover)
{
    PopoverButton::popoverDidClose(popover);
    if (_model)
        _model->popoverDidClose();
}

void FTUEButton::viewDidMoveToWindow()
{
    PopoverButton::viewDidMoveToWindow();
    updateAnimation();
}

void FTUEButton::viewDidHide()
{
    PopoverButton::viewDidHide();
    updateAnimation();
}

void FTUEButton::viewDidUnhide()
{
    PopoverButton::viewDidUnhide();
    updateAnimation();
}

void FTUEButton::setUpAnimationLayerIfNecessary()
{
    if (_animationLayer)
        return;
    const auto& backing = layer();
    if (!backing)
        return;
    const kit::Rect ring({0, 0}, {kSize, kSize});
    auto shape = std::make_shared<kit::ShapeLayer>();
    shape->setFrame(ring);
    shape->setLineWidth(2);
    shape->setStrokeStart(0);
    shape->setStrokeEnd(1);
    shape->setLineCap(kit::LineCap::round);
    shape->setFillColor(std::nullopt);
    shape->setStrokeColor(Colors::orange());
    shape->setOpacity(0);
    shape->setPath(kit::Path::ellipse(ring));
    backing->addSublayer(shape);
    _animationLayer = shape;
}

void FTUEButton::updateAnimation()
{
    setUpAnimationLayerIfNecessary();
    if (_model && _model->animate()->value() && window() && !isHiddenOrHasHiddenAncestor())
        startAnimating();
    else
        stopAnimating();
}

void FTUEButton::startAnimating()
{
    if (!_animationLayer || _animating)
        return;
    _animating = true;
    _animationLayer->removeAllAnimations();
    const auto easing = kit::TimingFunction::easeInEaseOut();
    auto scaleX = kit::BasicAnimation::make("transform.scale.x");
    scaleX->fromValue = 1.0;
    scaleX->toValue = 2.0;
    scaleX->duration = Pulse::scaleDuration;
    scaleX->timingFunction = easing;
    scaleX->delegate = std::make_shared<kit::WeakAnimationDelegate<FTUEButton>>(
        std::static_pointer_cast<FTUEButton>(shared_from_this()));
    auto scaleY = kit::BasicAnimation::make("transform.scale.y");
    scaleY->fromValue = 1.0;
    scaleY->toValue = 2.0;
    scaleY->duration = Pulse::scaleDuration;
    scaleY->timingFunction = easing;
    auto fade = kit::BasicAnimation::make("opacity");
    fade->fromValue = 1.0;
    fade->toValue = 0.0;
    fade->beginTime = foundation::currentMediaTime() + Pulse::fadeDelay;
    fade->duration = Pulse::fadeDuration;
    fade->timingFunction = easing;
    _animationLayer->add(scaleX, "scaleX");
    _animationLayer->add(scaleY, "scaleY");
    _animationLayer->add(fade, "fade");
}

void FTUEButton::animationDidStop(kit::Animation& /*animation*/, bool finished)
{
    _animating = false;
    if (!finished)
        return;
    std::weak_ptr<FTUEButton> weakSelf = std::static_pointer_cast<FTUEButton>(shared_from_this());
    foundation::DispatchQueue::main().asyncAfter(Pulse::recheckDelay, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateAnimation();
    });
}

void FTUEButton::stopAnimating()
{
    _animating = false;
    if (!_animationLayer)
        return;
    _animationLayer->removeAllAnimations();
    _animationLayer->setOpacity(0);
}

std::shared_ptr<UnclickableFTUEButton> UnclickableFTUEButton::create(const kit::Rect& frame)
{
    return make<UnclickableFTUEButton>(frame);
}

void UnclickableFTUEButton::customize()
{
    FTUEButton::customize();
    icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("ftue_question_mark_unclicked")));
    setHidden(false);
    updateAnimation();
}

void UnclickableFTUEButton::mouseDown(const kit::Event& /*event*/) {}

void UnclickableFTUEButton::configure(const std::shared_ptr<FTUEButtonViewModel>& /*model*/) {}

void UnclickableFTUEButton::updateAnimation()
{
    setUpAnimationLayerIfNecessary();
    startAnimating();
}

} // namespace app
