/*
 * Shows a small card with an arrow below it, telling the user that a camera, microphone or
 * speakers were not found. The device type selects the texts, the icon and the popup flag that the
 * close button clears. `setDeviceType` has to come before the view loads, because `viewDidLoad`
 * copies the model's contents into the controls once. Closing goes through the missing-device
 * manager; the controller does not remove its own view.
 */
#include "app/devices/NoDevicesDetectedViewController.h"

#include "app/services/ContainerProvider.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ContextualPointer.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {
namespace Metrics {
constexpr kit::CGFloat width = 280;
constexpr kit::CGFloat arrowWidth = 18;
constexpr kit::CGFloat arrowHeight = 9;
// Used as the icon's distance from the card's left and top edges and as the space below the text;
// `textWidth` subtracts it twice.
constexpr kit::CGFloat inset = 16;
} // namespace Metrics
} // namespace

// Takes the manager from the application container, so the container must be able to supply one.
// The other constructor accepts it directly.
NoDevicesDetectedViewModel::NoDevicesDetectedViewModel(DeviceNotDetectedType type)
    : NoDevicesDetectedViewModel(type, appContainer()->resolveRequired<NoAvailableDevicesUIManagerProtocol>())
{
}

NoDevicesDetectedViewModel::NoDevicesDetectedViewModel(
    DeviceNotDetectedType type, std::shared_ptr<NoAvailableDevicesUIManagerProtocol> manager)
    : _manager(std::move(manager))
    , _type(type)
{
    // Checked at construction, since `closeButtonClicked()` uses the manager without a test of its
    // own.
    foundation::precondition(_manager != nullptr, "the not-detected popup needs the missing-device manager");
    static const bool reflected = foundation::reflectClass(
        "NoDevicesDetectedViewModel", foundation::StoredProperties<NoDevicesDetectedViewModel>().add(
                                          "type", &NoDevicesDetectedViewModel::_type));
    (void)reflected;
}

// The table is built on the first call and kept, so the texts stay in the language that was in
// effect then. `at` throws for a type without an entry: a new type needs a row here and a case in
// `closeButtonClicked()`.
const NoDevicesDetectedViewModel::StateData& NoDevicesDetectedViewModel::stateData(DeviceNotDetectedType type)
{
    static const std::map<DeviceNotDetectedType, StateData> kStateDataMap{
        {DeviceNotDetectedType::cameraNotDetected,
         {foundation::localized("No camera detected", ""),
          foundation::localized("We can't detect a camera on your computer. Please connect a camera.", ""),
          "no_mic_icon"}},
        {DeviceNotDetectedType::microphoneNotDetected,
         {foundation::localized("No microphone detected", ""),
          foundation::localized(
              "We can't detect a microphone on your computer. Please connect a headset or join "
              "with phone audio.",
              ""),
          "no_mic_icon"}},
        {DeviceNotDetectedType::speakersNotDetected,
         {foundation::localized("No speakers detected", ""),
          foundation::localized(
              "We can't detect speakers on your computer. Please connect a headset or join with phone audio.",
              ""),
          "no_speaker_icon"}},
    };
    return kStateDataMap.at(type);
}

std::shared_ptr<kit::Image> NoDevicesDetectedViewModel::iconImage() const
{
    return kit::Image::named(stateData(_type).iconName);
}

void NoDevicesDetectedViewModel::closeButtonClicked()
{
    // Each type clears its own flag, so closing one popup leaves the others as they are. The
    // switch has no default; a type without a case would do nothing.
    switch (_type) {
    case DeviceNotDetectedType::cameraNotDetected:
        _manager->dismissNoAvailableCameraDevicesPopup();
        return;
    case DeviceNotDetectedType::microphoneNotDetected:
        _manager->dismissNoAvailableAudioDevicesPopup();
        return;
    case DeviceNotDetectedType::speakersNotDetected:
        _manager->dismissNoAvailableSpeakerDevicesPopup();
        return;
    }
}

void NoDevicesDetectedViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    // Makes repeated calls harmless: only the first one registers the storyboard.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           // The controller is made without a model, so the caller has to set the
                           // device type before its view is loaded.
                           return std::make_shared<NoDevicesDetectedViewController>();
                       }}}});
}

// Replaces the whole model. Calling it after loading would not refresh the texts or the icon, and
// the close button would still act on the earlier model.
void NoDevicesDetectedViewController::setDeviceType(DeviceNotDetectedType type)
{
    _model = std::make_shared<NoDevicesDetectedViewModel>(type);
}

