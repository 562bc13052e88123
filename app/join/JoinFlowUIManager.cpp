/*
 * Drives the audio selection dialogs of a meeting as a state machine kept in step with the core's
 * join mode. `create()` builds the object and `start()` wires the observers; from then on the end
 * of the delay, pairing events and the dialogs' buttons move `_state`, often together with the
 * join mode. `_switching` separates a later change of audio from the first choice and alters what
 * several buttons do. Many handlers return at once when the state is not one they expect, so the
 * order in which state, mode and flag are set matters.
 */
#include "app/join/JoinFlowUIManager.h"

#include "app/join/JoinDelayManagerProtocol.h"
#include "app/join/LoadingSpinnerUIManagerProtocol.h"
#include "app/services/AppAnalyticsEvent.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/StreamEnablementManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/PropertyValue.h"

namespace app {

using Mode = clientcore::JoinMode::Case;
using State = JoinFlowUIState;

namespace {

// The last enumerator leaves the switch for the final return, so every path yields a string. With
// no default case, compilers can warn when an enumerator is added and not handled.
std::string analyticsText(AudioConnectionTypeForAnalytics type)
{
    switch (type) {
    case AudioConnectionTypeForAnalytics::computer:
        return "computer";
    case AudioConnectionTypeForAnalytics::phone:
        return "phone";
    case AudioConnectionTypeForAnalytics::alreadyOnPhone:
        break;
    }
    return "already_on_phone";
}

// Decides from mode, state and switching whether muting is offered; `start()` hands it to a
// derived property. The two selection dialogs are opposites: audio selection allows it during the
// first choice only, phone selection during a switch only, and then not if the mode uses paired
// audio. For example, phone selection with `switching` false gives false whatever the mode.
bool audioMuteAllowed(clientcore::JoinMode mode, State state, bool switching)
{
    switch (state) {
    case State::waitingForDelay:
    case State::confirming:
    case State::done:
        return true;
    case State::audioSelection:
        return !switching;
    case State::phoneSelection:
        return switching && !mode.usesPairedAudio();
    case State::continueWithNoAudio:
        // An undetermined mode still allows muting here, while one that is connecting a phone or a
        // room system does not.
        return mode.value() != Mode::connectingPhone && mode.value() != Mode::connectingRoomSystem;
    case State::pairingRoomSystem:
        break;
    }
    return false;
}

} // namespace

// Construction takes two steps because `weak_from_this()`, which `start()` relies on, yields an
// empty pointer until a shared pointer owns the object. The constructor is private, so
// `std::make_shared` can't reach it and `new` is used.
std::shared_ptr<JoinFlowUIManager> JoinFlowUIManager::create(Services services)
{
    if (!services.joinDelayManager || !services.joinModeManager || !services.pairedConnectionManager ||
        !services.analytics || !services.muteManager || !services.avDeviceManager || !services.defaults ||
        !services.loadingSpinnerUIManager || !services.permissionManager ||
        !services.noAvailableDevicesUIManager || !services.inMeetingMediaPermissionDialogUIManager)
        foundation::fatalError("The join flow is missing one of its services");
    auto manager = std::shared_ptr<JoinFlowUIManager>(new JoinFlowUIManager(std::move(services)));
    manager->start();
    return manager;
}

JoinFlowUIManager::JoinFlowUIManager(Services services)
    : _services(std::move(services))
    , _state(std::make_shared<talvo::StoredProperty<State>>(State::waitingForDelay))
    , _previousState(std::make_shared<talvo::StoredProperty<State>>(State::waitingForDelay))
    , _switching(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _showRoomSystemDisconnectedNotification(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    // A function-local static, so the registration runs once per process and not once per meeting.
    static const bool reflected = foundation::reflectClass(
        "JoinFlowUIManager",
        foundation::StoredProperties<JoinFlowUIManager>()
            .add("state", &JoinFlowUIManager::_state)
            .add("previousState", &JoinFlowUIManager::_previousState)
            .add("previousStateHolder", &JoinFlowUIManager::_previousStateHolder)
            .add("switching", &JoinFlowUIManager::_switching)
            .add("showRoomSystemDisconnectedNotification",
                 &JoinFlowUIManager::_showRoomSystemDisconnectedNotification)
            .add("audioMuteAllowedDuringJoinFlow", &JoinFlowUIManager::_audioMuteAllowedDuringJoinFlow)
            .add("confirmationGeneration", &JoinFlowUIManager::_confirmationGeneration));
    (void)reflected;
}

void JoinFlowUIManager::start()
{
    auto joinModeProperty = _services.joinModeManager->joinMode();
    // The sources are listed in the parameter order of `audioMuteAllowed`; keep the two in step.
    _audioMuteAllowedDuringJoinFlow =
        talvo::DerivedProperty<bool>::create(joinModeProperty, _state, _switching, &audioMuteAllowed);

    auto delayDone = _services.joinDelayManager->delayDone();
    // The updater's callbacks capture `this` directly, unlike the weak closures further down.
    // `_updater` is the last member declared, so it is destroyed before the members they use.
    _updater.keepUpToDate({delayDone}, [this, delayDone] {
        if (delayDone->value())
            initializeStateFromJoinModeManager();
    });
    _updater.onTransition(joinModeProperty, [this](const std::optional<clientcore::JoinMode>& previous,
                                                   const clientcore::JoinMode& current) {
        // The notification outlives only the step from room system to screen share only, which is
        // the one made when the room system is lost. Any other transition clears it, such as
        // screen share only to connecting room system on a reconnect.
        if (!(previous && previous->value() == Mode::roomSystem && current.value() == Mode::screenShareOnly))
            _showRoomSystemDisconnectedNotification->setValue(false);
        // A mode decided outside the flow while it asks for audio (the first-run prompt answered while
        // the core held the meeting back) answers the question: the flow goes on from that mode.
        if (previous && previous->value() == Mode::undetermined && current.value() != Mode::undetermined &&
            _state->value() == State::audioSelection && !_switching->value())
            initializeStateFromJoinModeManager();
    });
    auto phonePaired = _services.pairedConnectionManager->phonePaired();
    _updater.keepUpToDate({phonePaired}, [this, phonePaired] {
        if (phonePaired->value())
            phoneConnected();
    });
    _updater.onTransition(_services.pairedConnectionManager->roomSystemPaired(),
                          [this](const std::optional<bool>&, bool paired) {
                              if (paired)
                                  roomSystemConnected();
                          });
    // Covers both ways into a phone switch: `switchToPhoneAudio()` directly, and
    // `reconnectAudio()` followed by choosing the phone. The request is withdrawn by the next
    // observer once the state is `done`.
    _updater.keepUpToDate({_state, _switching}, [this] {
        if (_state->value() == State::phoneSelection && _switching->value())
            _services.pairedConnectionManager->setPhoneSwitchRequested(true);
    });
    _updater.onTransition(_state, [this](const std::optional<State>&, State current) {
        if (current == State::done)
            _services.pairedConnectionManager->setPhoneSwitchRequested(false);
    });

    std::weak_ptr<JoinFlowUIManager> weakSelf = weak_from_this();
    _services.pairedConnectionManager->roomSystemLost().subscribe(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // The flag first, so that the join-mode observer sees room system to screen share only.
        self->_showRoomSystemDisconnectedNotification->setValue(true);
        self->setJoinMode(Mode::screenShareOnly);
    });
    _state->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // The holder still has the state before this change, so it is published first and
        // refreshed after. Going from `waitingForDelay` to `audioSelection` to `phoneSelection`,
        // the second change publishes `audioSelection` and then stores `phoneSelection` for the
        // next one.
        self->_previousState->setValue(self->_previousStateHolder);
        self->_previousStateHolder = self->_state->value();
    });
    _services.loadingSpinnerUIManager->joinFlowUIState()->connect(_state);
}

