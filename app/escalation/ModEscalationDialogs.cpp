/*
 * Builds the two moderator dialogs on one shared card: a close button, a title and an area into
 * which another controller is embedded. Registration ties each dialog's name to a factory that
 * creates it and adds the embed segue, passcode entry for the signed-in dialog and a tab
 * controller for the signed-out one. Once its view has loaded and it has a container, a dialog
 * makes a model around the escalation manager. Close and underlay clicks both pass through
 * `cancel()` to that manager; nothing here takes the dialog off the screen.
 */
#include "app/escalation/ModEscalationDialogs.h"

#include "app/escalation/ModEscalationPasscodeViewController.h"
#include "app/escalation/ModEscalationSignInViewController.h"
#include "app/escalation/ModEscalationTabController.h"
#include "app/escalation/ModEscalationTextField.h"
#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

constexpr kit::CGFloat kCardWidth = 400;
constexpr kit::CGFloat kPadding = 40;

// Registers a storyboard whose single scene bears the storyboard's own name and creates a `Dialog`
// with a `Content` embedded in it. A name already registered is left as it is, so repeated calls
// are harmless here.
template <typename Dialog, typename Content>
void registerDialogStoryboard(std::string_view dialogName, std::string_view contentStoryboard)
{
    const std::string name(dialogName);
    if (kit::Storyboard::isRegistered(name))
        return;
    const std::string content(contentStoryboard);
    kit::Storyboard::registerStoryboard(
        name,
        {name,
         {{name, [content](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
               auto dialog = std::make_shared<Dialog>();
               // Both lambdas run later than this call. The content storyboard is looked up by
               // name when the segue asks for it, so it has to be registered by then;
               // `contentArea` is read from the owner because it stays null until `loadView` has
               // run.
               dialog->addEmbedSegue(
                   "content",
                   [content] {
                       return kit::Storyboard::named(content)->instantiateInitialControllerAs<Content>();
                   },
                   [](kit::ViewController& owner) {
                       return static_cast<ModEscalationDialog&>(owner).contentArea;
                   });
               return dialog;
           }}}});
}

} // namespace

SignedInModEscalationDialogViewModel::SignedInModEscalationDialogViewModel(
    std::shared_ptr<ModEscalationUIManagerProtocol> manager)
    : _modEscalationUIManager(std::move(manager))
{
    // `cancel()` uses the manager without a check, relying on this one.
    foundation::precondition(_modEscalationUIManager != nullptr, "the moderator dialog needs its manager");
}

void SignedInModEscalationDialogViewModel::cancel()
{
    _modEscalationUIManager->cancel();
}

ModEscalationDialog::ModEscalationDialog(std::string title)
    : _title(std::move(title))
{
}

// The card is fixed at 400 wide, which leaves the content 400 - 2 * 40 = 320. No height is fixed:
// the content area is pinned to the title above and to the card's bottom, so the embedded
// content's constraints can set the height, and the 360 in the frame is just a starting size.
void ModEscalationDialog::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kCardWidth, 360}});
    root->setWantsLayer(true);
    root->layer()->setBackgroundColor(kit::Color::white());
    root->layer()->setCornerRadius(4);
    closeButton = SimpleButton::create(kit::Rect{{0, 0}, {24, 24}});
    titleLabel = kit::TextField::labelWithString(_title);
    titleLabel->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 18));
    titleLabel->setTextColor(modEscalationTextColor());
    titleLabel->setAlignment(kit::TextAlignment::center);
    contentArea = std::make_shared<kit::View>();
    for (const std::shared_ptr<kit::View>& view :
         std::initializer_list<std::shared_ptr<kit::View>>{closeButton, titleLabel, contentArea}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Each view joins the root before the constraints are activated, since a constraint
        // between two views needs them to share an ancestor.
        root->addSubview(view);
    }
    kit::LayoutConstraint::activate({
        closeButton->topAnchor().constraint(root->topAnchor(), 12),
        closeButton->trailingAnchor().constraint(root->trailingAnchor(), -12),
        closeButton->widthAnchor().constraint(24),
        closeButton->heightAnchor().constraint(24),
        titleLabel->topAnchor().constraint(root->topAnchor(), 32),
        titleLabel->centerXAnchor().constraint(root->centerXAnchor()),
        contentArea->topAnchor().constraint(titleLabel->bottomAnchor(), 24),
        contentArea->leadingAnchor().constraint(root->leadingAnchor(), kPadding),
        contentArea->trailingAnchor().constraint(root->trailingAnchor(), -kPadding),
        contentArea->bottomAnchor().constraint(root->bottomAnchor(), -kPadding),
        root->widthAnchor().constraint(kCardWidth),
    });
    // Set last, once the outlets are filled, as `viewDidLoad` uses `closeButton` straight away.
    setView(root);
}

