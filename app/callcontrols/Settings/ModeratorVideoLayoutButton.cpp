/*
 * Stacks three full-size looks in one button and shows them by hiding, revealing and fading, with
 * no rebuilding. `customize` builds the looks and then registers callbacks that copy icons and
 * titles into them and react to `hover` and `down`. The normal and hover looks follow the state at
 * once, while the pressed look on top has its own path: shown on a press, held by a timer after
 * the release, then faded. The updater's and the timer's callbacks hold the button weakly.
 */
#include "app/callcontrols/Settings/ModeratorVideoLayoutButton.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// A zero-sized image stands in for an icon until one is connected, so the image views get an
// object and not null.
std::shared_ptr<kit::Image> emptyImage()
{
    return std::make_shared<kit::Image>(kit::Size{0, 0});
}

} // namespace

ModeratorVideoLayoutButton::ModeratorVideoLayoutButton(Construction construction, const kit::Rect& frame)
    : SimpleButton(construction, frame)
    , buttonIcon(std::make_shared<talvo::ConnectableProperty<ButtonStateSet<std::shared_ptr<kit::Image>>>>(
          ButtonStateSet<std::shared_ptr<kit::Image>>::all(emptyImage())))
{
}

ModeratorVideoLayoutButton::~ModeratorVideoLayoutButton()
{
    // There is a timer only after a release, so a button that was never pressed has none to
    // cancel.
    if (_buttonPressedFadeDelayTimer)
        _buttonPressedFadeDelayTimer->cancel();
}

// Builds one look, adds it above the existing subviews and returns its parts. It calls
// `shared_from_this()`, so the button must already be owned by a shared pointer, which rules out
// calling it from the constructor.
ModeratorVideoLayoutButton::Look ModeratorVideoLayoutButton::makeLook(const kit::Color& plate,
                                                                      const kit::Color& title)
{
    Look look;
    look.view = std::make_shared<kit::View>();
    look.view->setWantsLayer(true);
    look.view->layer()->setBackgroundColor(plate);
    look.image = std::make_shared<kit::ImageView>();
    look.image->setWantsLayer(true);
    look.label = std::make_shared<kit::TextField>(kit::Rect::zero());
    look.label->setTranslatesAutoresizingMaskIntoConstraints(false);
    look.label->setEditable(false);
    look.label->setBordered(false);
    look.label->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    look.label->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    look.label->setDrawsBackground(false);
    look.label->setTextColor(title);

    look.view->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(look.view);
    fillTo(look.view, shared_from_this());
    auto content = std::make_shared<kit::View>(kit::Rect::zero());
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    look.view->addSubview(content);
    look.image->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(look.image);
    content->addSubview(look.label);
    // Strong hugging keeps the content box tight around the icon and the title, so spare width is
    // left after the title and does not stretch it.
    content->setContentHuggingPriority(kit::LayoutPriority(1000), kit::LayoutOrientation::horizontal);
    content->setContentHuggingPriority(kit::LayoutPriority(1000), kit::LayoutOrientation::vertical);
    look.label->setContentHuggingPriority(kit::LayoutPriority(1000), kit::LayoutOrientation::horizontal);
    // The icon starts 20 from the plate's edge and is 20 wide, and a gap of 10 follows, so the
    // title starts at 50. The icon also sets the content's height: in a button 40 high, centring
    // leaves 10 above and below. The trailing edge is only an upper limit, so a short title ends
    // early and a long one is cut at its tail.
    kit::LayoutConstraint::activate({
        content->leadingAnchor().constraint(look.view->leadingAnchor(), 20),
        content->trailingAnchor().constraintLessThanOrEqual(look.view->trailingAnchor()),
        content->topAnchor().constraintGreaterThanOrEqual(look.view->topAnchor()),
        content->bottomAnchor().constraintLessThanOrEqual(look.view->bottomAnchor()),
        content->centerYAnchor().constraint(look.view->centerYAnchor()),
        look.image->leadingAnchor().constraint(content->leadingAnchor()),
        look.image->widthAnchor().constraint(20),
        look.image->heightAnchor().constraint(20),
        look.image->topAnchor().constraint(content->topAnchor()),
        look.image->bottomAnchor().constraint(content->bottomAnchor()),
        look.label->leadingAnchor().constraint(look.image->trailingAnchor(), 10),
        look.label->trailingAnchor().constraint(content->trailingAnchor()),
        look.label->centerYAnchor().constraint(look.image->centerYAnchor()),
    });
    return look;
}

