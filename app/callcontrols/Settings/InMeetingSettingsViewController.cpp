/*
 * Builds the settings tab in code and keeps its layout in step with the join mode. `loadView`
 * makes a scroll view whose contents hold the device section, a divider and the advanced section,
 * each section filled by a child controller's view. Once the container is set,
 * `containerSetAndViewDidLoad` makes the model, passes the container to both children and starts
 * following `hideDeviceSettings`. From then on `updateDeviceSettingsVisibility` swaps two
 * alternative top constraints of the advanced section. That second step relies on views, children
 * and a constraint made in `loadView`, so the view has to load first.
 */
#include "app/callcontrols/Settings/InMeetingSettingsViewController.h"

#include "app/callcontrols/Settings/InMeetingAdvancedSettingsViewController.h"
#include "app/callcontrols/Settings/InMeetingDeviceSelectionViewController.h"
#include "app/callcontrols/Settings/InMeetingSettingsViewModel.h"
#include "app/ui/foundation/SimpleBackgroundView.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

namespace {
constexpr kit::CGFloat kWidth = 320;
} // namespace

namespace {

// One name serves both as the storyboard's key and as the key of its single scene, whose factory
// makes a new controller per call. A name that is already registered is left as it is, so repeated
// calls are harmless and the first controller type given for a name stays.
template <typename Controller> void registerScene(std::string_view storyboard)
{
    const std::string name(storyboard);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<Controller>();
                       }}}});
}

} // namespace

void InMeetingSettingsViewController::registerStoryboard()
{
    registerScene<InMeetingSettingsViewController>(StoryboardName);
    // Registered under the name that the device selection controller declares, so the two cannot
    // drift apart.
    registerScene<UniversalSelfViewController>(
        InMeetingDeviceSelectionViewController::SelfViewStoryboardName);
}

InMeetingSettingsViewController::InMeetingSettingsViewController() = default;
InMeetingSettingsViewController::~InMeetingSettingsViewController() = default;

