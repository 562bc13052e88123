/*
 * Moves the device panel, the settings button and the dashboard's left-hand element in answer to
 * two model properties. The dashboard state drives `updateState`, which picks an exit or a return;
 * the dropdown flag drives `updateDeviceSelectionContainerVisiblity`, which places the panel
 * alone. Both work on the panel's two exclusive constraint sets, open and hidden. The ends of
 * transitions go back to the model through a guarded callback. The left-hand constraint must be
 * set before the view loads, which `embedDeviceDrawer` sees to.
 */
#include "app/dashboard/DashboardDeviceSelectionViewController.h"

#include "app/devices/DeviceSelectionViewController.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/ViewAnimations.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

#include <utility>

namespace app {

namespace {

// Empty space lets clicks through to the dashboard under it.
class PassThroughView final : public kit::View {
public:
    PassThroughView()
        : kit::View(kit::Rect{{0, 0}, {DashboardDeviceSelectionViewController::kAreaWidth, 540}})
    {
    }
    // The drawer's root and the strip around it are both of this class, and both have to give up a
    // hit on themselves, or the outer one would take the click. A hit on a child, such as the
    // settings button, is returned unchanged.
    kit::View* hitTest(kit::Point point) override
    {
        kit::View* hit = kit::View::hitTest(point);
        return hit == this ? nullptr : hit;
    }
};

} // namespace

// `_container` is declared before `_model`, so it is already set when the services are resolved
// from it; the parameter has been moved from by then. The container must not be null, since it is
// dereferenced here.
DashboardDeviceSelectionViewController::DashboardDeviceSelectionViewController(
    std::shared_ptr<basecore::Container> container)
    : _container(std::move(container))
    , _model(DashboardDeviceSelectionViewModel::create(
          DashboardDeviceSelectionViewModel::servicesFrom(*_container)))
{
    static const bool reflected =
        foundation::reflectClass("DashboardDeviceSelectionViewController",
                                 foundation::StoredProperties<DashboardDeviceSelectionViewController>().add(
                                     "model", &DashboardDeviceSelectionViewController::_model));
    (void)reflected;
}

DashboardDeviceSelectionViewController::~DashboardDeviceSelectionViewController() = default;

void DashboardDeviceSelectionViewController::loadView()
{
    auto root = std::make_shared<PassThroughView>();
    // The hidden panel lies just past the right edge; without clipping it could still be drawn
    // there.
    root->setClipsToBounds(true);
    deviceSelectionContainer = root;
    setView(root);
}

void DashboardDeviceSelectionViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // `updateState` moves this constraint without a null check, so a missing one has to be caught
    // here.
    foundation::precondition(leftObjectLeadingConstraint != nullptr,
                             "the device drawer needs its dashboard's left-hand element");
    const auto& root = view();

    settingsButton = SimpleButton::create(kit::Rect::zero());
    settingsButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    settingsButton->icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("settings")));
    settingsButton->text->connect(std::optional<std::string>(
        foundation::Text::uppercased(foundation::localized("Settings", "dashboard settings button"), {})));
    settingsButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    settingsButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    settingsButton->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    settingsButton->updateTextFontAndAlignment();
    settingsButton->paddingX = 6;
    settingsButton->textLeadingPadding = 6;
    settingsButton->setKeyEquivalent(",");
    settingsButton->setAccessibilityLabel(foundation::localized("Settings", "dashboard settings button"));
    addShadow(*settingsButton, kit::Color::black(), 3, {0, 0});
    // The button and the updater belong to this object and hold their handlers, so a strong
    // pointer in them would form a cycle and the drawer would never be freed.
    std::weak_ptr<DashboardDeviceSelectionViewController> weakSelf =
        std::static_pointer_cast<DashboardDeviceSelectionViewController>(shared_from_this());
    settingsButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->showSettings();
    });
    root->addSubview(settingsButton);

    _panel = std::make_shared<DeviceSelectionViewController>(_container);
    deviceSelection = _panel->view();
    deviceSelection->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(deviceSelection);
    addChild(_panel);

    // Made but not activated: the panel's horizontal place is left to the open or the hidden set,
    // which the handlers below switch.
    deviceSelectionLeading = deviceSelection->leadingAnchor().constraint(root->leadingAnchor(), 20);
    deviceSelectionTrailing = deviceSelection->trailingAnchor().constraint(root->trailingAnchor(), -20);
    kit::LayoutConstraint::activate({
        settingsButton->topAnchor().constraint(root->topAnchor(), 24),
        settingsButton->trailingAnchor().constraint(root->trailingAnchor(), -24),
        settingsButton->heightAnchor().constraint(28),
        // Low in the strip, so the camera menu has room to grow upwards out of its dropdown.
        deviceSelection->topAnchor().constraintGreaterThanOrEqual(settingsButton->bottomAnchor(), 24),
        deviceSelection->bottomAnchor().constraint(root->bottomAnchor(), -kPanelBottomInset),
    });
    _deviceSelectionOpenConstraints = {deviceSelectionLeading, deviceSelectionTrailing};
    // Puts the panel's left edge on the strip's right edge: x = 320 in a strip 320 wide, against x
    // = 20 when open.
    deviceSelectionHiddenLeadingPosition =
        root->trailingAnchor().constraint(deviceSelection->leadingAnchor());
    // Holds in both positions, since the hidden one fixes just the leading edge and would leave
    // the width open.
    kit::LayoutConstraint::activate(
        {deviceSelection->widthAnchor().constraint(DeviceSelectionViewController::kWidth)});

    // Subscribed once the button, the panel and the constraints exist, as the handlers use them
    // without checks.
    _updater.keepUpToDate({_model->state()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateState();
    });
    // The first run places the panel without animation, later ones slide it. The flag is on the
    // heap because the handler outlives this method.
    auto first = std::make_shared<bool>(true);
    _updater.keepUpToDate({_model->showDeviceSelectionDropdowns()}, [weakSelf, first] {
        if (auto self = weakSelf.lock())
            self->updateDeviceSelectionContainerVisiblity(!*first);
        *first = false;
    });
    deviceSelection->setWantsLayer(true);
    root->layoutSubtreeIfNeeded();
}

