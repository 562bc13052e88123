/*
 * Builds the disconnect screen in code and binds it to its model. `registerStoryboard` makes the
 * controller creatable by name, `loadView` creates the views and their layout, and `viewDidLoad`
 * then creates the model, embeds the self view, styles the button and connects everything. From
 * there the model's properties drive visibility and message text. A click travels the other way,
 * through the model to the service that keeps the reason, and the screen hides only when the
 * visibility property changes in response.
 */
#include "app/dashboard/DisconnectReasonViewController.h"

#include "app/dashboard/DashboardSelfView.h"
#include "app/dashboard/DisconnectReasonViewModel.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "app/video/VideoRegistrations.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {
constexpr kit::CGFloat kButtonWidth = 200;
constexpr kit::CGFloat kButtonHeight = 44;
// 240 by 135 gives the self view a 16:9 shape.
constexpr kit::CGFloat kSelfViewWidth = 240;
constexpr kit::CGFloat kSelfViewHeight = 135;
} // namespace

void DisconnectReasonViewController::registerStoryboard()
{
    // The screen shows the self view from its storyboard.
    registerVideoInterfaceFiles();
    // One name serves both the storyboard and its single controller. A repeated call finds it
    // registered and returns below.
    const std::string name(Storyboard);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<DisconnectReasonViewController>();
                       }}}});
}

DisconnectReasonViewController::DisconnectReasonViewController() = default;
DisconnectReasonViewController::~DisconnectReasonViewController() = default;

void DisconnectReasonViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}});
    messageLabel = kit::TextField::labelWithString(std::string());
    messageLabel->setTextColor(kit::Color::white());
    messageLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 24));
    messageLabel->setAlignment(kit::TextAlignment::center);
    dismissButton = SimpleButton::create();
    // Only stored here; `viewDidLoad` reads it back, uppercases it and connects it as the button's
    // text.
    dismissButton->storyboardTitle = foundation::localized("Dismiss", "disconnect reason - dismiss button");
    selfViewContainer = std::make_shared<kit::View>();
    selfViewContainer->setWantsLayer(true);
    // The radius alone would not clip the embedded self view; masking cuts its content to the
    // rounded corners too.
    selfViewContainer->layer()->setCornerRadius(4);
    selfViewContainer->layer()->setMasksToBounds(true);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (const std::shared_ptr<kit::View>& view :
         {selfViewContainer, std::shared_ptr<kit::View>(messageLabel),
          std::shared_ptr<kit::View>(dismissButton)}) {
        // Otherwise the autoresizing mask would be turned into constraints that conflict with the
        // explicit ones below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // Runs after the `addSubview` calls because constraints between views need a common ancestor.
    // The message positions the column: in a root 540 high its centre lies at 270 + 30 = 300 from
    // the top, the self view ends 28 above its top edge and the button starts 32 below its bottom
    // edge. The width limit keeps a long message at 960 - 80 = 880 or less, so 40 stay free on
    // each side.
    kit::LayoutConstraint::activate({
        selfViewContainer->centerXAnchor().constraint(root->centerXAnchor()),
        selfViewContainer->bottomAnchor().constraint(messageLabel->topAnchor(), -28),
        selfViewContainer->widthAnchor().constraint(kSelfViewWidth),
        selfViewContainer->heightAnchor().constraint(kSelfViewHeight),
        messageLabel->centerXAnchor().constraint(root->centerXAnchor()),
        messageLabel->centerYAnchor().constraint(root->centerYAnchor(), 30),
        messageLabel->widthAnchor().constraintLessThanOrEqual(root->widthAnchor(), 1, -80),
        dismissButton->centerXAnchor().constraint(root->centerXAnchor()),
        dismissButton->topAnchor().constraint(messageLabel->bottomAnchor(), 32),
        dismissButton->widthAnchor().constraint(kButtonWidth),
        dismissButton->heightAnchor().constraint(kButtonHeight),
    });
    setView(root);
}

void DisconnectReasonViewController::viewDidLoad()
{
    static const bool reflected = foundation::reflectClass(
        "DisconnectReasonViewController", foundation::StoredProperties<DisconnectReasonViewController>().add(
                                              "model", &DisconnectReasonViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(Colors::darkKnight());
    view()->setAccessibilityIdentifier("Disconnect Reason");
    auto container = this->container() ? this->container() : appContainer();
    // Must come before the bindings at the end of this method, which read their properties from
    // the model.
    _model = DisconnectReasonViewModel::create(*container);
    meetingSelfView = embedSelfView(*this, selfViewContainer, container, MeetingType::NoModerator);

    dismissButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        Colors::highlightPink(), Colors::highlightPink(), Colors::lightHighlightPink(),
        Colors::lightHighlightPink()});
    dismissButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 16));
    dismissButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    // "Dismiss" becomes "DISMISS"; a button without a stored title gets an empty text.
    dismissButton->text->connect(foundation::Text::uppercased(dismissButton->storyboardTitle.value_or("")));
    dismissButton->updateTextFontAndAlignment();
    // `shared_from_this` needs a controller already owned by a shared pointer, as the storyboard
    // factory provides. The callbacks below hold it weakly, since the controller owns the button
    // and the updater and strong captures would form a cycle.
    std::weak_ptr<DisconnectReasonViewController> weakSelf =
        std::static_pointer_cast<DisconnectReasonViewController>(shared_from_this());
    dismissButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->onDismissButtonClicked();
    });

    auto visible = _model->showDisconnectReasonView();
    auto message = _model->disconnectReasonMessage();
    // The property says visible while the view wants hidden, hence the negation.
    _updater.keepUpToDate({visible}, [weakSelf, visible] {
        if (auto self = weakSelf.lock())
            self->view()->setHidden(!visible->value());
    });
    _updater.keepUpToDate({message}, [weakSelf, message] {
        if (auto self = weakSelf.lock())
            self->messageLabel->setStringValue(message->value());
    });
}

void DisconnectReasonViewController::onDismissButtonClicked()
{
    _model->dismissDisconnectReasonScreen();
}

} // namespace app