void ModeratorVideoLayoutButton::customize()
{
    // The order of these calls is the stacking order. The pressed look has to come last to cover
    // the other two during its hold and fade.
    auto normalLook = makeLook(Colors::martinGrey(), Colors::darkKnight());
    auto hoverLook = makeLook(Colors::martinGreyHover(), Colors::darkKnight());
    auto pressedLook = makeLook(Colors::peppermint(), kit::Color::white());
    // Hidden until the first press. After that it stays unhidden, and its opacity alone decides
    // whether it is seen.
    pressedLook.view->setHidden(true);
    _normalView = normalLook.view;
    _normalImageView = normalLook.image;
    _normalLabel = normalLook.label;
    _hoverView = hoverLook.view;
    _hoverImageView = hoverLook.image;
    _hoverLabel = hoverLook.label;
    _pressedView = pressedLook.view;
    _pressedImageView = pressedLook.image;
    _pressedLabel = pressedLook.label;
    cornerRadius = CornerRadius::manual(3);
    setWantsLayer(true);
    // The plates fill the whole button, so the layer clips them to the rounded corners.
    if (const auto& layer = this->layer())
        layer->setMasksToBounds(true);

    // The callbacks are held by `_updater`, a member of this button. A strong pointer in them
    // would make the button own itself and never be released.
    std::weak_ptr<ModeratorVideoLayoutButton> weakSelf =
        std::static_pointer_cast<ModeratorVideoLayoutButton>(shared_from_this());
    // Turns a member function into a callback that does nothing once the button is gone.
    auto call = [weakSelf](void (ModeratorVideoLayoutButton::*method)()) {
        return [weakSelf, method] {
            if (auto self = weakSelf.lock())
                ((*self).*method)();
        };
    };
    _updater.keepUpToDate({buttonIcon},
                          call(&ModeratorVideoLayoutButton::updateIconForAllModeratorVideoButtonViews));
    _updater.keepUpToDate({buttonText},
                          call(&ModeratorVideoLayoutButton::updateTextForAllModeratorVideoButtonViews));
    _updater.keepUpToDate({hover(), down()},
                          call(&ModeratorVideoLayoutButton::updateModeratorVideoButtonViews));
    // The updater runs a callback once on registration as well as on changes. With `down` false,
    // that first run would be taken for a release and start the hold timer, so `first` swallows
    // it.
    _updater.keepUpToDate(
        {down()}, [pressedUpdate = call(&ModeratorVideoLayoutButton::updateModeratorPressedVideoButtonView),
                   first = true]() mutable {
            // Only real changes of `down` touch the pressed look.
            if (std::exchange(first, false))
                return;
            pressedUpdate();
        });
}

void ModeratorVideoLayoutButton::updateIconForAllModeratorVideoButtonViews()
{
    const auto& icons = buttonIcon->value();
    _normalImageView->setImage(icons.normal);
    _hoverImageView->setImage(icons.hover);
    _pressedImageView->setImage(icons.down);
}

void ModeratorVideoLayoutButton::updateTextForAllModeratorVideoButtonViews()
{
    const auto& titles = buttonText->value();
    _normalLabel->setStringValue(titles.normal);
    _hoverLabel->setStringValue(titles.hover);
    _pressedLabel->setStringValue(titles.down);
}

// A press hides both looks, hover without a press shows the hover look, and neither shows the
// normal one. On release the fitting look is back at once beneath the still opaque pressed look,
// so the fade uncovers it.
void ModeratorVideoLayoutButton::updateModeratorVideoButtonViews()
{
    const bool isDown = down()->value();
    const bool isHover = hover()->value();
    _normalView->setHidden(isDown || isHover);
    _hoverView->setHidden(isDown || !isHover);
}

void ModeratorVideoLayoutButton::updateModeratorPressedVideoButtonView()
{
    // Any change of `down` calls off a pending fade: a press held after a release keeps its look, and
    // a release waits its full 2 s again.
    if (_buttonPressedFadeDelayTimer)
        _buttonPressedFadeDelayTimer->cancel();
    _buttonPressedFadeDelayTimer.reset();
    if (down()->value()) {
        const auto& layer = _pressedView->layer();
        // A press may arrive during or after a fade. The running animation has to go and the
        // opacity, left at 0 by the fade, has to return to 1, or the look would stay invisible
        // even when unhidden.
        layer->removeAllAnimations();
        layer->setOpacity(1);
        _pressedView->setHidden(false);
        return;
    }
    std::weak_ptr<ModeratorVideoLayoutButton> weakSelf =
        std::static_pointer_cast<ModeratorVideoLayoutButton>(shared_from_this());
    // A release at 0 s fades from 2 s to 2.5 s. If a new press comes at 1 s and its release at 1.5
    // s, the first timer is dropped and the fade runs from 3.5 s to 4 s.
    _buttonPressedFadeDelayTimer = basecore::CancellableTimer::runAfter(
        kPressedHoldSeconds, foundation::DispatchQueue::main(), [weakSelf] {
            if (auto self = weakSelf.lock())
                self->fadePressedView();
        });
}

void ModeratorVideoLayoutButton::fadePressedView()
{
    const auto& layer = _pressedView->layer();
    layer->removeAllAnimations();
    layer->setOpacity(1);
    // The animation covers the layer's own opacity only while it runs. The layer itself is set to
    // 0 below, otherwise the look would jump back to full strength when the animation ends.
    auto fade = kit::BasicAnimation::make("opacity");
    fade->fromValue = 1.0;
    fade->toValue = 0.0;
    fade->duration = kPressedFadeSeconds;
    layer->add(fade, "fadeAnimation");
    // The look stays in place, invisible, until the next press.
    layer->setOpacity(0);
}

double ModeratorVideoLayoutButton::pressedOpacity() const
{
    // Before the first press the look is hidden while its layer may still be opaque, so hidden
    // counts as 0. Otherwise this reads the layer's own value, which is set to 0 as the fade
    // begins.
    if (_pressedView->isHidden())
        return 0;
    return _pressedView->layer()->opacity();
}

std::string ModeratorVideoLayoutButton::accessibilityTitle() const
{
    // The normal title is used in all states, so the spoken name does not change during a press or
    // hover. It is empty until a text is connected.
    return buttonText->value().normal;
}

} // namespace app