void DashboardDeviceSelectionViewController::showSettings()
{
    // Changes the model alone; the panel moves because `viewDidLoad` subscribed to the dropdown
    // flag.
    _model->toggleDeviceSelectionDropdownsVisiblity();
}

void DashboardDeviceSelectionViewController::viewDidAppear()
{
    kit::ViewController::viewDidAppear();
    // Just these two states wait for a report of their end, which is withheld while the drawer is
    // in no window. `updateState` raises the count again, so an earlier run still pending cannot
    // report as well.
    const auto state = _model->state()->value();
    if (state == DashboardUIState::transitioningToJoining ||
        state == DashboardUIState::transitioningToDashboard)
        updateState();
}

bool DashboardDeviceSelectionViewController::onScreen()
{
    // `isViewLoaded` comes first so that the question itself does not load the view.
    return isViewLoaded() && view()->window() != nullptr;
}

void DashboardDeviceSelectionViewController::updateState()
{
    std::weak_ptr<DashboardDeviceSelectionViewController> weakSelf =
        std::static_pointer_cast<DashboardDeviceSelectionViewController>(shared_from_this());
    // If an exit begins as 1 and a return begins as 2 before it ends, the exit's end finds 2 and
    // reports nothing.
    const unsigned transition = ++_transitions;
    // Each dashboard's drawer plays the animations; only the one on screen tells the state machine
    // their ends (the other dashboard's would be a second report). When neither is on screen, the one
    // that appears next plays it again.
    auto ended = [weakSelf, transition](void (DashboardDeviceSelectionViewModel::*report)()) {
        // The conditions are checked when the animation ends, not when it begins, since the drawer
        // may have gone or left its window meanwhile.
        return [weakSelf, transition, report] {
            auto self = weakSelf.lock();
            if (self && self->_transitions == transition && self->onScreen())
                ((*self->_model).*report)();
        };
    };
    switch (_model->state()->value()) {
    case DashboardUIState::dashboard:
        moveDashboardElementsIn(true);
        break;
    case DashboardUIState::transitioningToJoining:
        moveDashboardElementsOut(false,
                                 ended(&DashboardDeviceSelectionViewModel::transitionToJoiningComplete));
        break;
    case DashboardUIState::showingUltimateJoinScreen:
        // The same exit without a report, which also puts the elements out for a drawer first
        // loaded in this state.
        moveDashboardElementsOut(false);
        break;
    // Nothing moves here: the elements stay where the earlier state put them.
    case DashboardUIState::joining:
    case DashboardUIState::joinError:
        break;
    case DashboardUIState::transitioningToDashboard:
        moveDashboardElementsIn(false,
                                ended(&DashboardDeviceSelectionViewModel::transitionToDashboardComplete));
        break;
    }
}

// Hides the panel whatever the dropdown flag says and leaves the flag as it is, so that
// `moveDashboardElementsIn` can later bring back an open panel and keep a closed one hidden. The
// left-hand element's constant goes from 20 to -500, 520 points to the left.
void DashboardDeviceSelectionViewController::moveDashboardElementsOut(bool immediately,
                                                                      std::function<void()> onCompletion)
{
    _model->isDeviceSelectionParentContainerOpen(false);
    std::weak_ptr<DashboardDeviceSelectionViewController> weakSelf =
        std::static_pointer_cast<DashboardDeviceSelectionViewController>(shared_from_this());
    kit::AnimationContext::runAnimationGroup(
        [weakSelf, immediately](kit::AnimationContext& context) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            context.setDuration(immediately ? 0 : kSlideDuration);
            self->leftObjectLeadingConstraint->animator().setConstant(kLeftObjectOutLeading);
            // Off before on: the panel's leading edge cannot be 20 points inside the strip and at
            // its right edge at once.
            kit::LayoutConstraint::deactivate(self->_deviceSelectionOpenConstraints);
            kit::LayoutConstraint::activate({self->deviceSelectionHiddenLeadingPosition});
            animateLayout(self->view());
            animateOut(*self->settingsButton, 0.4);
        },
        std::move(onCompletion));
}

