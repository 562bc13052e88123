/*
 * Builds the strip for remote control and keeps its label and icons in step with two managers. The
 * view model turns the managers' state into three string properties, one status sentence and two
 * image names. The view controller creates the views in loadView and connects them to a new model
 * in containerSetAndViewDidLoad, so loadView has to come first. Clicks travel the other way: a
 * button calls a model method, which hands the request to a manager, and the icons follow the
 * managers' properties, not the click.
 */
#include "app/share/RemoteControl/RDCControllerControls.h"

#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/share/ContentReceiveUIManager.h"
#include "app/ui/controls/RoundedCornerButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

// Builds the sentence from the name as it is at this moment; it does not watch the participant, so
// the caller has to run it again when the name changes.
std::string statusFor(const std::shared_ptr<clientcore::Participant>& controllee)
{
    std::string name;
    if (controllee) {
        if (const auto& known = controllee->name()->value(); known && !known->empty())
            name = *known;
    }
    // No participant, a name not yet set and an empty name all arrive here as an empty string and
    // share the placeholder.
    if (name.empty())
        name = foundation::localized("someone", "placeholder name for another person other then self");
    auto format = foundation::localized("You are controlling %@'s screen",
                                        "The participant's desktop that the user is currently controlling");
    // The placeholder is looked up because a translation may put it anywhere. For "Ana" the
    // English format gives "You are controlling Ana's screen"; a format without "%@" is returned
    // as it is, without the name.
    if (auto at = format.find("%@"); at != std::string::npos)
        format.replace(at, 2, name);
    return format;
}

void styleStripButton(SimpleButton& button, kit::Color normal, kit::Color hover)
{
    button.setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    button.textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    // Of the four button states, in the order of ButtonStateSet, the first two take the normal
    // colour and the last two the hover colour.
    button.backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{normal, normal, hover, hover});
    button.setTranslatesAutoresizingMaskIntoConstraints(false);
}

// A square button of the strip.
std::shared_ptr<SimpleButton> stripButton(kit::Color normal, kit::Color hover)
{
    auto button = SimpleButton::create();
    styleStripButton(*button, normal, hover);
    button->cornerRadius = CornerRadius::manual(0);
    button->textLeadingPadding = 0;
    return button;
}

} // namespace

// Members are initialised in the order of their declaration, and the class declares both managers
// ahead of the derived properties. Keep it that way: the derive calls below already read through
// the manager pointers. Each derived property maps a bool to an image name, so true from
// showControlsWhileControlling gives "rdc_controls_arrow_up".
RDCControllerControlsViewModel::RDCControllerControlsViewModel(basecore::Container& container)
    : _rdcControllerUIManager(container.resolveRequired<RDCControllerUIManagerProtocol>())
    , _contentReceiveUIManager(container.resolveRequired<ContentReceiveUIManagerProtocol>())
    , _arrow(talvo::derive(_rdcControllerUIManager->showControlsWhileControlling(),
                           [](bool shown) {
                               return std::string(shown ? "rdc_controls_arrow_up"
                                                        : "rdc_controls_arrow_down");
                           }))
    , _zoomIcon(talvo::derive(_contentReceiveUIManager->zoomed(), [](bool zoomed) {
        return std::string(zoomed ? "rdc_controls_zoom_out" : "rdc_controls_zoom_in");
    }))
{
    // The name follows whichever participant is controlled, and a name that arrives later.
    auto status = std::make_shared<talvo::StoredProperty<std::string>>(statusFor(nullptr));
    // Readers see the property as const through _status; the writable pointer stays with this
    // constructor and its closures.
    _status = status;
    auto controllee = _rdcControllerUIManager->currentControllee();
    _updater.keepUpToDate({controllee}, [this, controllee, status] {
        // Two levels of watching are needed: the outer updater follows who is controlled, the
        // inner one that participant's name. The inner one is replaced first, so that it holds a
        // registration for the current participant at most, and none when nobody is controlled.
        _nameUpdater = talvo::TalvoUpdater();
        auto participant = controllee->value();
        if (!participant) {
            status->setValue(statusFor(nullptr));
            return;
        }
        _nameUpdater.keepUpToDate({participant->name()},
                                  [participant, status] { status->setValue(statusFor(participant)); });
    });
    // Being the initialiser of a local static, the registration runs once, when the first model is
    // built, however many follow.
    static const bool reflected = foundation::reflectClass(
        "RDCControllerControlsViewModel", foundation::StoredProperties<RDCControllerControlsViewModel>()
                                              .add("status", &RDCControllerControlsViewModel::_status)
                                              .add("arrow", &RDCControllerControlsViewModel::_arrow)
                                              .add("zoomIcon", &RDCControllerControlsViewModel::_zoomIcon));
    (void)reflected;
}

void RDCControllerControlsViewModel::setZoomed()
{
    _contentReceiveUIManager->setZoomed();
}

void RDCControllerControlsViewModel::toggleMeetingControls()
{
    // Passes on the opposite of the current value. The arrow is not touched here, since it derives
    // from the same property of the manager.
    _rdcControllerUIManager->setShowControlsWhileControlling(
        !_rdcControllerUIManager->showControlsWhileControlling()->value());
}

void RDCControllerControlsViewModel::stopRDC()
{
    _rdcControllerUIManager->relinquishControl();
}

