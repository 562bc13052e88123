/*
 * Builds a row of four round buttons in code and ties them to a view model: state flows from the
 * model's properties into the buttons, and clicks flow back as calls on the model. loadView
 * creates the buttons and constraints, viewDidLoad then creates the model, and configureButtons
 * connects the two, so it can run only once both exist. The width and margin constraints of share
 * and leave stay reachable as members, because their constants change each time the model shows or
 * hides those buttons. The stored callbacks hold the controller weakly and do nothing once it is
 * gone.
 */
#include "app/dashboard/DashboardMuteControlViewController.h"

#include "app/dashboard/DashboardMuteControlViewModel.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/CallControlButton.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/Shadow.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

namespace {
// Equal to WidthOfMediaControlButtons, which is also the button height, so the buttons fill the
// row from top to bottom. Changing one of the two without the other leaves a gap or lets the
// buttons stick out.
constexpr kit::CGFloat kRowHeight = 40;
const std::vector<kit::LayoutAttribute> kTooltipAttributes{
    kit::LayoutAttribute::leading, kit::LayoutAttribute::trailing, kit::LayoutAttribute::top,
    kit::LayoutAttribute::bottom};
} // namespace

DashboardMuteControlViewController::DashboardMuteControlViewController() = default;
DashboardMuteControlViewController::~DashboardMuteControlViewController() = default;

// Lays the buttons out from left to right as one unbroken chain of horizontal constraints from the
// root's leading to its trailing edge. The root's width has no constraint of its own; it follows
// from the chain.
void DashboardMuteControlViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {224, kRowHeight}});
    videoButton = CallControlButton::create();
    audioButton = CallControlButton::create();
    shareButton = CallControlButton::create();
    leaveButton = CallControlButton::create();
    // Automatic constraints made from the frames would conflict with the explicit ones below, so
    // they are turned off. The radius is half of 40, which makes each 40 by 40 button a circle.
    for (const auto& button : {videoButton, audioButton, shareButton, leaveButton}) {
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        button->cornerRadius = CornerRadius::manual(WidthOfMediaControlButtons / 2);
        root->addSubview(button);
    }
    // Only share and leave keep their width constraints, since updateViewVisibility sets these to
    // 0 and back; the widths of video and audio never change.
    shareButtonWidthConstraint = shareButton->widthAnchor().constraint(WidthOfMediaControlButtons);
    leaveButtonWidthConstraint = leaveButton->widthAnchor().constraint(WidthOfMediaControlButtons);
    // Between share and leave a spacer of no width, so that each keeps a margin of its own on both sides.
    auto spacer = std::make_shared<kit::View>();
    spacer->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(spacer);
    // Share and leave each own a pair of margins that meet at the spacer's leading edge. With both
    // shown the gap between them is 8 + 8 = 16, as between video and audio. Collapsing one
    // button's pair leaves the other's margins as they are.
    shareLeftMargin =
        shareButton->leadingAnchor().constraint(audioButton->trailingAnchor(), SideMarginOfButton);
    shareRightMargin = spacer->leadingAnchor().constraint(shareButton->trailingAnchor(), SideMarginOfButton);
    leaveLeftMargin = leaveButton->leadingAnchor().constraint(spacer->leadingAnchor(), SideMarginOfButton);
    // The root's edge comes first, so a positive constant is an inset here as in the other three
    // margins, and updateViewVisibility can write the same value to all of them.
    leaveRightMargin = root->trailingAnchor().constraint(leaveButton->trailingAnchor(), SideMarginOfButton);
    // The spacer's horizontal position is not set here; it comes from shareRightMargin, which is
    // activated with the rest of the chain below.
    kit::LayoutConstraint::activate({spacer->widthAnchor().constraint(0),
                                     spacer->heightAnchor().constraint(0),
                                     spacer->topAnchor().constraint(root->topAnchor())});
    // With all four buttons shown the chain adds up to 8 + 40 + 16 + 40 + 8 + 40 + 8 + 8 + 40 + 8
    // = 216. With share and leave collapsed it is 8 + 40 + 16 + 40 = 104.
    kit::LayoutConstraint::activate({
        root->heightAnchor().constraint(kRowHeight),
        videoButton->leadingAnchor().constraint(root->leadingAnchor(), SideMarginOfButton),
        audioButton->leadingAnchor().constraint(videoButton->trailingAnchor(), 2 * SideMarginOfButton),
        videoButton->widthAnchor().constraint(WidthOfMediaControlButtons),
        audioButton->widthAnchor().constraint(WidthOfMediaControlButtons),
        shareButtonWidthConstraint,
        leaveButtonWidthConstraint,
        shareLeftMargin,
        shareRightMargin,
        leaveLeftMargin,
        leaveRightMargin,
    });
    // The height stays at 40 even for a hidden share or leave button; only the horizontal space
    // collapses.
    for (const auto& button : {videoButton, audioButton, shareButton, leaveButton})
        kit::LayoutConstraint::activate({button->heightAnchor().constraint(WidthOfMediaControlButtons),
                                         button->centerYAnchor().constraint(root->centerYAnchor())});
    setView(root);
}

