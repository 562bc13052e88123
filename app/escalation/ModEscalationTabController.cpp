/*
 * Builds the signed-out moderator dialog: two tab buttons above an area that swaps between sign-in
 * and passcode content. A click does not switch the content directly. It goes through the view
 * model to the escalation manager, whose `currentTab` then drives both the button selection and
 * the switching area. Loading has a fixed order: the views, then the view model, then the embed
 * segue, which registers the two children and starts following the tab.
 */
#include "app/escalation/ModEscalationTabController.h"

#include "app/escalation/ModEscalationPasscodeViewController.h"
#include "app/escalation/ModEscalationSignInViewController.h"
#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "app/ui/controls/TabButton.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/Coder.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/StoryboardSegue.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

// The dialog's width in points. The tabs share it equally, so each is 320 / 2 = 160 wide.
constexpr kit::CGFloat kWidth = 320;
constexpr kit::CGFloat kTabHeight = 32;

// The button's tag carries the tab's enum value, which comes back as a plain number when the
// button is clicked. The frame is just a starting size: with the autoresizing translation off, the
// constraints from `loadView()` decide the layout. A title such as "Sign in" is shown as "SIGN
// IN".
std::shared_ptr<TabButton> makeTab(const std::string& title, ModEscalationTab tab)
{
    kit::Coder coder;
    coder.frame = kit::Rect{{0, 0}, {kWidth / 2, kTabHeight}};
    auto button = TabButton::create(coder, foundation::Text::uppercased(title));
    button->setTag(static_cast<int>(tab));
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    return button;
}

// Makes the initial controller of a tab's storyboard and hands it the container.
template <typename Controller>
std::shared_ptr<kit::ViewController> makeTabContent(std::string_view storyboard,
                                                    const std::shared_ptr<basecore::Container>& container)
{
    auto controller =
        kit::Storyboard::named(std::string(storyboard))->instantiateInitialControllerAs<Controller>();
    // The container is set before the controller is returned, so it is in place before anyone can
    // ask for the view, which these controllers need when they load.
    controller->setContainer(container);
    return controller;
}

} // namespace

ModEscalationTabViewModel::ModEscalationTabViewModel(const std::shared_ptr<basecore::Container>& container)
{
    foundation::precondition(container != nullptr, "the moderator tabs need the meeting's container");
    _modEscalationUIManager = container->resolveRequired<ModEscalationUIManagerProtocol>();
    // This is the manager's own property, not a copy of its value. The choice therefore belongs to
    // the manager, and a dialog made later for the same manager starts on the tab chosen last.
    _currentTab = _modEscalationUIManager->currentTab();
    // The buttons compare numbers, so the tab is also offered as its enum value, the same
    // conversion that `makeTab` uses for the tags.
    _currentTabTag = talvo::derive(_currentTab, [](ModEscalationTab tab) { return static_cast<int>(tab); });
    static const bool reflected = foundation::reflectClass(
        "ModEscalationTabViewModel", foundation::StoredProperties<ModEscalationTabViewModel>()
                                         .add("currentTab", &ModEscalationTabViewModel::_currentTab)
                                         .add("currentTabTag", &ModEscalationTabViewModel::_currentTabTag));
    (void)reflected;
}

void ModEscalationTabViewModel::selectTab(int tag)
{
    // Spelling out the cases keeps an unknown tag, such as 2, from being cast to a tab that does
    // not exist. The numbers must agree with the values of `ModEscalationTab`, because the tags
    // are made from them; a new tab needs a case here as well.
    switch (tag) {
    case 0:
        _modEscalationUIManager->selectTab(ModEscalationTab::signIn);
        break;
    case 1:
        _modEscalationUIManager->selectTab(ModEscalationTab::passcode);
        break;
    default:
        break;
    }
}

void ModEscalationTabController::registerStoryboard()
{
    const std::string name(StoryboardName);
    // Makes repeated calls harmless: the first registration stays.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           auto controller = std::make_shared<ModEscalationTabController>();
                           // The segue makes the switching controller and asks for the view to
                           // embed it in. That view is read from the owner when the segue asks for
                           // it, not now, since `switchingArea` is still null until `loadView()`
                           // has run. The cast holds because the segue is added to this controller
                           // type only.
                           controller->addEmbedSegue(
                               "switching", [] { return std::make_shared<SwitchingViewController>(); },
                               [](kit::ViewController& owner) {
                                   return static_cast<ModEscalationTabController&>(owner).switchingArea;
                               });
                           return controller;
                       }}}});
}