// Creates the views with their fixed looks and texts only. The status text, the arrow and the zoom
// icon depend on the model, which does not exist yet, and are filled in by
// containerSetAndViewDidLoad.
void RDCControllerControlsViewController::loadView()
{
    static const bool reflected =
        foundation::reflectClass("RDCControllerControlsViewController",
                                 foundation::StoredProperties<RDCControllerControlsViewController>().add(
                                     "model", &RDCControllerControlsViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {600, 28}});
    _descriptor = kit::TextField::labelWithString(std::string());
    _descriptor->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    _descriptor->setTextColor(kit::Color::white());
    _descriptor->setAlignment(kit::TextAlignment::center);
    _descriptor->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    _descriptor->setTranslatesAutoresizingMaskIntoConstraints(false);
    _descriptor->setAccessibilityIdentifier("RDC Status");
    _meetingControls = stripButton(Colors::darkKnight(), Colors::fiftyShadesDarker());
    _meetingControls->text->connect(
        std::optional(foundation::localized("Meeting controls", "Meeting controls of controller")));
    _meetingControls->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::right));
    _meetingControls->setAccessibilityIdentifier("RDC Meeting Controls");
    _zoom = stripButton(Colors::maru(), Colors::darkKnight());
    _zoom->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::center));
    _zoom->setAccessibilityIdentifier("RDC Zoom");
    // The strip's last button closes its rounded corner at the bottom right.
    _stop = RoundedCornerButton::create();
    styleStripButton(*_stop, Colors::watermelon(), Colors::watermelonHover());
    _stop->cornerRadius = CornerRadius::manual(15);
    _stop->roundedBottomRight->connect(true);
    _stop->textLeadingPadding = 4;
    _stop->paddingX = 16;
    _stop->text->connect(std::optional(foundation::localized("Stop desktop control", "Stop RDC control")));
    _stop->icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("rdc_stop_desktop_control")));
    _stop->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::left));
    _stop->setAccessibilityIdentifier("Stop desktop control");
    // The views are added before the constraints are activated, because those relate them to the
    // root and to one another.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_descriptor, _meetingControls, _zoom, _stop})
        root->addSubview(view);
    // The buttons are chained from the right edge, and the label starts 16 points from the left.
    // With a strip 600 wide and a stop button of, say, 150, the zoom button spans 414 to 450 and
    // the meeting controls end at 414. The gap after the label is a minimum of 16, so spare width
    // can collect there. Only the zoom button has a fixed width.
    kit::LayoutConstraint::activate({
        _descriptor->leadingAnchor().constraint(root->leadingAnchor(), kControlItemPadding),
        _descriptor->centerYAnchor().constraint(root->centerYAnchor()),
        _meetingControls->leadingAnchor().constraintGreaterThanOrEqual(_descriptor->trailingAnchor(),
                                                                       kControlItemPadding),
        _meetingControls->topAnchor().constraint(root->topAnchor()),
        _meetingControls->bottomAnchor().constraint(root->bottomAnchor()),
        _zoom->leadingAnchor().constraint(_meetingControls->trailingAnchor()),
        _zoom->topAnchor().constraint(root->topAnchor()),
        _zoom->bottomAnchor().constraint(root->bottomAnchor()),
        _zoom->widthAnchor().constraint(36),
        _stop->leadingAnchor().constraint(_zoom->trailingAnchor()),
        _stop->topAnchor().constraint(root->topAnchor()),
        _stop->bottomAnchor().constraint(root->bottomAnchor()),
        _stop->trailingAnchor().constraint(root->trailingAnchor()),
    });
    setView(root);
}

// Needs both the container, to resolve the managers, and the views from loadView, which are used
// below without a check.
void RDCControllerControlsViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<RDCControllerControlsViewModel>(*container());
    _updater.keepUpToDate({_model->controllerStatusMessage()}, [this] {
        const auto& text = _model->controllerStatusMessage()->value();
        _descriptor->setStringValue(text);
        // The label cuts a long text at its tail, so the tool tip carries the whole sentence.
        _descriptor->setToolTip(text);
    });
    _updater.keepUpToDate({_model->meetingControlsArrowName()}, [this] {
        _meetingControls->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(
            kit::Image::named(_model->meetingControlsArrowName()->value())));
        // Text and alignment are refreshed after each change of the icon that shares the button
        // with the text.
        _meetingControls->updateTextFontAndAlignment();
    });
    _updater.keepUpToDate({_model->zoomButtonIconName()}, [this] {
        _zoom->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(
            kit::Image::named(_model->zoomButtonIconName()->value())));
        _zoom->updateTextFontAndAlignment();
    });
    std::weak_ptr<RDCControllerControlsViewModel> model = _model;
    // Turns a model method into a click handler. The handler holds the model weakly, so a button
    // does not keep it alive, and a click after the model is gone does nothing.
    auto on = [model](void (RDCControllerControlsViewModel::*action)()) {
        return [model, action](kit::Control&) {
            if (auto strong = model.lock())
                ((*strong).*action)();
        };
    };
    _meetingControls->setAction(on(&RDCControllerControlsViewModel::toggleMeetingControls));
    _zoom->setAction(on(&RDCControllerControlsViewModel::setZoomed));
    _stop->setAction(on(&RDCControllerControlsViewModel::stopRDC));
    _meetingControls->updateTextFontAndAlignment();
    _stop->updateTextFontAndAlignment();
}

} // namespace app
