/*
 * Builds the in-meeting toolbar of share, audio, audio-switch, video and leave buttons and ties it
 * to a view model. loadView creates and lays out the buttons; the model is made only once the
 * container is set, and the bindings follow. After that, state flows from the model's properties
 * into the buttons, while clicks, menu choices and hovering flow back to the model. Callbacks hold
 * the model and the controller weakly. A hint popover on the microphone follows a flag of the
 * model, and tooltips are added when the bar is about to appear.
 */
#include "app/callcontrols/Toolbar/CallControlViewController.h"

#include "app/callcontrols/Toolbar/CallControlDropdown.h"
#include "app/callcontrols/Toolbar/CallControlViewModel.h"
#include "app/callcontrols/Toolbar/IndicatingAudioCallControlButton.h"
#include "app/devices/AnimatedMic/AnimatedMicView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/hints/FTUEDialogViewController.h"
#include "app/ui/hints/FTUEDialogViewModel.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/Shadow.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

namespace {

struct Metrics {
    static constexpr kit::CGFloat gap = 16;
    static constexpr kit::CGFloat dropdownGap = 2;
    // The band along the window content's top and bottom edges that does not count as over the bar.
    static constexpr kit::CGFloat edgeInset = 15;
};

// Numbers the buttons through setTag; the audio dropdown gets no tag.
enum Tag { audioTag = 1, videoTag = 2, shareTag = 3, leaveTag = 4 };

// The same text serves as identifier and spoken label. Callers that pass localized text therefore
// get an identifier that changes with the language, and a lookup by identifier has to use the same
// localized string.
void identify(kit::View& view, const std::string& identifier)
{
    view.setAccessibilityIdentifier(identifier);
    view.setAccessibilityLabel(identifier);
}

} // namespace

CallControlViewController::CallControlViewController() = default;
CallControlViewController::~CallControlViewController() = default;

// Creates views only; the model does not exist yet, so nothing here may read it.
void CallControlViewController::loadView()
{
    static const bool reflected = foundation::reflectClass(
        "CallControlViewController", foundation::StoredProperties<CallControlViewController>().add(
                                         "model", &CallControlViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>();
    // The buttons' tooltips hang under the bar: its bounds must not cut them off.
    root->setClipsToBounds(false);
    _shareButton = CallControlButton::create();
    _audioButton = IndicatingAudioCallControlButton::create();
    _audioDropdownButton = CallControlDropdown::create();
    _videoButton = CallControlButton::create();
    _leaveButton = CallControlButton::create();
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _shareButton, _audioButton, _audioDropdownButton, _videoButton, _leaveButton}) {
        // Constraints alone position the buttons; frames translated from autoresizing masks would
        // conflict with them.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // The buttons form one chain from the root's leading to its trailing edge, so the bar's width
    // follows from its content: four button sizes, one dropdown size and 16 + 2 + 16 + 16 = 50
    // points of gaps. A button added to the bar must be linked into this chain.
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints{
        _shareButton->leadingAnchor().constraint(root->leadingAnchor()),
        _audioButton->leadingAnchor().constraint(_shareButton->trailingAnchor(), Metrics::gap),
        _audioDropdownButton->leadingAnchor().constraint(_audioButton->trailingAnchor(),
                                                         Metrics::dropdownGap),
        _audioDropdownButton->centerYAnchor().constraint(_audioButton->centerYAnchor()),
        _audioDropdownButton->widthAnchor().constraint(kDropdownSize),
        _audioDropdownButton->heightAnchor().constraint(kDropdownSize),
        _videoButton->leadingAnchor().constraint(_audioDropdownButton->trailingAnchor(), Metrics::gap),
        _leaveButton->leadingAnchor().constraint(_videoButton->trailingAnchor(), Metrics::gap),
        _leaveButton->trailingAnchor().constraint(root->trailingAnchor()),
    };
    // These four fix the bar's height by touching its top and bottom. The dropdown is left out
    // because it has its own size and is centred on the audio button.
    for (const auto& button : {std::static_pointer_cast<kit::View>(_shareButton),
                               std::static_pointer_cast<kit::View>(_audioButton),
                               std::static_pointer_cast<kit::View>(_videoButton),
                               std::static_pointer_cast<kit::View>(_leaveButton)}) {
        constraints.push_back(button->widthAnchor().constraint(kButtonSize));
        constraints.push_back(button->heightAnchor().constraint(kButtonSize));
        constraints.push_back(button->topAnchor().constraint(root->topAnchor()));
        constraints.push_back(button->bottomAnchor().constraint(root->bottomAnchor()));
    }
    kit::LayoutConstraint::activate(constraints);
    setView(root);
}

// The order matters: the model needs the container, configureButtons reads the model, and the
// subscriptions below use both the model and the buttons from loadView.
void CallControlViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<CallControlViewModel>(container());
    view()->setShadow(kit::Shadow());
    configureButtons();
    // The area follows the bar's visible rectangle, as the bar is laid out only after it loads.
    view()->addTrackingArea(kit::TrackingArea::make(
        kit::Rect::zero(),
        kit::trackingMouseEnteredAndExited | kit::trackingActiveInKeyWindow | kit::trackingInVisibleRect,
        shared_from_this()));
    auto weakSelf = std::weak_ptr<CallControlViewController>(
        std::static_pointer_cast<CallControlViewController>(shared_from_this()));
    // Lets the model open the menu without knowing the view. A click on the dropdown takes the
    // button's own action instead, and both end in initalizeMenuPopUp.
    _model->events().openAudioDropdown.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->openAudioMenuDropDown();
    });
    _updater.keepUpToDate({_model->shouldShowMuteFTUE}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->showMuteFTUE();
    });
}