std::shared_ptr<const talvo::Property<JoinFlowUIState>> JoinFlowUIManager::state() const
{
    return _state;
}

std::shared_ptr<const talvo::Property<JoinFlowUIState>> JoinFlowUIManager::previousState() const
{
    return _previousState;
}

std::shared_ptr<const talvo::Property<bool>> JoinFlowUIManager::showRoomSystemDisconnectedNotification() const
{
    return _showRoomSystemDisconnectedNotification;
}

std::shared_ptr<const talvo::Property<bool>> JoinFlowUIManager::switching() const
{
    return _switching;
}

void JoinFlowUIManager::setState(State state)
{
    _state->setValue(state);
}

clientcore::JoinMode JoinFlowUIManager::joinMode() const
{
    return _services.joinModeManager->joinMode()->value();
}

void JoinFlowUIManager::setJoinMode(Mode mode)
{
    _services.joinModeManager->setJoinMode(mode);
}

// Maps the current join mode to the state that continues from it. It runs when the delay is over,
// and again when a mode is decided outside the flow during the first audio question.
void JoinFlowUIManager::initializeStateFromJoinModeManager()
{
    switch (joinMode().value()) {
    case Mode::undetermined:
        setState(State::audioSelection);
        break;
    case Mode::allCapabilities:
    case Mode::screenShareOnly:
        setState(State::done);
        break;
    case Mode::connectingPhone:
    case Mode::phone:
        setState(State::phoneSelection);
        break;
    case Mode::connectingRoomSystem:
    case Mode::roomSystem:
        setState(State::pairingRoomSystem);
        break;
    }
}

