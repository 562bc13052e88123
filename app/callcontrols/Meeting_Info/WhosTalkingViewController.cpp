/*
 * Lays out the talker badge and keeps its text, camera icon and opacity in step with a view model
 * made from the meeting container. `loadView` creates the views and the two icon constraints that
 * the update methods change later, so it has to run before `containerSetAndViewDidLoad`. Changes
 * of the visibility, the text and the video state arrive separately, and each leads to its own
 * update method. Text and icon are left alone while the badge is hidden, so `updateVisibility`
 * refreshes both whenever it runs.
 */
#include "app/callcontrols/Meeting_Info/WhosTalkingViewController.h"

#include "app/callcontrols/Meeting_Info/WhosTalkingViewModel.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/ViewAnimator.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"
#include "platform/kit/views/ImageView.h"

namespace app {

WhosTalkingViewController::WhosTalkingViewController() = default;
WhosTalkingViewController::~WhosTalkingViewController() = default;

void WhosTalkingViewController::loadView()
{
    static const bool reflected = foundation::reflectClass(
        "WhosTalkingViewController", foundation::StoredProperties<WhosTalkingViewController>().add(
                                         "model", &WhosTalkingViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {200, 28}});
    root->setAccessibilityIdentifier("Who's Talking Badge");
    _videoIcon = kit::ImageView::imageView(kit::Image::named("whos_talking_video"));
    _textField = kit::TextField::labelWithString(std::string());
    _textField->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    _textField->setAccessibilityIdentifier("Who's Talking");
    // A low resistance lets the text field shrink and cut off a long name at the end, so that the
    // badge can keep to its maximum width.
    _textField->setContentCompressionResistancePriority(kit::LayoutPriority(250),
                                                        kit::LayoutOrientation::horizontal);
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_videoIcon, _textField}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // These two are kept in members because hiding the icon means setting both to 0; the spacing
    // to the text is fixed.
    _videoIconLeadingConstraint = _videoIcon->leadingAnchor().constraint(root->leadingAnchor(), kIconLeading);
    _videoIconWidthConstraint = _videoIcon->widthAnchor().constraint(kIconWidth);
    // With the icon shown, 14 + 16 + 6 = 36 points precede the text and 12 follow it, so a badge
    // of 288 points leaves 240 for the text.
    kit::LayoutConstraint::activate({
        _videoIconLeadingConstraint,
        _videoIconWidthConstraint,
        _videoIcon->heightAnchor().constraint(16),
        _videoIcon->centerYAnchor().constraint(root->centerYAnchor()),
        _textField->leadingAnchor().constraint(_videoIcon->trailingAnchor(), 6),
        _textField->trailingAnchor().constraint(root->trailingAnchor(), -12),
        _textField->centerYAnchor().constraint(root->centerYAnchor()),
        root->heightAnchor().constraint(28),
    });
    setView(root);
}

void WhosTalkingViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<WhosTalkingViewModel>(container());
    view()->setWantsLayer(true);
    if (const auto& layer = view()->layer()) {
        // A white level of 0 is black, here at half opacity.
        layer->setBackgroundColor(kit::Color::white(0, 0.5));
        layer->setCornerRadius(4);
    }
    _textField->setTextColor(kit::Color::white(1, 0.7));
    _textField->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    std::weak_ptr<WhosTalkingViewController> weakSelf =
        std::static_pointer_cast<WhosTalkingViewController>(shared_from_this());
    // Registers an update method for one property. The closure skips its first run, because the
    // starting state is set once by `updateVisibility(false)` below. `first` belongs to the
    // closure, hence `mutable`, so every registration skips its own first run.
    auto onChange = [this, weakSelf](auto property, void (WhosTalkingViewController::*update)()) {
        _updater.keepUpToDate({property}, [weakSelf, update, first = true]() mutable {
            if (std::exchange(first, false))
                return;
            if (auto self = weakSelf.lock())
                ((*self).*update)();
        });
    };
    // Written out separately because `updateVisibility` takes an argument: changes that arrive
    // here are animated.
    _updater.keepUpToDate({_model->talkingVisible()}, [weakSelf, first = true]() mutable {
        if (std::exchange(first, false))
            return;
        if (auto self = weakSelf.lock())
            self->updateVisibility(true);
    });
    onChange(_model->talkingText(), &WhosTalkingViewController::updateText);
    onChange(_model->isVideoOn(), &WhosTalkingViewController::updateVideoIcon);
    // Sets the starting state without a fade. It needs the model and the views, so it cannot move
    // above their creation.
    updateVisibility(false);
    kit::LayoutConstraint::activate({view()->widthAnchor().constraintLessThanOrEqual(kMaximumWidth)});
}

// Text and icon are updated before the opacity, so a badge that fades in already names the new
// talker. When the badge is being hidden, both calls return early and the old content fades out.
void WhosTalkingViewController::updateVisibility(bool animate)
{
    updateText();
    updateVideoIcon();
    const double alpha = _model->talkingVisible()->value() ? 1 : 0;
    if (animate)
        view()->animator().setAlphaValue(alpha);
    else
        view()->setAlphaValue(alpha);
}

void WhosTalkingViewController::updateText()
{
    // While hidden the badge keeps its last name, so it fades out with it.
    if (!_model->talkingVisible()->value())
        return;
    _textField->setStringValue(std::string());
    _textField->setStringValue(_model->talkingText()->value());
}

void WhosTalkingViewController::updateVideoIcon()
{
    if (!_model->talkingVisible()->value())
        return;
    // No value means that there is no talker whose video state is known; the icon then stays as it
    // was.
    const auto videoOn = _model->isVideoOn()->value();
    if (!videoOn)
        return;
    if (*videoOn) {
        _videoIconLeadingConstraint->setConstant(kIconLeading);
        _videoIconWidthConstraint->setConstant(kIconWidth);
    } else {
        // The icon is collapsed by its constraints rather than hidden, so the text moves left with
        // it: 0 + 0 + 6 puts the text 6 points from the edge instead of 36.
        _videoIconLeadingConstraint->setConstant(0);
        _videoIconWidthConstraint->setConstant(0);
        updateText();
    }
}

} // namespace app