// Brings the popover in line with the model's flag, in both directions. It is called when the flag
// changes and again when the bar appears, so it has to cope with being run repeatedly.
void CallControlViewController::showMuteFTUE()
{
    if (!_model->shouldShowMuteFTUE->value()) {
        if (auto popover = _ftuePopover)
            popover->performClose();
        return;
    }
    // A popover already on screen is kept. One that was created while the microphone had no window
    // is not shown, so it does not count and is replaced by a new one.
    if (_ftuePopover && _ftuePopover->isShown())
        return;
    auto popover = createStandaloneFTUEPopover(_model->callControlMuteFTUEViewModel);
    popover->setDelegate(std::dynamic_pointer_cast<kit::PopoverDelegate>(shared_from_this()));
    // Stored before showing, because popoverDidClose recognises the current popover by comparing
    // with this member.
    _ftuePopover = popover;
    // Shown only where the microphone is on screen; a later change of the flag tries again.
    if (_audioButton->window())
        popover->show(kit::Rect::zero(), *_audioButton, kit::RectEdge::minY);
}

// Passes a dismissal on to the hint's model, whether the user or performClose closed the popover.
// The close of an earlier popover that has been replaced is ignored. Moving the member into the
// queued block also empties it at once, so the next showMuteFTUE starts with a new popover.
void CallControlViewController::popoverDidClose(kit::Popover& popover)
{
    if (&popover != _ftuePopover.get())
        return;
    _model->callControlMuteFTUEViewModel->dialogDismissed();
    // The closing popover is still running its close: it goes on the next turn.
    foundation::DispatchQueue::main().async([closing = std::move(_ftuePopover)] {});
}

