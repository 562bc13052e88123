/*
 * Hosts the side panel's content: a white background, a switching controller that shows one tab at
 * a time, and a close button on top. Setup has two halves that may finish in either order,
 * embedding the switching controller and receiving the container, and the panel starts following
 * the current tab only once both are done. From then on each tab change in the model picks the
 * child to show. The close button merely asks the model for the closed tab.
 */
#include "app/sidepanel/Panel/SidePanelViewController.h"

#include "app/sidepanel/AppPanel/AppPanelViewControllers.h"
#include "app/sidepanel/Panel/SidePanelCloseButton.h"
#include "app/sidepanel/Panel/SidePanelViewModel.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "app/ui/foundation/ViewAnimations.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Shadow.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/Path.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

constexpr kit::CGFloat kCloseButtonSize = 32;

// Falls to the left, over the content beside the panel. The panel and its close button share it.
kit::Shadow panelShadow()
{
    kit::Shadow shadow;
    shadow.setShadowColor(normalColor(28, 28, 29, 0.26));
    shadow.setShadowBlurRadius(4);
    shadow.setShadowOffset({-2, 0});
    return shadow;
}

// Both views must already be in one hierarchy when the constraints are activated, so callers add
// the subview first.
void fill(const std::shared_ptr<kit::View>& view, const std::shared_ptr<kit::View>& in)
{
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate({view->topAnchor().constraint(in->topAnchor()),
                                     view->bottomAnchor().constraint(in->bottomAnchor()),
                                     view->leadingAnchor().constraint(in->leadingAnchor()),
                                     view->trailingAnchor().constraint(in->trailingAnchor())});
}

} // namespace

void SidePanelViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<SidePanelViewController>();
                       }}}});
}

SidePanelViewController::SidePanelViewController() = default;
SidePanelViewController::~SidePanelViewController() = default;

// Nests the tab area in the background view, and the background view in the root. The container is
// not needed yet.
void SidePanelViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, 576}});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityLabel(foundation::localized("Side panel", "The in-meeting side panel"));
    _sidePanel = std::make_shared<BackgroundFillView>();
    _sidePanel->setBackgroundColor(kit::Color::white());
    _tabArea = std::make_shared<kit::View>();
    _closeButton = SidePanelCloseButton::create();
    root->addSubview(_sidePanel);
    fill(_sidePanel, root);
    _sidePanel->addSubview(_tabArea);
    fill(_tabArea, _sidePanel);
    _closeButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Added to the root after the panel, so the button is drawn above whatever tab is showing.
    root->addSubview(_closeButton);
    kit::LayoutConstraint::activate({
        _closeButton->topAnchor().constraint(root->topAnchor(), 12),
        _closeButton->trailingAnchor().constraint(root->trailingAnchor(), -12),
        _closeButton->widthAnchor().constraint(kCloseButtonSize),
        _closeButton->heightAnchor().constraint(kCloseButtonSize),
    });
    // The cast is needed because shared_from_this() returns a base type. The weak pointer avoids a
    // cycle, since the controller owns the button and the button owns this action.
    std::weak_ptr<SidePanelViewController> weak =
        std::static_pointer_cast<SidePanelViewController>(shared_from_this());
    _closeButton->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->hideSidePanel();
    });
    setView(root);
    // The scene's embed segue, unless one was prepared before the view loaded.
    if (!_switching)
        embedSwitchingViewController(std::make_shared<SwitchingViewController>());
    else
        attachSwitchingView();
}

// Called from both loadView and embedSwitchingViewController. If embedding comes first there is no
// tab area yet, so this returns and loadView attaches the view later. The parent check stops a
// second attachment.
void SidePanelViewController::attachSwitchingView()
{
    if (!_switching || !_tabArea || _switching->parent())
        return;
    addChild(_switching);
    _tabArea->addSubview(_switching->view());
    fill(_switching->view(), _tabArea);
}

void SidePanelViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<SidePanelViewModel>(container());
    // A tab made before the container was set gets it now.
    if (_switching) {
        for (const auto& [key, config] : _switching->viewControllerConfigs()) {
            // A tab not yet made has a null instance, and the cast then gives null too, so it is
            // skipped along with controllers that take no container.
            auto* aware = dynamic_cast<ContainerAware*>(config->currentInstance().get());
            // Children that makeChild already gave a container are left alone.
            if (aware && !aware->container())
                aware->setContainer(container());
        }
    }
    const auto shadow = panelShadow();
    _sidePanel->setShadow(shadow);
    // Keeps the button invisible until animateCloseButtonIn fades it in.
    _closeButton->setAlphaValue(0);
    _closeButton->setShadow(shadow);
    startFollowingIfReady();
}

