/*
 * Builds the personal-meeting card in code and ties its controls to a PersonalMeetingViewModel.
 * The constructor resolves the services and makes the model, loadView() creates and lays out the
 * views, and viewDidLoad() then connects them, so each step relies on the one before. Displayed
 * values flow from the model's properties into the buttons, while clicks go back through
 * copyClicked() and joinMeeting(). The start button's actions and its merged form come from
 * JoinFormActions, which reaches this card through the overridden hooks.
 */
#include "app/dashboard/PersonalMeetingViewController.h"

#include "app/dashboard/CopyPersonalMeetingButton.h"
#include "app/dashboard/PersonalMeetingViewModel.h"
#include "app/join/MeetingStartSources.h"
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/GradientViews.h"
#include "app/ui/hints/FTUEButton.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/Coder.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

constexpr kit::CGFloat kCardWidth = 320;
constexpr kit::CGFloat kCardHeight = 160;
constexpr kit::CGFloat kPadding = 20;
constexpr kit::CGFloat kCopyButtonHeight = 34;
constexpr kit::CGFloat kStartButtonHeight = 40;

// Uppercases after localizing, so the translated word is the one transformed. Both the first setup
// and the return from the merged form take the title from here, which keeps them identical.
std::string startTitle()
{
    return foundation::Text::uppercased(foundation::localized("Start", "personal meeting start button"));
}

} // namespace

// The container is needed just during construction: the controller keeps the model and the
// analytics service, not the container itself.
PersonalMeetingViewController::PersonalMeetingViewController(std::shared_ptr<basecore::Container> container)
{
    if (!container)
        container = appContainer();
    _model = PersonalMeetingViewModel::create(PersonalMeetingViewModel::servicesFrom(*container));
    _analyticsUtil = container->resolveRequired<AnalyticsUtilProtocol>();
    static const bool reflected = foundation::reflectClass(
        "PersonalMeetingViewController", foundation::StoredProperties<PersonalMeetingViewController>().add(
                                             "model", &PersonalMeetingViewController::_model));
    (void)reflected;
}

PersonalMeetingViewController::~PersonalMeetingViewController() = default;

// Creates the outlets that viewDidLoad() uses without null checks, so a new outlet must be
// assigned here first.
void PersonalMeetingViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kCardWidth, kCardHeight}});
    gradientView = std::make_shared<QVXBlurredGradientView>();
    headerLabel = kit::TextField::labelWithString(std::string());
    headerLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    headerLabel->setTextColor(kit::Color::white(1, 0.8));
    copyButton = CopyPersonalMeetingButton::create();
    // The combo button is created from a coder, which supplies its starting frame: 320 - 2 * 20 =
    // 280 wide and 40 high. The constraints below decide the final geometry.
    kit::Coder coder;
    coder.frame = kit::Rect{{0, 0}, {kCardWidth - 2 * kPadding, kStartButtonHeight}};
    coder.translatesAutoresizingMaskIntoConstraints = false;
    joinButton = ComboButton::create(coder);
    ftueButton = FTUEButton::create();
    joinButtonFTUE = FTUEButton::create();
    // The gradient is added first so that it lies behind the other views. All of them must be in
    // the root before the constraints are activated, since a constraint between two views needs a
    // common ancestor.
    for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{
             gradientView, headerLabel, copyButton, joinButton, ftueButton, joinButtonFTUE}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // Trailing insets are negative because they move the edge back into the card. Vertically, the
    // fixed parts take 20 + 14 + 34 + 16 + 40 = 124 of the 160 points, leaving 36 for the header's
    // height and the space under the start button. Changing one of these sizes eats into that
    // remainder.
    kit::LayoutConstraint::activate({
        gradientView->leadingAnchor().constraint(root->leadingAnchor()),
        gradientView->trailingAnchor().constraint(root->trailingAnchor()),
        gradientView->topAnchor().constraint(root->topAnchor()),
        gradientView->bottomAnchor().constraint(root->bottomAnchor()),
        headerLabel->topAnchor().constraint(root->topAnchor(), kPadding),
        headerLabel->leadingAnchor().constraint(root->leadingAnchor(), kPadding),
        copyButton->topAnchor().constraint(headerLabel->bottomAnchor(), 14),
        copyButton->leadingAnchor().constraint(root->leadingAnchor(), kPadding),
        copyButton->trailingAnchor().constraint(root->trailingAnchor(), -kPadding),
        copyButton->heightAnchor().constraint(kCopyButtonHeight),
        joinButton->topAnchor().constraint(copyButton->bottomAnchor(), 16),
        // The combo button is as wide as its title: its main half hugs it.
        joinButton->leadingAnchor().constraint(root->leadingAnchor(), kPadding),
        joinButton->heightAnchor().constraint(kStartButtonHeight),
        ftueButton->leadingAnchor().constraint(headerLabel->trailingAnchor(), 6),
        ftueButton->centerYAnchor().constraint(headerLabel->centerYAnchor()),
        joinButtonFTUE->leadingAnchor().constraint(joinButton->trailingAnchor(), 10),
        joinButtonFTUE->centerYAnchor().constraint(joinButton->centerYAnchor()),
        root->widthAnchor().constraint(kCardWidth),
        root->heightAnchor().constraint(kCardHeight),
    });
    setView(root);
}