// Shows `confirming` now and settles later through a delayed closure that can't be cancelled, only
// outdated. If one confirmation starts at 0 s as generation 1 and another at 2 s as generation 2,
// the closure at 4 s finds 1 against 2 and returns, and the one at 6 s settles.
void JoinFlowUIManager::confirmAudioSelection()
{
    setState(State::confirming);
    const auto generation = ++_confirmationGeneration;
    std::weak_ptr<JoinFlowUIManager> weakSelf = weak_from_this();
    foundation::DispatchQueue::main().asyncAfter(confirmationDelay, [weakSelf, generation] {
        auto self = weakSelf.lock();
        // A dialog the user opened since, or a later confirmation, has the last word.
        if (!self || generation != self->_confirmationGeneration ||
            self->_state->value() != State::confirming)
            return;
        self->setState(State::done);
        // The one place that sets `switching` back to false.
        self->_switching->setValue(false);
    });
}

// Pairing is tracked in whatever state it arrives, but it changes the mode and starts a
// confirmation only while the phone dialog is open.
void JoinFlowUIManager::phoneConnected()
{
    if (!_services.pairedConnectionManager->phonePaired()->value())
        return;
    // Tracked before the state moves, because the event reports the state in which the pairing
    // arrived.
    trackPhonePaired();
    if (_state->value() == State::phoneSelection) {
        setJoinMode(Mode::phone);
        confirmAudioSelection();
    }
}

// Acts only while the pairing dialog is open, and goes straight to `done` without the `confirming`
// stage that a phone gets.
void JoinFlowUIManager::roomSystemConnected()
{
    if (_state->value() != State::pairingRoomSystem)
        return;
    setJoinMode(Mode::roomSystem);
    setState(State::done);
}

// Does more than answer: when the microphone is not granted it also opens the dialog, so a caller
// that gets true should stop its own flow. The camera only selects the kind of coaching.
// Microphone missing and camera granted gives `audio`, both missing gives `audioAndVideo`, and a
// missing camera alone gives false with no dialog.
bool JoinFlowUIManager::shouldShowPermissionDialog()
{
    using clientcore::PermissionsGrantStatus;
    if (_services.permissionManager->microphoneStatus()->value() == PermissionsGrantStatus::granted)
        return false;
    const bool cameraGranted =
        _services.permissionManager->cameraStatus()->value() == PermissionsGrantStatus::granted;
    _services.inMeetingMediaPermissionDialogUIManager->showInMeetingPermissionDialogs(
        cameraGranted ? PermissionCoachingType::audio : PermissionCoachingType::audioAndVideo);
    return true;
}

bool JoinFlowUIManager::noAudioDeviceAvailable() const
{
    return _services.avDeviceManager->noAudioDeviceAvailable()->value();
}

void JoinFlowUIManager::showNoAvailableDevicesDialog()
{
    _services.noAvailableDevicesUIManager->showDialog();
}

// Shared by the close buttons of the audio, phone and room system dialogs; the join mode tells
// what is being abandoned. The first close without audio leads to a warning state, and later ones
// go straight to the result that confirming the warning would give.
void JoinFlowUIManager::closeDialog()
{
    track(AppAnalyticsEvent::audioOptionX);
    switch (joinMode().value()) {
    case Mode::undetermined:
    case Mode::connectingPhone:
        if (_services.defaults->boolForKey(UserDefaultsKeys::HasSeenContinueWithNoAudioDialog)) {
            alreadyOnThePhoneSelected();
            return;
        }
        // Stored when the warning is shown, not when it is confirmed, so a user who goes back from
        // it has still seen it.
        _services.defaults->set(foundation::PropertyValue(true),
                                UserDefaultsKeys::HasSeenContinueWithNoAudioDialog);
        setState(State::continueWithNoAudio);
        return;
    case Mode::connectingRoomSystem:
        // Room pairing has its own key, so having seen the warning for phone or undetermined audio
        // does not suppress it here.
        if (_services.defaults->boolForKey(
                UserDefaultsKeys::HasSeenContinueWithNoAudioDialogDuringRoomPairing)) {
            setJoinMode(Mode::screenShareOnly);
            setState(State::done);
            return;
        }
        _services.defaults->set(foundation::PropertyValue(true),
                                UserDefaultsKeys::HasSeenContinueWithNoAudioDialogDuringRoomPairing);
        setState(State::continueWithNoAudio);
        return;
    // Here the mode is already settled, for instance when a switch is given up, so closing keeps
    // it and only ends the dialog.
    default:
        setState(State::done);
    }
}