// The path depends on the button's size, so it is rebuilt after each layout. At 32 by 32 both
// radii are 16, which makes a circle. Before the button has a height or a layer there is nothing
// to build.
void SidePanelViewController::viewDidLayout()
{
    ContainerPassingViewController::viewDidLayout();
    const auto bounds = _closeButton->bounds();
    if (bounds.height() > 0 && _closeButton->layer())
        _closeButton->layer()->setShadowPath(
            kit::Path::roundedRect(bounds, bounds.width() / 2, bounds.height() / 2));
}

// The controller is stored first because the three calls after it all read `_switching`.
void SidePanelViewController::embedSwitchingViewController(
    const std::shared_ptr<SwitchingViewController>& switching)
{
    _switching = switching;
    attachSwitchingView();
    registerTabs();
    startFollowingIfReady();
}

// Only changes the model's tab; the panel's own state follows through currentTabChanged. Before
// the container is set there is no model, and this does nothing.
void SidePanelViewController::hideSidePanel()
{
    if (_model)
        _model->switchToTab(SidePanelTab::closed);
}

// The container may still be null if a tab is made early; containerSetAndViewDidLoad then supplies
// it to the existing instance.
std::shared_ptr<kit::ViewController> SidePanelViewController::makeChild(std::string_view storyboard)
{
    auto child = kit::Storyboard::named(std::string(storyboard))
                     ->instantiateInitialControllerAs<kit::ViewController>();
    if (auto* aware = dynamic_cast<ContainerAware*>(child.get()))
        aware->setContainer(container());
    return child;
}

void SidePanelViewController::registerTabs()
{
    std::weak_ptr<SidePanelViewController> weak =
        std::static_pointer_cast<SidePanelViewController>(shared_from_this());
    // The switching controller that calls these is the panel's own, so the panel is there whenever a
    // tab is made.
    auto factory = [weak](std::string_view storyboard) {
        // Captures a string view, not a copy of the text, so each storyboard name passed in must
        // outlive the registration, as a constant does.
        return [weak, storyboard]() -> std::shared_ptr<kit::ViewController> {
            return weak.lock()->makeChild(storyboard);
        };
    };
    // The key is the tab's raw value, and currentTabChanged builds its lookup key the same way, so
    // the two must change together. The closed tab has no child, and currentTabChanged returns
    // before it would look for one.
    _switching->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once, factory(PeopleStoryboard)),
        std::string(kSidePanelTabs.rawValue(SidePanelTab::people)));
    _switching->registerChild(ViewControllerConfig::make(InitializationPolicy::once, factory(ChatStoryboard)),
                              std::string(kSidePanelTabs.rawValue(SidePanelTab::chat)));
    _switching->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once,
                                   factory(AppPanelContainerViewController::StoryboardName)),
        std::string(kSidePanelTabs.rawValue(SidePanelTab::apps)));
    _switching->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once, factory(SettingsStoryboard)),
        std::string(kSidePanelTabs.rawValue(SidePanelTab::settings)));
}

// Called after each half of the setup; the call that finds both the model and the switching
// controller present subscribes, and `_following` prevents a second subscription.
void SidePanelViewController::startFollowingIfReady()
{
    if (_following || !_model || !_switching)
        return;
    _following = true;
    // Records whether the panel is already open, so the first change after this picks the right
    // transition.
    _sidePanelShown = _model->isSidePanelOpen()->value();
    std::weak_ptr<SidePanelViewController> weak =
        std::static_pointer_cast<SidePanelViewController>(shared_from_this());
    _model->currentTab()->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->currentTabChanged();
    });
}

// From closed to chat the child appears with no transition, as the panel itself is just coming
// into view. From chat to people it crossfades. On closing, the last child is left in place, so
// the panel does not go blank while it leaves.
void SidePanelViewController::currentTabChanged()
{
    const bool wasShown = _sidePanelShown;
    if (!_model->isSidePanelOpen()->value()) {
        _sidePanelShown = false;
        return;
    }
    _switching->switchToChild(std::string(kSidePanelTabs.rawValue(_model->currentTab()->value())),
                              wasShown ? kit::transitionCrossfade : kit::transitionNone);
    _sidePanelShown = true;
}

// Needs loadView to have run, as the button is used without a check; the same holds for
// animateCloseButtonOut.
void SidePanelViewController::animateCloseButtonIn(double delay)
{
    _closeButton->animateIn(delay);
}

void SidePanelViewController::animateCloseButtonOut(double delay)
{
    animateOut(*_closeButton, delay);
}

} // namespace app