void ModEscalationDialog::viewDidLoad()
{
    ContainerPassingViewController::viewDidLoad();
    closeButton->cornerRadius = CornerRadius::manual(0);
    closeButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    const auto normal = kit::Image::named("close");
    const auto hover = kit::Image::named("close_hover");
    closeButton->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>{normal, normal, hover, hover});
    closeButton->setAccessibilityLabel(foundation::localized("Close", "moderator dialog close button"));
    // The dialog owns the button that stores this action, so a strong capture would form a cycle.
    std::weak_ptr<ModEscalationDialog> weakSelf =
        std::static_pointer_cast<ModEscalationDialog>(shared_from_this());
    closeButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->cancel();
    });
}

// Both dialogs use this same model, the signed-out one included, since all they need from it is
// `cancel()`. Calling this without a container is a fatal precondition failure, not a quiet
// return.
void ModEscalationDialog::makeModel()
{
    foundation::precondition(container() != nullptr,
                             "the moderator dialog is given the meeting's container first");
    _model = std::make_shared<SignedInModEscalationDialogViewModel>(
        container()->resolveRequired<ModEscalationUIManagerProtocol>());
}

void ModEscalationDialog::cancel()
{
    // A click that comes before the model is made is ignored.
    if (_model)
        _model->cancel();
}

// A click on the underlay counts as a cancel, just like the close button.
void ModEscalationDialog::underlayClicked()
{
    cancel();
}

SignedInModEscalationDialog::SignedInModEscalationDialog()
    : ModEscalationDialog(foundation::localized("Start as Moderator", "moderator dialog title"))
{
}

void SignedInModEscalationDialog::registerStoryboard()
{
    ModEscalationPasscodeViewController::registerStoryboard();
    registerDialogStoryboard<SignedInModEscalationDialog, ModEscalationPasscodeViewController>(
        NibName, ModEscalationPasscodeViewController::NibName);
}

// The model is made from this hook instead of `viewDidLoad`, so the container may arrive after the
// view has loaded.
void SignedInModEscalationDialog::containerSetAndViewDidLoad()
{
    makeModel();
}

SignedOutModEscalationDialog::SignedOutModEscalationDialog()
    : ModEscalationDialog(foundation::localized("Start as Moderator", "moderator dialog title"))
{
}

// The tab controller is the embedded content; the sign-in and passcode storyboards are registered
// along with it. The signed-in dialog registers the passcode storyboard too, so that registration
// runs twice when both dialogs are set up.
void SignedOutModEscalationDialog::registerStoryboard()
{
    ModEscalationSignInViewController::registerStoryboard();
    ModEscalationPasscodeViewController::registerStoryboard();
    ModEscalationTabController::registerStoryboard();
    registerDialogStoryboard<SignedOutModEscalationDialog, ModEscalationTabController>(
        NibName, ModEscalationTabController::StoryboardName);
}

void SignedOutModEscalationDialog::viewDidLoad()
{
    // The base wires the close button first. Unlike the signed-in dialog, this one needs its
    // container before the view loads, because the model is made right here.
    ModEscalationDialog::viewDidLoad();
    makeModel();
}

// Has to run before either dialog is instantiated by its `NibName`.
void registerModeratorEscalationStoryboards()
{
    SignedInModEscalationDialog::registerStoryboard();
    SignedOutModEscalationDialog::registerStoryboard();
}

} // namespace app