void InMeetingSettingsViewController::loadView()
{
    // A function-local static, so the class is reflected at the first load and not again for later
    // instances.
    static const bool reflected =
        foundation::reflectClass("InMeetingSettingsViewController",
                                 foundation::StoredProperties<InMeetingSettingsViewController>().add(
                                     "model", &InMeetingSettingsViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, 576}});
    auto scroll = std::make_shared<kit::ScrollView>();
    scroll->setHasVerticalScroller(true);
    scroll->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(scroll);
    _contents = std::make_shared<FlippedView>();
    _contents->setTranslatesAutoresizingMaskIntoConstraints(false);
    scroll->setDocumentView(_contents);
    _border = std::make_shared<kit::View>();
    _deviceSelectionSettings = std::make_shared<kit::View>();
    _advancedSettings = std::make_shared<kit::View>();
    _deviceSelection = std::make_shared<InMeetingDeviceSelectionViewController>();
    _advanced = std::make_shared<InMeetingAdvancedSettingsViewController>();
    // Both children join the controller hierarchy before their views are asked for in the loop
    // below.
    addChild(_deviceSelection);
    addChild(_advanced);
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_deviceSelectionSettings, _border, _advancedSettings}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        _contents->addSubview(view);
    }
    // The contents are tied to the clip view at the top, leading edge and width, but not at the
    // bottom. Their height therefore comes from the chain device section, divider, advanced
    // section, and when it exceeds the clip view's the tab scrolls vertically. The divider is
    // inset by 20 on both sides: in contents 320 wide it is 280 wide.
    const auto& clip = scroll->contentView();
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints{
        scroll->topAnchor().constraint(root->topAnchor()),
        scroll->bottomAnchor().constraint(root->bottomAnchor()),
        scroll->leadingAnchor().constraint(root->leadingAnchor()),
        scroll->trailingAnchor().constraint(root->trailingAnchor()),
        _contents->topAnchor().constraint(clip->topAnchor()),
        _contents->leadingAnchor().constraint(clip->leadingAnchor()),
        _contents->widthAnchor().constraint(clip->widthAnchor()),
        _deviceSelectionSettings->topAnchor().constraint(_contents->topAnchor()),
        _border->topAnchor().constraint(_deviceSelectionSettings->bottomAnchor()),
        _border->heightAnchor().constraint(1),
        _border->leadingAnchor().constraint(_contents->leadingAnchor(), 20),
        _border->trailingAnchor().constraint(_contents->trailingAnchor(), -20),
        _advancedSettings->bottomAnchor().constraint(_contents->bottomAnchor()),
    };
    // Each section spans the width of the contents, and its child's view is pinned to all four of
    // its edges. The section so takes its height from the child, and the child can be hidden or
    // moved through its section.
    for (const auto& [section, controller] :
         {std::pair<std::shared_ptr<kit::View>, std::shared_ptr<kit::ViewController>>{
              _deviceSelectionSettings, _deviceSelection},
          {_advancedSettings, _advanced}}) {
        auto embedded = controller->view();
        embedded->setTranslatesAutoresizingMaskIntoConstraints(false);
        section->addSubview(embedded);
        constraints.push_back(section->leadingAnchor().constraint(_contents->leadingAnchor()));
        constraints.push_back(section->trailingAnchor().constraint(_contents->trailingAnchor()));
        constraints.push_back(embedded->topAnchor().constraint(section->topAnchor()));
        constraints.push_back(embedded->bottomAnchor().constraint(section->bottomAnchor()));
        constraints.push_back(embedded->leadingAnchor().constraint(section->leadingAnchor()));
        constraints.push_back(embedded->trailingAnchor().constraint(section->trailingAnchor()));
    }
    // Activated together after the loop, when the views that the constraints join are all in one
    // tree.
    kit::LayoutConstraint::activate(constraints);
    // Kept out of the list above because it gets switched later. It starts active, so until the
    // model reports a value the layout is the one with the device section showing.
    _advancedSettingsTopToBorder = _advancedSettings->topAnchor().constraint(_border->bottomAnchor());
    _advancedSettingsTopToBorder->setActive(true);
    setView(root);
}

void InMeetingSettingsViewController::containerSetAndViewDidLoad()
{
    // The model comes first, since the callback registered at the end of this method reads it.
    _model = std::make_shared<InMeetingSettingsViewModel>(container());
    _deviceSelection->setContainer(container());
    _advanced->setContainer(container());
    view()->setAccessibilityIdentifier("Settings Panel");
    _border->setWantsLayer(true);
    _border->layer()->setBackgroundColor(kit::Color::fromBytes(216, 216, 216, 0.3));
    // Made here but left inactive: beside the active constraint to the divider it would demand two
    // different tops. It must exist before the updater is set up, as the callback switches it.
    _advancedSettingsTopToContainer = _advancedSettings->topAnchor().constraint(_contents->topAnchor());
    // The callback holds a bare `this`. `_updater` is the last member declared, so it is destroyed
    // before the views and constraints that the callback uses.
    _updater.keepUpToDate({_model->hideDeviceSettings()}, [this] { updateDeviceSettingsVisibility(); });
}

void InMeetingSettingsViewController::updateDeviceSettingsVisibility()
{
    // Deactivate before activating, so the two tops of the advanced section never hold together.
    const bool hide = _model->hideDeviceSettings()->value();
    if (!hide) {
        _advancedSettingsTopToContainer->setActive(false);
        _advancedSettingsTopToBorder->setActive(true);
    } else {
        // With this constraint off, the device section and the divider no longer add to the
        // contents' height, which then equals the advanced section's alone.
        _advancedSettingsTopToBorder->setActive(false);
        _advancedSettingsTopToContainer->setActive(true);
    }
    // Hiding is needed besides the constraint swap: both views keep their own constraints at the
    // top of the contents, where the advanced section now lies too.
    _border->setHidden(hide);
    _deviceSelectionSettings->setHidden(hide);
}

} // namespace app