void JoinFlowUIManager::computerAudioSelected()
{
    const auto state = _state->value();
    if (state != State::audioSelection && state != State::phoneSelection)
        return;
    // The phone dialog can also lead here, but only a choice made in the audio dialog is tracked
    // as a selection.
    if (state == State::audioSelection)
        trackAudioConnectionSelected(AudioConnectionTypeForAnalytics::computer);
    const auto mode = joinMode();
    // The permission check stays last because it opens a dialog as a side effect; short-circuiting
    // keeps that dialog away from a first join and from modes that can send neither audio nor
    // video.
    if ((mode.allowVideoSend() || mode.allowAudioSend()) && _switching->value() &&
        shouldShowPermissionDialog()) {
        setState(State::done);
        return;
    }
    // The mode is already the wanted one, so there is no change to confirm, even during a switch.
    if (mode.value() == Mode::allCapabilities) {
        setState(State::done);
        if (noAudioDeviceAvailable())
            showNoAvailableDevicesDialog();
        return;
    }
    setJoinMode(Mode::allCapabilities);
    if (_switching->value()) {
        // Without an audio device there is nothing to confirm: the state goes to `done` at once
        // and the missing-device dialog takes over.
        if (noAudioDeviceAvailable()) {
            setState(State::done);
            showNoAvailableDevicesDialog();
        } else {
            confirmAudioSelection();
        }
        return;
    }
    // A first choice skips the `confirming` stage, which is kept for switches and for a paired
    // phone.
    setState(State::done);
    if (noAudioDeviceAvailable())
        showNoAvailableDevicesDialog();
}

void JoinFlowUIManager::phoneAudioSelected()
{
    if (_state->value() != State::audioSelection)
        return;
    trackAudioConnectionSelected(AudioConnectionTypeForAnalytics::phone);
    // The state leaves `audioSelection` before the mode changes, so the join-mode observer in
    // `start()` does not take the new mode for an answer given outside the flow.
    setState(State::phoneSelection);
    // During a switch the present mode stays in force until `phoneConnected()` replaces it, so
    // backing out has nothing to restore.
    if (!_switching->value())
        setJoinMode(Mode::connectingPhone);
}

// Reached from its own button, from closing a dialog once the warning has been seen, and from
// confirming the warning; the three accepted states match these routes.
void JoinFlowUIManager::alreadyOnThePhoneSelected()
{
    const auto state = _state->value();
    if (state != State::audioSelection && state != State::phoneSelection &&
        state != State::continueWithNoAudio)
        return;
    // Must run before the state changes, since the event takes its source from the current state.
    trackAlreadyOnThePhoneSelected();
    if (state == State::audioSelection)
        trackAudioConnectionSelected(AudioConnectionTypeForAnalytics::alreadyOnPhone);
    setJoinMode(Mode::phone);
    setState(State::done);
}

void JoinFlowUIManager::goBackFromPhoneSelection()
{
    if (_state->value() != State::phoneSelection)
        return;
    // Undoes the `connectingPhone` mode set by `phoneAudioSelected()`. A switch never set it, so
    // the mode is left alone then.
    if (!_switching->value())
        setJoinMode(Mode::undetermined);
    setState(State::audioSelection);
}

void JoinFlowUIManager::reconnectAudio()
{
    if (_state->value() != State::done)
        return;
    // Set before the state, so that whoever observes `audioSelection` already sees a switch and
    // not a first choice.
    _switching->setValue(true);
    setState(State::audioSelection);
}

void JoinFlowUIManager::switchToPhoneAudio()
{
    if (_state->value() != State::done)
        return;
    _services.analytics->track(AppAnalyticsEvent::audioConnectionSwitched,
                               {basecore::AnalyticsProperty("audio_connection_type", "phone")});
    // The flag goes first here too: `phoneSelection` with `switching` still false would make
    // `audioMuteAllowed` return false for a moment. The join mode is untouched until the phone is
    // paired.
    _switching->setValue(true);
    setState(State::phoneSelection);
}