void NoDevicesDetectedViewController::loadView()
{
    // The height of 120 is only a starting value; no constraint fixes it, and the final height
    // follows from the text.
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {Metrics::width, 120}});
    auto card = std::make_shared<kit::View>();
    // The layer has to be requested before `layer()` is used for the colour and the corners.
    card->setWantsLayer(true);
    card->layer()->setBackgroundColor(kit::Color::white());
    card->layer()->setCornerRadius(6);
    arrow = std::make_shared<ContextualPointer>(ArrowDirection::up);
    iconImage = std::make_shared<kit::ImageView>();
    titleText = kit::TextField::labelWithString("");
    titleText->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
    titleText->setTextColor(Colors::darkKnight());
    secondaryText = kit::TextField::wrappingLabelWithString("");
    secondaryText->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    secondaryText->setTextColor(Colors::darkKnight());
    // Takes off both insets, the icon (32), the gap after it (12) and 16 more on the right: 280 -
    // 32 - 32 - 12 - 16 = 188. The text thus runs from 60 to 248, and the close button starts at
    // 254, so the two do not touch.
    const kit::CGFloat textWidth = Metrics::width - 2 * Metrics::inset - 32 - 12 - 16;
    // A wrapping label needs a width to work out how many lines it takes; this matches its width
    // constraint below.
    secondaryText->setPreferredMaxLayoutWidth(textWidth);
    closeButton = SimpleButton::create(kit::Rect{{0, 0}, {16, 16}});
    for (const std::shared_ptr<kit::View>& view :
         std::initializer_list<std::shared_ptr<kit::View>>{card, arrow}) {
        // Otherwise the frame would be turned into constraints that conflict with the ones
        // activated below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{
             iconImage, titleText, secondaryText, closeButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        card->addSubview(view);
    }
    // All views are in the tree by now, which constraints between them require. Vertically they
    // form one chain: inset, title, 4 points, secondary text, inset, then the arrow down to the
    // root's bottom. A longer text therefore makes the card taller, and the root is always 9
    // points taller than the card.
    kit::LayoutConstraint::activate({
        root->widthAnchor().constraint(Metrics::width),
        card->topAnchor().constraint(root->topAnchor()),
        card->leadingAnchor().constraint(root->leadingAnchor()),
        card->trailingAnchor().constraint(root->trailingAnchor()),
        arrow->topAnchor().constraint(card->bottomAnchor()),
        arrow->centerXAnchor().constraint(root->centerXAnchor()),
        arrow->widthAnchor().constraint(Metrics::arrowWidth),
        arrow->heightAnchor().constraint(Metrics::arrowHeight),
        arrow->bottomAnchor().constraint(root->bottomAnchor()),
        iconImage->leadingAnchor().constraint(card->leadingAnchor(), Metrics::inset),
        iconImage->topAnchor().constraint(card->topAnchor(), Metrics::inset),
        iconImage->widthAnchor().constraint(32),
        iconImage->heightAnchor().constraint(32),
        titleText->leadingAnchor().constraint(iconImage->trailingAnchor(), 12),
        titleText->topAnchor().constraint(card->topAnchor(), Metrics::inset),
        secondaryText->leadingAnchor().constraint(titleText->leadingAnchor()),
        secondaryText->topAnchor().constraint(titleText->bottomAnchor(), 4),
        secondaryText->widthAnchor().constraint(textWidth),
        secondaryText->bottomAnchor().constraint(card->bottomAnchor(), -Metrics::inset),
        closeButton->topAnchor().constraint(card->topAnchor(), 10),
        closeButton->trailingAnchor().constraint(card->trailingAnchor(), -10),
        closeButton->widthAnchor().constraint(16),
        closeButton->heightAnchor().constraint(16),
    });
    // Set last, when the tree is complete, so the view never appears half built.
    setView(root);
}

void NoDevicesDetectedViewController::viewDidLoad()
{
    static const bool reflected =
        foundation::reflectClass("NoDevicesDetectedViewController",
                                 foundation::StoredProperties<NoDevicesDetectedViewController>().add(
                                     "model", &NoDevicesDetectedViewController::_model));
    (void)reflected;
    kit::ViewController::viewDidLoad();
    // Stops here with a clear message, since the lines below use the model unchecked.
    foundation::precondition(_model != nullptr, "the not-detected popup's type is set before it loads");
    titleText->setStringValue(_model->titleText());
    secondaryText->setStringValue(_model->secondaryText());
    iconImage->setImage(_model->iconImage());
    // The arrow hangs from the card's bottom edge, so it points down; this replaces the direction
    // it was created with.
    arrow->setArrowDirection(ArrowDirection::down);
    closeButton->cornerRadius = CornerRadius::manual(0);
    // Clear in all button states, so hovering shows only through the change of icon.
    closeButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    const auto normal = kit::Image::named("close");
    const auto hover = kit::Image::named("close_hover");
    closeButton->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>{normal, normal, hover, hover});
    closeButton->setAccessibilityLabel(foundation::localized("Close", "not-detected popup close button"));
    // The action captures the model, not the controller. The button belongs to the controller, so
    // capturing a shared pointer to the controller would form a cycle and keep both alive; the
    // model holds no reference back.
    auto model = _model;
    closeButton->setAction([model](kit::Control&) { model->closeButtonClicked(); });
}

} // namespace app