// Works in two steps: the left-hand element and the button return first, and the panel follows in
// the completion handler, as the dropdown flag says.
void DashboardDeviceSelectionViewController::moveDashboardElementsIn(bool immediately,
                                                                     std::function<void()> onCompletion)
{
    _model->isDeviceSelectionParentContainerOpen(true);
    std::weak_ptr<DashboardDeviceSelectionViewController> weakSelf =
        std::static_pointer_cast<DashboardDeviceSelectionViewController>(shared_from_this());
    kit::AnimationContext::runAnimationGroup(
        [weakSelf, immediately](kit::AnimationContext& context) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            context.setDuration(immediately ? 0 : kReturnDuration);
            self->leftObjectLeadingConstraint->animator().setConstant(leftObjectOpenLeadingConstraint);
            animateIn(*self->settingsButton, 0);
        },
        [weakSelf, immediately, onCompletion = std::move(onCompletion)] {
            if (auto self = weakSelf.lock())
                self->updateDeviceSelectionContainerVisiblity(!immediately);
            // Called once the panel's slide has begun, not when it has ended, and even if the
            // drawer is gone, hence outside the test above.
            if (onCompletion)
                onCompletion();
        });
}

void DashboardDeviceSelectionViewController::updateDeviceSelectionContainerVisiblity(bool animate)
{
    const bool open = _model->showDeviceSelectionDropdowns()->value();
    if (open) {
        kit::LayoutConstraint::deactivate({deviceSelectionHiddenLeadingPosition});
        kit::LayoutConstraint::activate(_deviceSelectionOpenConstraints);
    } else {
        kit::LayoutConstraint::deactivate(_deviceSelectionOpenConstraints);
        kit::LayoutConstraint::activate({deviceSelectionHiddenLeadingPosition});
    }
    // Switching the constraints does not yet move the panel; a layout pass does, at once here or
    // over 0.65 seconds in the group below.
    if (!animate) {
        view()->layoutSubtreeIfNeeded();
        return;
    }
    std::weak_ptr<DashboardDeviceSelectionViewController> weakSelf =
        std::static_pointer_cast<DashboardDeviceSelectionViewController>(shared_from_this());
    kit::AnimationContext::runAnimationGroup([weakSelf, open](kit::AnimationContext& context) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        context.setDuration(kSlideDuration);
        // Lets the layout pass below animate the panel's frame, which would otherwise jump while
        // the alpha fades.
        context.setAllowsImplicitAnimation(true);
        self->deviceSelection->animator().setAlphaValue(open ? 1.0 : 0.2);
        self->view()->layoutSubtreeIfNeeded();
    });
}

std::shared_ptr<DashboardDeviceSelectionViewController>
embedDeviceDrawer(kit::ViewController& parent, const std::shared_ptr<kit::View>& area,
                  std::shared_ptr<basecore::Container> container,
                  std::shared_ptr<kit::LayoutConstraint> leftObjectLeadingConstraint)
{
    auto drawer = std::make_shared<DashboardDeviceSelectionViewController>(std::move(container));
    // Has to come before `view()`, which loads the view and so runs the precondition in
    // `viewDidLoad`.
    drawer->leftObjectLeadingConstraint = std::move(leftObjectLeadingConstraint);
    const auto& drawerView = drawer->view();
    drawerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    area->addSubview(drawerView);
    fillTo(drawerView, area);
    parent.addChild(drawer);
    return drawer;
}

std::shared_ptr<kit::View> makeDeviceDrawerArea()
{
    return std::make_shared<PassThroughView>();
}

// `area` must already be inside `root`, because constraints need their views in one hierarchy. The
// width is fixed, so the strip stays 320 points wide however wide the dashboard gets.
void placeDeviceDrawerArea(const std::shared_ptr<kit::View>& area, const std::shared_ptr<kit::View>& root)
{
    kit::LayoutConstraint::activate({
        area->topAnchor().constraint(root->topAnchor()),
        area->bottomAnchor().constraint(root->bottomAnchor()),
        area->trailingAnchor().constraint(root->trailingAnchor()),
        area->widthAnchor().constraint(DashboardDeviceSelectionViewController::kAreaWidth),
    });
}

} // namespace app