// Needs the controller to be owned by a shared_ptr already, because shared_from_this() is called
// here and in setupJoinButton().
void PersonalMeetingViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // The layer has to be requested before it is configured. Masking is what makes the rounded
    // corners clip the gradient's content.
    gradientView->setWantsLayer(true);
    gradientView->layer()->setCornerRadius(4);
    gradientView->layer()->setMasksToBounds(true);
    headerLabel->setStringValue(foundation::Text::uppercased(
        foundation::localized("My Personal Meeting Info", "personal meeting card")));

    // These are live connections: the pill follows a changed meeting ID, and the copied look goes
    // on and off with the model's flag.
    copyButton->meetingID->connect(_model->formattedMeetingID());
    copyButton->copied->connect(_model->linkCopied());
    // The button stores the action and the controller owns the button, so a strong pointer in the
    // action would form a cycle and keep both alive.
    std::weak_ptr<PersonalMeetingViewController> weakSelf =
        std::static_pointer_cast<PersonalMeetingViewController>(shared_from_this());
    copyButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->copyClicked();
    });
    copyButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Copy personal meeting URL", "")));

    // The plain setup goes before following the merge flag. That flag hands its last value to a
    // new subscriber at once, so the button may be changed during the call, and a later setup
    // would overwrite the result.
    setupJoinButton();
    followMergeJoinButtons(std::static_pointer_cast<PersonalMeetingViewController>(shared_from_this()),
                           _model->mergeJoinButtons(), _lifetime);
    ftueButton->configure(_model->ftueModel());
}

// Both halves follow the same enabled property, so the menu of other join modes cannot be used
// while Start is unavailable.
void PersonalMeetingViewController::setupJoinButton()
{
    joinButton->configureAsDefaultTransparentButton();
    joinButton->mainButton->paddingX = 40;
    joinButton->mainButton->enabledProperty->connect(_model->startButtonEnabled());
    joinButton->popoverButton->enabledProperty->connect(_model->startButtonEnabled());
    joinButton->mainButton->text->connect(std::optional<std::string>(startTitle()));
    connectJoinButtonActions(std::static_pointer_cast<PersonalMeetingViewController>(shared_from_this()));
    joinButton->setAccessibilityPrefix("Personal Meeting");
    joinButtonFTUE->configure(_model->joinButtonFTUEModel());
}

// The base step runs first, then the card puts its own title back, so START is what remains after
// leaving the merged form.
void PersonalMeetingViewController::unmergeJoinButtons()
{
    JoinFormActions::unmergeJoinButtons();
    joinButton->mainButton->text->connect(std::optional<std::string>(startTitle()));
}

void PersonalMeetingViewController::copyClicked()
{
    _model->copyLink();
}

// The time-zero event is recorded before the start is requested, so it marks the user's action
// rather than a later stage of the join. The ID passed is an empty string if the room has none.
void PersonalMeetingViewController::joinMeeting(ZelkJoinMode joinMode)
{
    _analyticsUtil->trackMeetingTimeZero(_model->meetingID()->value(),
                                         MeetingStartSources::personalMeeting().rawValue());
    _model->startPersonalMeeting(joinMode);
}

} // namespace app