void ModEscalationTabController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, 260}});
    logInTab = makeTab(foundation::localized("Sign in", "moderator dialog tab"), ModEscalationTab::signIn);
    passcodeTab = makeTab(foundation::localized("Moderator passcode", "moderator dialog tab"),
                          ModEscalationTab::passcode);
    switchingArea = std::make_shared<kit::View>();
    switchingArea->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(logInTab);
    root->addSubview(passcodeTab);
    root->addSubview(switchingArea);
    // Equal widths between the two outer edges give each tab half of the root. The switching area
    // starts at 32 + 24 = 56 points from the top and takes the rest. The root's width is fixed
    // here but its height is not, so 260 is just the initial frame height.
    kit::LayoutConstraint::activate({
        logInTab->topAnchor().constraint(root->topAnchor()),
        logInTab->leadingAnchor().constraint(root->leadingAnchor()),
        logInTab->heightAnchor().constraint(kTabHeight),
        passcodeTab->topAnchor().constraint(root->topAnchor()),
        passcodeTab->leadingAnchor().constraint(logInTab->trailingAnchor()),
        passcodeTab->trailingAnchor().constraint(root->trailingAnchor()),
        passcodeTab->widthAnchor().constraint(logInTab->widthAnchor()),
        passcodeTab->heightAnchor().constraint(kTabHeight),
        switchingArea->topAnchor().constraint(logInTab->bottomAnchor(), 24),
        switchingArea->leadingAnchor().constraint(root->leadingAnchor()),
        switchingArea->trailingAnchor().constraint(root->trailingAnchor()),
        switchingArea->bottomAnchor().constraint(root->bottomAnchor()),
        root->widthAnchor().constraint(kWidth),
    });
    setView(root);
}

void ModEscalationTabController::viewDidLoad()
{
    static const bool reflected = foundation::reflectClass(
        "ModEscalationTabController", foundation::StoredProperties<ModEscalationTabController>().add(
                                          "model", &ModEscalationTabController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    // Before the embedded switching area's segue: `prepare` needs it.
    _model = std::make_shared<ModEscalationTabViewModel>(container());
    // Needs the controller to be owned by a shared pointer, as the storyboard's factory arranges.
    std::weak_ptr<ModEscalationTabController> weakSelf =
        std::static_pointer_cast<ModEscalationTabController>(shared_from_this());
    // A missing outlet is skipped, so the remaining tab still gets its font, selection and action.
    for (const auto& tab : {logInTab, passcodeTab}) {
        if (!tab)
            continue;
        tab->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 13));
        // Both buttons follow the same tag property, so the selection changes when the manager's
        // tab does, not at the click itself.
        tab->selectedButtonTag->connect(_model->currentTabTag());
        tab->updateTextFontAndAlignment();
        // The controller owns the button and the button owns this action, so a strong capture
        // would keep both alive for good. A click that arrives after the controller is gone does
        // nothing.
        tab->setAction([weakSelf](kit::Control& sender) {
            auto self = weakSelf.lock();
            auto* button = dynamic_cast<TabButton*>(&sender);
            if (self && button)
                self->selectTab(*button);
        });
    }
}

void ModEscalationTabController::prepare(kit::StoryboardSegue& segue, kit::Responder* sender)
{
    ContainerPassingViewController::prepare(segue, sender);
    // Segues that lead to any other kind of controller end here, after the base class has handled
    // them.
    auto switching = segue.destinationAs<SwitchingViewController>();
    if (!switching)
        return;
    foundation::precondition(_model != nullptr,
                             "the tab model is made before the switching area is embedded");
    _switchingViewController = std::move(switching);
    // The children must be registered before the tab callbacks, which switch to them by name.
    setUpTabs();
    registerForModelCallbacks();
}

// Registers each tab's content under the raw value of its tab, the same string that every
// `switchToChild` call here uses; the two must stay in step. The factories capture the container
// and not the controller, so they can run later without tying the controller to its own child.
void ModEscalationTabController::setUpTabs()
{
    const auto container = this->container();
    _switchingViewController->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once,
                                   [container] {
                                       return makeTabContent<ModEscalationSignInViewController>(
                                           ModEscalationSignInViewController::NibName, container);
                                   }),
        std::string(rawValue(ModEscalationTab::signIn)));
    _switchingViewController->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once,
                                   [container] {
                                       return makeTabContent<ModEscalationPasscodeViewController>(
                                           ModEscalationPasscodeViewController::NibName, container);
                                   }),
        std::string(rawValue(ModEscalationTab::passcode)));
    // Shows the tab the manager already holds, which need not be the sign-in tab.
    _switchingViewController->switchToChild(std::string(rawValue(_model->currentTab()->value())));
}

void ModEscalationTabController::registerForModelCallbacks()
{
    std::weak_ptr<ModEscalationTabController> weakSelf =
        std::static_pointer_cast<ModEscalationTabController>(shared_from_this());
    // The callback reads the tab when it runs instead of capturing a value, so it switches to the
    // current choice.
    _updater.keepUpToDate({_model->currentTab()}, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->_switchingViewController)
            self->_switchingViewController->switchToChild(
                std::string(rawValue(self->_model->currentTab()->value())));
    });
}

void ModEscalationTabController::selectTab(TabButton& sender)
{
    _model->selectTab(sender.tag());
}

} // namespace app