void JoinFlowUIManager::switchToComputerAudio()
{
    if (_state->value() != State::done)
        return;
    // Checked before anything is changed, so when the permission dialog opens instead, the state
    // is still `done` and no switch has begun.
    if (joinMode().allowVideoSend() && shouldShowPermissionDialog())
        return;
    _services.analytics->track(AppAnalyticsEvent::audioConnectionSwitched,
                               {basecore::AnalyticsProperty("audio_connection_type", "computer")});
    _switching->setValue(true);
    // The mute state is read before the mode changes and applied again at the next capabilities
    // update, so the switch keeps the user's choice.
    const bool audioMuted = _services.muteManager->localAudioMuted()->value();
    std::weak_ptr<JoinFlowUIManager> weakSelf = weak_from_this();
    // Subscribed before `setJoinMode()`, so an update caused by that call can't be missed; it is a
    // single-use subscription, so later updates leave the mute state alone.
    _services.joinModeManager->events().capabilitiesUpdated.subscribeOnce(_lifetime, [weakSelf, audioMuted] {
        if (auto self = weakSelf.lock())
            self->_services.muteManager->setAudioMuted(audioMuted, true);
    });
    setJoinMode(Mode::allCapabilities);
    confirmAudioSelection();
}

// Unlike `reconnectAudio()`, this does not require the state to be `done`.
void JoinFlowUIManager::showScreenShareOnlyJoinAudioDialog()
{
    _switching->setValue(true);
    setState(State::audioSelection);
}

// The join mode still tells which dialog was closed, because `closeDialog()` leaves it unchanged
// when it shows the warning. With `connectingPhone`, for example, the phone dialog opens again.
void JoinFlowUIManager::goBackFromContinueWithNoAudio()
{
    track(AppAnalyticsEvent::audioOptionXCancel);
    switch (joinMode().value()) {
    case Mode::undetermined:
        setState(State::audioSelection);
        break;
    case Mode::connectingPhone:
        setState(State::phoneSelection);
        break;
    case Mode::connectingRoomSystem:
        setState(State::pairingRoomSystem);
        break;
    default:
        break;
    }
}

void JoinFlowUIManager::confirmWithNoAudioClicked()
{
    track(AppAnalyticsEvent::audioOptionXConfirmation);
    // Giving up on a room system leaves screen sharing only; the other modes end in the phone mode
    // through the call below, whose guard accepts `continueWithNoAudio`.
    if (joinMode().value() == Mode::connectingRoomSystem) {
        setJoinMode(Mode::screenShareOnly);
        setState(State::done);
        return;
    }
    alreadyOnThePhoneSelected();
}

void JoinFlowUIManager::reselectAudioFromCoachingDialog()
{
    setState(State::audioSelection);
}

void JoinFlowUIManager::reconnectToRoomSystem()
{
    // The state comes first because `roomSystemConnected()` ignores a pairing that arrives in any
    // other state.
    setState(State::pairingRoomSystem);
    setJoinMode(Mode::connectingRoomSystem);
    track(AppAnalyticsEvent::reconnectRoomSystem);
}

// Changes the mode but not the state, so no dialog opens. The mode is requested before the event,
// so listeners run after the change was asked for.
void JoinFlowUIManager::silenceHowling()
{
    setJoinMode(Mode::phone);
    _events.silenceHowling.trigger();
}

void JoinFlowUIManager::track(const AppAnalyticsEvent& event)
{
    _services.analytics->track(event);
}

// The second property tells a first choice from a later one: `joining` while `switching` is false,
// `reconnecting_audio` while it is true.
void JoinFlowUIManager::trackAudioConnectionSelected(AudioConnectionTypeForAnalytics type)
{
    _services.analytics->track(
        AppAnalyticsEvent::audioConnectionSelected,
        {basecore::AnalyticsProperty("audio_connection_type", analyticsText(type)),
         basecore::AnalyticsProperty("audio_connection_selected_state",
                                     _switching->value() ? "reconnecting_audio" : "joining")});
}

void JoinFlowUIManager::trackAlreadyOnThePhoneSelected()
{
    _services.analytics->track(AppAnalyticsEvent::alreadyOnThePhoneSelected,
                               {basecore::AnalyticsProperty("already_on_the_phone_source",
                                                            std::string(analyticsValue(_state->value())))});
}

// Reads the state at the time of the call, so it belongs ahead of any `setState()` in its caller.
void JoinFlowUIManager::trackPhonePaired()
{
    _services.analytics->track(
        AppAnalyticsEvent::phonePaired,
        {basecore::AnalyticsProperty("phone_paired_state", std::string(analyticsValue(_state->value())))});
}

} // namespace app