void DashboardMuteControlViewController::viewDidLoad()
{
    // A function-local static is initialised once, so the class is registered on the first load
    // and not again for later controllers. The cast to void only avoids an unused-variable
    // warning.
    static const bool reflected =
        foundation::reflectClass("DashboardMuteControlViewController",
                                 foundation::StoredProperties<DashboardMuteControlViewController>().add(
                                     "model", &DashboardMuteControlViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    // Read at load time, so the container must be handed over before the view loads; one set later
    // does not reach the model made here.
    auto container = this->container() ? this->container() : appContainer();
    _model = std::make_shared<DashboardMuteControlViewModel>(
        DashboardMuteControlViewModel::servicesFrom(*container));
    view()->setShadow(kit::Shadow());
    configureButtons();
}

void DashboardMuteControlViewController::configureButtons()
{
    // shared_from_this needs a shared_ptr that already owns the controller, so this cannot run
    // from the constructor or on an instance created on the stack.
    std::weak_ptr<DashboardMuteControlViewController> weakSelf =
        std::static_pointer_cast<DashboardMuteControlViewController>(shared_from_this());
    // Turns a member function into a button action. The controller owns the button and the button
    // keeps the action, so a strong capture would form a cycle and neither would be freed. Locking
    // also keeps the controller alive until the method returns.
    auto action = [weakSelf](void (DashboardMuteControlViewController::*method)()) {
        return [weakSelf, method](kit::Control&) {
            if (auto self = weakSelf.lock())
                ((*self).*method)();
        };
    };
    // This helper captures by reference because it is called only within this method. The inner
    // callback is kept by _updater, so it captures by value: the property strongly, to read it
    // later, and the button weakly.
    auto bindAlpha = [&](const std::shared_ptr<CallControlButton>& button,
                         std::shared_ptr<const talvo::Property<kit::CGFloat>> alpha) {
        std::weak_ptr<CallControlButton> weakButton = button;
        _updater.keepUpToDate({alpha}, [weakButton, alpha] {
            if (auto button = weakButton.lock())
                button->setAlphaValue(alpha->value());
        });
    };

    // The secondary state stands for muted, which is why the crossed set of images and the
    // MuteSecondary background go with it. Pseudo-disabled is a separate input with its own images
    // and does not change enabledProperty.
    videoButton->inSecondaryState->connect(_model->videoMuted());
    videoButton->pseudoDisabled->connect(_model->videoButtonPseudoDisabled());
    videoButton->configureImages(
        CallControlButton::images("camera", "camera_off", "camera_hover", "camera_hover"),
        CallControlButton::ImageSets::VideoSecondary(), std::nullopt,
        CallControlButton::ImageSets::pseudoDisabledVideo());
    videoButton->configureBackgroundColors(CallControlButton::BackgroundSets::MuteNormal(),
                                           CallControlButton::BackgroundSets::MuteSecondary());
    videoButton->enabledProperty->connect(_model->videoButtonEnabled());
    videoButton->setAction(action(&DashboardMuteControlViewController::videoClicked));
    videoButton->setKeyEquivalent("v");
    // The label is localized for the user, while the identifier below is the same in every
    // language, so code that looks the button up by it does not depend on the locale.
    videoButton->accessibilityLabel->connect(foundation::localized("Toggle Video"));
    videoButton->setAccessibilityIdentifier("Toggle Video");
    videoButton->addCustomTooltip(_model->videoTooltip(), ArrowDirection::up, nullptr, kTooltipAttributes);
    bindAlpha(videoButton, _model->videoButtonAlpha());

    // Audio follows the same pattern as video; a change to one set of bindings usually belongs in
    // the other too.
    audioButton->inSecondaryState->connect(_model->audioMuted());
    audioButton->pseudoDisabled->connect(_model->audioButtonPseudoDisabled());
    audioButton->configureImages(CallControlButton::images("mic", "mic_off", "mic_hover", "mic_hover"),
                                 CallControlButton::ImageSets::AudioSecondary(), std::nullopt,
                                 CallControlButton::ImageSets::pseudoDisabledAudio());
    audioButton->configureBackgroundColors(CallControlButton::BackgroundSets::MuteNormal(),
                                           CallControlButton::BackgroundSets::MuteSecondary());
    audioButton->enabledProperty->connect(_model->audioButtonEnabled());
    audioButton->setAction(action(&DashboardMuteControlViewController::audioClicked));
    audioButton->setKeyEquivalent("m");
    audioButton->accessibilityLabel->connect(foundation::localized("Toggle Audio"));
    audioButton->setAccessibilityIdentifier("Toggle Audio");
    audioButton->addCustomTooltip(_model->audioTooltip(), ArrowDirection::up, nullptr, kTooltipAttributes);
    bindAlpha(audioButton, _model->audioButtonAlpha());

    // A constant keeps share in its primary state. It gets no action, in line with the model,
    // whose shareEnabled stays false.
    shareButton->inSecondaryState->connect(false);
    shareButton->configureImages(CallControlButton::ImageSets::ShareNormal(),
                                 CallControlButton::ImageSets::ShareSecondary());
    shareButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        kit::Color::white(), kit::Color::white(1, 0.5), kit::Color::white(), kit::Color::white()});
    shareButton->enabledProperty->connect(_model->shareEnabled());
    shareButton->accessibilityLabel->connect(foundation::localized("Share Screen"));
    shareButton->addCustomTooltip(_model->shareTooltip(), ArrowDirection::up, nullptr, kTooltipAttributes);

    leaveButton->inSecondaryState->connect(false);
    // One image serves every state, so the background colours alone tell the states apart.
    leaveButton->icon->connect(CallControlButton::Images::all(kit::Image::named("leave")));
    leaveButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        Colors::highlightPink(), Colors::highlightPink(), Colors::lightHighlightPink(),
        Colors::lightHighlightPink()});
    leaveButton->setAction(action(&DashboardMuteControlViewController::leaveMeeting));
    leaveButton->accessibilityLabel->connect(foundation::localized("Leave"));
    leaveButton->addCustomTooltip(_model->leaveTooltip(), ArrowDirection::up, nullptr, kTooltipAttributes);

    // The model returns the same property for both today, but each button has its own updater
    // entry, so the two can be given different rules without a change here.
    auto share = _model->shareVisible();
    auto leave = _model->leaveVisible();
    _updater.keepUpToDate({share}, [weakSelf, share] {
        if (auto self = weakSelf.lock())
            updateViewVisibility(*self->shareButton, share->value(),
                                 {self->shareLeftMargin, self->shareRightMargin},
                                 *self->shareButtonWidthConstraint);
    });
    _updater.keepUpToDate({leave}, [weakSelf, leave] {
        if (auto self = weakSelf.lock())
            updateViewVisibility(*self->leaveButton, leave->value(),
                                 {self->leaveLeftMargin, self->leaveRightMargin},
                                 *self->leaveButtonWidthConstraint);
    });
}

// Hiding a view leaves its constraints in force, so the empty space would remain. Setting the
// margins and width to 0 as well closes it: a button takes 8 + 40 + 8 = 56 when shown and 0 when
// hidden.
void DashboardMuteControlViewController::updateViewVisibility(
    kit::View& view, bool visible,
    const std::vector<std::shared_ptr<kit::LayoutConstraint>>& marginConstraints,
    kit::LayoutConstraint& widthConstraint)
{
    view.setHidden(!visible);
    for (const auto& margin : marginConstraints)
        margin->setConstant(visible ? SideMarginOfButton : 0);
    widthConstraint.setConstant(visible ? WidthOfMediaControlButtons : 0);
}

// Nothing on the button is changed here; its look follows when the model's properties change.
void DashboardMuteControlViewController::videoClicked()
{
    _model->toggleVideoMuted();
}

void DashboardMuteControlViewController::audioClicked()
{
    _model->toggleAudioMuted();
}

void DashboardMuteControlViewController::leaveMeeting()
{
    _model->leaveMeeting();
}

} // namespace app