// Connects each button once to the model's properties and actions. It must run after the model is
// set, as the model is dereferenced at once, and a second run would subscribe to the dropdown's
// events twice.
void CallControlViewController::configureButtons()
{
    const auto& m = *_model;
    std::weak_ptr<CallControlViewModel> weakModel = _model;
    // Wraps a model method as a button action. The button keeps the action, so the model is
    // captured weakly and a click after the model is gone does nothing.
    auto onClick = [weakModel](void (CallControlViewModel::*method)()) {
        return [weakModel, method](kit::Control&) {
            if (auto model = weakModel.lock())
                (model.get()->*method)();
        };
    };
    // Opacity is a setter and not a connectable property, so the updater applies it whenever the
    // value changes. The view is held weakly and the property strongly.
    auto bindAlpha = [this](const std::shared_ptr<kit::View>& view,
                            const std::shared_ptr<const talvo::Property<kit::CGFloat>>& alpha) {
        _updater.keepUpToDate({alpha}, [weakView = std::weak_ptr<kit::View>(view), alpha] {
            if (auto view = weakView.lock())
                view->setAlphaValue(alpha->value());
        });
    };

    // Secondary stands for muted by the user and tertiary for muted remotely; the video button
    // below follows the same scheme.
    _audioButton->inSecondaryState->connect(m.audioLocalMuted);
    _audioButton->inTertiaryState->connect(m.audioRemoteMuted);
    _audioButton->enabledProperty->connect(m.audioButtonEnabled);
    _audioButton->pseudoDisabled->connect(m.audioButtonPseudoDisabled);
    const auto& mic = _audioButton->animatedMicView();
    // The animated microphone inside the button has its own enabled flags, so the same two sources
    // are connected a second time. Leaving these out would let the icon and its button disagree.
    mic->enabled->connect(m.audioButtonEnabled);
    mic->pseudoDisabled->connect(m.audioButtonPseudoDisabled);
    mic->levelEnabled->connect(m.audioButtonLevelEnabled);
    mic->level->connect(m.audioLevel);
    _audioButton->setAction(onClick(&CallControlViewModel::toggleAudioMuted));
    _audioButton->setKeyEquivalent("m");
    identify(*_audioButton, foundation::localized("Mute Audio"));
    _audioButton->setTag(audioTag);
    bindAlpha(_audioButton, m.audioButtonAlpha);

    identify(*_audioDropdownButton, "Switch Audio");
    // One arrow image serves all button states.
    _audioDropdownButton->icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("switch_audio_dropdown_arrow")));
    // A new list of destinations makes the dropdown rebuild its rows by itself.
    _audioDropdownButton->entries->connect(m.audioDropdownDestinations);
    const auto& events = _audioDropdownButton->events();
    // The event also arrives without a value when the menu is reopened after a choice. That case,
    // a value that is not text and a text that names no known destination are all ignored, so the
    // audio route changes only for a recognised choice.
    events.valueSelected.subscribe(_lifetime, [weakModel](const std::optional<SimpleDropdownValue>& value) {
        auto model = weakModel.lock();
        const std::string* text = value ? value->text() : nullptr;
        if (!model || !text)
            return;
        if (auto destination = kSwitchAudioDestinations.fromRawValue(*text))
            model->switchAudio(*destination);
    });
    // Together with didClose below, keeps the model's open flag in step with the menu.
    events.willOpen.subscribe(_lifetime, [weakModel] {
        if (auto model = weakModel.lock())
            model->setAudioDropdownMenuOpen(true);
    });
    events.didClose.subscribe(_lifetime, [weakModel] {
        if (auto model = weakModel.lock())
            model->setAudioDropdownMenuOpen(false);
    });
    _updater.bind(_audioDropdownButton, &kit::View::setHidden, m.audioDropdownButtonHidden);
    // This connection runs the other way: the model's property follows the dropdown's hover state.
    // The next line then brings a model value back to the audio button.
    m.audioDropdownButtonHover->connect(_audioDropdownButton->hover());
    _audioButton->precludeHover->connect(m.audioButtonPrecludeHover);

    _videoButton->inSecondaryState->connect(m.videoLocalMuted);
    _videoButton->enabledProperty->connect(m.videoButtonEnabled);
    _videoButton->inTertiaryState->connect(m.videoRemoteMuted);
    _videoButton->pseudoDisabled->connect(m.videoButtonPseudoDisabled);
    // Four image sets, for the normal, secondary, tertiary and pseudo-disabled looks, match the
    // three states connected above plus the default.
    _videoButton->configureImages(
        CallControlButton::ImageSets::VideoNormal(), CallControlButton::ImageSets::VideoSecondary(),
        CallControlButton::ImageSets::VideoTertiary(), CallControlButton::ImageSets::pseudoDisabledVideo());
    _videoButton->configureBackgroundColors(CallControlButton::BackgroundSets::MuteNormal(),
                                            CallControlButton::BackgroundSets::MuteSecondary());
    bindAlpha(_videoButton, m.videoButtonAlpha);
    _videoButton->setAction(onClick(&CallControlViewModel::toggleVideoMuted));
    _videoButton->setKeyEquivalent("v");
    identify(*_videoButton, foundation::localized("Mute Video"));
    _videoButton->setTag(videoTag);

    // Sharing has only a normal and a secondary look, so no tertiary or pseudo-disabled source is
    // connected, and two image sets are enough.
    _shareButton->inSecondaryState->connect(m.shareButtonSecondaryState);
    _shareButton->enabledProperty->connect(m.shareEnabled);
    _shareButton->configureImages(CallControlButton::ImageSets::ShareNormal(),
                                  CallControlButton::ImageSets::ShareSecondary());
    _shareButton->configureBackgroundColors(CallControlButton::BackgroundSets::ShareNormal(),
                                            CallControlButton::BackgroundSets::ShareSecondary());
    _shareButton->setAction(onClick(&CallControlViewModel::screenShareButtonClicked));
    identify(*_shareButton, foundation::localized("Share Screen"));
    _shareButton->setTag(shareTag);

    // Leaving has no state from the model: its image and colours are constant, and only its action
    // reaches the model.
    _leaveButton->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("leave")));
    _leaveButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        Colors::highlightPink(), Colors::highlightPink(), Colors::lightHighlightPink(),
        Colors::lightHighlightPink()});
    _leaveButton->setAction(onClick(&CallControlViewModel::endMeeting));
    identify(*_leaveButton, foundation::localized("Leave"));
    _leaveButton->setTag(leaveTag);
}

// Adds the tooltips here because they need a view supplied from outside, through a weak pointer.
// If that view or the model is missing, nothing is added and the next appearance tries again.
void CallControlViewController::viewWillAppear()
{
    ContainerPassingViewController::viewWillAppear();
    auto constraining = tooltipConstrainingView.lock();
    if (!constraining || !_model)
        return;
    const std::vector<kit::LayoutAttribute> trailing{kit::LayoutAttribute::trailing};
    auto add = [&](CallControlButton& button, const auto& text) {
        // The view can appear many times; the check keeps a button from getting a second tooltip.
        if (!button.customTooltip())
            button.addCustomTooltip(text, ArrowDirection::up, constraining, trailing);
    };
    add(*_audioButton, _model->audioTooltip);
    add(*_audioDropdownButton, _model->audioDropdownButtonTooltip);
    add(*_videoButton, _model->videoTooltip);
    add(*_shareButton, _model->shareTooltip);
    add(*_leaveButton, _model->leaveTooltip);
}

void CallControlViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    // A plain view refuses, so the window keeps the responder it has (the meeting's push-to-talk).
    if (auto* window = view()->window(); window && view()->acceptsFirstResponder())
        window->makeFirstResponder(view().get());
    // A hint wanted before the bar was on screen shows now.
    if (_model && _model->shouldShowMuteFTUE->value())
        showMuteFTUE();
}

// Counts the pointer as over the bar only when it is outside the bands at the content's top and
// bottom. With content 600 points high starting at 0, the accepted heights run from 15 to 585, so
// a pointer at 10 is ignored and one at 40 is reported.
void CallControlViewController::mouseEntered(const kit::Event& event)
{
    ContainerPassingViewController::mouseEntered(event);
    auto* window = view()->window();
    if (!_model || !window || !window->contentView())
        return;
    const auto& content = window->contentView();
    const kit::Rect inset = content->frame().insetBy(0, Metrics::edgeInset);
    // The event gives window coordinates, so the point is converted to the content view's before
    // the comparison.
    const kit::Point point = content->convertPointFrom(event.locationInWindow(), nullptr);
    if (inset.contains(point))
        _model->mouseEntered();
}

// Exits are passed on without the band check, so the model can receive an exit for which it saw no
// entry.
void CallControlViewController::mouseExited(const kit::Event& event)
{
    ContainerPassingViewController::mouseExited(event);
    if (_model)
        _model->mouseExited();
}

void CallControlViewController::openAudioMenuDropDown()
{
    _audioDropdownButton->initalizeMenuPopUp();
}

} // namespace app
