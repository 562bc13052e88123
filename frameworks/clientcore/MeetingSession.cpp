/*
 * Runs one joined meeting on top of the simulated service: it builds the meeting-scope services,
 * puts them in the meeting container and then keeps them in step with what the service reports.
 * create() constructs the session, makes the services and registers them, in that order; start()
 * has to follow, since it installs the event handler and sets the live session going. From then on
 * handle() routes service events to the managers concerned, while a frame timer draws pictures as
 * long as some view wants them. User actions travel the other way, through callbacks that hold the
 * live session weakly. Once leave() or finish() has set _finished, events are ignored and the
 * frame clock stays off.
 */
#include "frameworks/clientcore/MeetingSession.h"

#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/FeatureOverrideManager.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/BreakoutSessionModerationManager.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/DominantSpeakerManager.h"
#include "frameworks/clientcore/GracefulDegradationManager.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/InMeetingMicrophoneLevelManager.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/ModeratorActionsManager.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/PinningManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/clientcore/RDCInputInjector.h"
#include "frameworks/clientcore/RTPMediaStatusManager.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "frameworks/clientcore/ResiliencyManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/ScreenEnumerator.h"
#include "frameworks/clientcore/ServerLayoutManager.h"
#include "frameworks/clientcore/ShareableWindowListManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/clientcore/StreamDetailsManager.h"
#include "frameworks/clientcore/StreamEnablementManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/simservice/ParticipantPicture.h"
#include "frameworks/simservice/SimMeetingSession.h"

#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/ParticipantVideo.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Timer.h"

#include <algorithm>

namespace clientcore {

namespace {

using simservice::MeetingEventKind;

// Translates the service's reason into the core's own, one to one. The switch has no default, so a
// compiler that warns about unhandled enumerators can point here when a reason is added.
DisconnectReason disconnectReason(simservice::MeetingEndReason reason)
{
    switch (reason) {
    case simservice::MeetingEndReason::disconnected:
        return DisconnectReason::disconnected;
    case simservice::MeetingEndReason::oneParticipantTimeout:
        return DisconnectReason::oneParticipantTimeout;
    case simservice::MeetingEndReason::moderatorEndsMeeting:
        return DisconnectReason::moderatorEndsMeeting;
    case simservice::MeetingEndReason::moderatorLeavesMeetingEnds:
        return DisconnectReason::moderatorLeavesMeetingEnds;
    case simservice::MeetingEndReason::waitingRoomTimeoutModerator:
        return DisconnectReason::waitingRoomTimeoutModerator;
    case simservice::MeetingEndReason::waitingRoomTimeoutParticipant:
        return DisconnectReason::waitingRoomTimeoutParticipant;
    }
    // Reached when the value matches none of the cases; such an end counts as a plain
    // disconnection.
    return DisconnectReason::disconnected;
}

// Matches the whole name, case included: a list holding "chat" has the feature "chat" but not
// "Chat". An empty list has no features.
bool hasFeature(const std::vector<std::string>& features, std::string_view name)
{
    return std::find(features.begin(), features.end(), name) != features.end();
}

// Registers an instance the session made (scope container: the meeting container keeps it).
template <typename Service, typename Instance>
void keep(basecore::Container& container, const std::shared_ptr<Instance>& instance)
{
    // The conversion to the interface happens once, here, and the lambda then owns a share of the
    // instance. It therefore lives as long as the registration, even when the session has dropped
    // its own pointer.
    std::shared_ptr<Service> service = instance;
    container.registerWithReflection<Service>([service](basecore::Resolver&) { return service; })
        .inObjectScope(basecore::ObjectScope::container);
}

// Registers a service made on its first resolution from the session's inputs.
template <typename Service, typename Factory> void make(basecore::Container& container, Factory factory)
{
    // The factory is stored and may run long after the caller has returned, so whatever it
    // captures has to be owned or held weakly, not borrowed from the caller's stack.
    container.registerWithReflection<Service>(std::move(factory))
        .inObjectScope(basecore::ObjectScope::container);
}

// The controlling side's requests and input, carried by the simulated service.
RDCControllerManager::Service remoteControlService(std::weak_ptr<simservice::SimMeetingSession> live)
{
    // Each of the three callbacks locks the weak pointer when it runs, so a controller that
    // outlives the meeting neither keeps the live session alive nor touches a dead one.
    RDCControllerManager::Service service;
    service.request = [live](const std::shared_ptr<Participant>& participant,
                             std::function<void(bool)> answer) {
        // The answer is given in both branches. With the live session gone it is an immediate
        // refusal, so the requester is not left waiting.
        if (auto session = live.lock())
            session->requestRemoteControl(participant->guid(), std::move(answer));
        else
            answer(false);
    };
    service.end = [live] {
        if (auto session = live.lock())
            session->endRemoteControl();
    };
    service.send = [live](const RDCControlEvent& event) {
        auto session = live.lock();
        if (!session)
            return;
        // Translates the event variant into the service's text form: a press at (10, 20) goes out
        // as "press", 10, 20 and the button's enum number. Moves carry 0 as the value, and keys
        // carry 0, 0 as the position. Of the key events only keyDown is carried; a keyUp matches
        // no branch and sends nothing.
        if (const auto* pointer = std::get_if<RDCPointerEvent>(&event))
            session->remoteControlInput(pointer->kind == RDCPointerEvent::Kind::pressed ? "press" : "release",
                                        pointer->x, pointer->y, static_cast<int>(pointer->button));
        else if (const auto* move = std::get_if<RDCMoveEvent>(&event))
            session->remoteControlInput("move", move->x, move->y, 0);
        else if (const auto* key = std::get_if<RDCKeyEvent>(&event);
                 key && key->kind == RDCKeyEvent::Kind::keyDown)
            session->remoteControlInput("keyDown", 0, 0, key->keyCode);
    };
    return service;
}

// A simulated controller's input to the local desktop, as the control event it stands for.
std::optional<RDCControlEvent> controlEventOf(const simservice::MeetingEvent& event)
{
    // A move is recognised before event.value is looked at, because the value has no meaning for
    // it.
    if (event.text == "move")
        return RDCMoveEvent{RDCMoveEvent::Kind::moved, event.x, event.y};
    // For presses and releases the value is the button: 0 is left, 1 is right, and anything else,
    // such as 2 or -1, becomes other.
    const auto button = event.value == 0 ? RDCMouseButton::left
                                         : (event.value == 1 ? RDCMouseButton::right : RDCMouseButton::other);
    if (event.text == "press")
        return RDCPointerEvent{RDCPointerEvent::Kind::pressed, event.x, event.y, button, 1};
    if (event.text == "release")
        return RDCPointerEvent{RDCPointerEvent::Kind::released, event.x, event.y, button, 1};
    // From here on the value is a key code, which is why the range check comes after the pointer
    // kinds. It protects the cast below: 65535 passes, while 65536 would wrap to key code 0 and
    // press the wrong key.
    if (event.value < 0 || event.value > 0xFFFF)
        return std::nullopt;
    const auto keyCode = static_cast<std::uint16_t>(event.value);
    if (event.text == "keyDown")
        return RDCKeyEvent{RDCKeyEvent::Kind::keyDown, keyCode, 0};
    if (event.text == "keyUp")
        return RDCKeyEvent{RDCKeyEvent::Kind::keyUp, keyCode, 0};
    // An unknown text yields no event, and handle() then injects nothing.
    return std::nullopt;
}

} // namespace

// Sets up plain data only. The services wait for makeServices(), because they need
// weak_from_this(), which is empty while the constructor runs. The mute defaults are read through
// _live in the initialiser list, so the live session must not be null and _live has to be declared
// ahead of them in the class.
MeetingSession::MeetingSession(std::shared_ptr<simservice::SimMeetingSession> live,
                               std::shared_ptr<basecore::Container> container,
                               const JoinInformation& information, JoinMode joinMode,
                               Dependencies dependencies)
    : _live(std::move(live))
    , _container(std::move(container))
    , _dependencies(std::move(dependencies))
    , _timestamp(foundation::wallClockNow())
    , _muteAudioByDefault(_live->meeting().muteAudioOnEntry)
    , _muteVideoByDefault(_live->meeting().muteVideoOnEntry)
{
    const auto& meeting = _live->meeting();
    _phone.meetingID = meeting.meetingID;
    _phone.participantPasscode = meeting.participantPasscode;
    // The moderator passcode is copied just for a local moderator; for anyone else the phone
    // details hold no value, so a view showing them cannot reveal it. This is decided once, at
    // construction, and a later change of rights does not alter it.
    _phone.moderatorPasscode = _live->isModerator() ? meeting.moderatorPasscode : std::nullopt;
    _phone.hasParticipantPasscode = meeting.participantPasscode.has_value();
    (void)information;
    // A meeting counts as partner integrated exactly when it brings its own numbers URL, so the
    // flag and the URL on the next line always agree.
    _phone.partnerIntegratedMeeting = meeting.partnerNumbersURL.has_value();
    _phone.pstnNumbersURL = meeting.partnerNumbersURL;
    _phone.allQVXNumbersInfo = _dependencies.dialInNumbers;
    (void)joinMode;
    // The meeting by its number and title; its passcodes and its link, which may carry one, stay out.
    static const bool reflected = foundation::reflectClass(
        "MeetingSession", foundation::StoredProperties<MeetingSession>()
                              .add("meetingID", [](const MeetingSession& m) { return m.meetingID(); })
                              .add("meetingTitle", [](const MeetingSession& m) { return m.meetingTitle(); })
                              .add("isModerator", &MeetingSession::_isModerator)
                              .add("moderatorPresent", &MeetingSession::_moderatorPresent)
                              .add("muteAudioByDefault", &MeetingSession::_muteAudioByDefault)
                              .add("muteVideoByDefault", &MeetingSession::_muteVideoByDefault)
                              .add("started", &MeetingSession::_started)
                              .add("finished", &MeetingSession::_finished));
    (void)reflected;
}

// Builds in three steps because each needs the one before: makeServices() calls weak_from_this(),
// which works only once a shared_ptr owns the object, and registerServices() reads the managers
// that makeServices() created. The session returned is ready to resolve from but idle until
// start().
std::shared_ptr<MeetingSession> MeetingSession::create(std::shared_ptr<simservice::SimMeetingSession> live,
                                                       std::shared_ptr<basecore::Container> container,
                                                       const JoinInformation& information, JoinMode joinMode,
                                                       Dependencies dependencies)
{
    auto session = std::shared_ptr<MeetingSession>(new MeetingSession(
        std::move(live), std::move(container), information, joinMode, std::move(dependencies)));
    session->makeServices(information, joinMode);
    session->registerServices();
    return session;
}

// Stops the repeating timer and takes the demand handler back from the video wrapper, which is
// shared and can outlive the session. Both callbacks hold the session weakly, so this ends useless
// calls rather than preventing dangling ones.
MeetingSession::~MeetingSession()
{
    if (_frameTimer)
        _frameTimer->invalidate();
    if (_dependencies.video)
        _dependencies.video->setDemandHandler(nullptr);
}

// The local configuration's switches win over the enterprise's features: "chat" and "zelk_mac_rdc"
// turn a feature on or off, "disable_content_sharing" turns sharing off.
void MeetingSession::applyFeatureOverrides()
{
    const auto& overrides = _dependencies.featureOverrides;
    // Without an override manager the enterprise's features stand as they are.
    if (!overrides)
        return;
    _features.chat = overrides->isFeatureEnabled("chat", _features.chat);
    // This switch works in one direction. An absent or false override leaves sharing as the
    // enterprise set it, so it cannot grant sharing to an enterprise that lacks it.
    if (overrides->featureOverride("disable_content_sharing").value_or(false))
        _features.contentSharing = false;
    _features.remoteControl = overrides->isFeatureEnabled("zelk_mac_rdc", _features.remoteControl);
    // Logged when the local configuration holds any override at all, even one that none of the
    // three switches above reads.
    if (!overrides->featureOverrides()->value().empty())
        LOG_INFO("Meeting features after the local overrides: chat {}, content sharing {}, remote control {}",
                 _features.chat, _features.contentSharing, _features.remoteControl);
}

// Creates the managers in dependency order: the features first, then the local participant and the
// call, then what is built on them. Moving a block up can hand a null pointer to a constructor,
// for example _resiliency before _call, or _rdcControllee before _contentShare.
void MeetingSession::makeServices(const JoinInformation& information, JoinMode joinMode)
{
    std::weak_ptr<simservice::SimMeetingSession> live = _live;
    const auto& meeting = _live->meeting();
    // The meeting's features are its enterprise's; a meeting without one has the basic set.
    const auto& features = _dependencies.enterpriseFeatures
                               ? *_dependencies.enterpriseFeatures
                               : std::vector<std::string>{"chat", "content_sharing"};
    // A missing feature list and an empty one differ here: with no list the meeting gets chat and
    // content sharing, while an enterprise with an empty list gets neither.
    _features.chat = hasFeature(features, "chat");
    _features.contentSharing = hasFeature(features, "content_sharing");
    _features.audioSharing = hasFeature(features, "audio_sharing");
    _features.breakoutSession = hasFeature(features, "breakout_session");
    _features.smartMeeting = hasFeature(features, "smart_meeting");
    _features.pstnDialOut = hasFeature(features, "pstn_dial_out");
    _features.pstnPairing = hasFeature(features, "pstn_pairing");
    // Either source is enough to turn this on: the meeting's own setting or the enterprise's
    // feature.
    _features.enhancedPresenceSecurity =
        meeting.enhancedPresenceSecurity || hasFeature(features, "enhanced_presence_security");
    // Streaming needs both sides. An enterprise with "facebook_streaming" still gets none in a
    // meeting whose liveStream is false.
    _features.facebookStreaming = meeting.liveStream && hasFeature(features, "facebook_streaming");
    _features.workplaceStreaming = meeting.liveStream && hasFeature(features, "workplace_streaming");
    // Remote control is not read from the enterprise's list; it starts as on, and the local
    // override in the next call is what can turn it off.
    _features.remoteControl = true;
    // Has to run before the managers below are built, since several take a feature flag by value
    // in their constructor and would not notice a later change.
    applyFeatureOverrides();
    _joinLink = _dependencies.joinLink;

    _isModerator = std::make_shared<talvo::StoredProperty<bool>>(_live->isModerator());
    // At this point the local participant is the only one known, so its own rights decide the
    // starting value. updateModeratorPresent() recomputes it as others come and go.
    _moderatorPresent = std::make_shared<talvo::StoredProperty<bool>>(_live->isModerator());
    // This one instance stands for the local participant throughout: the roster is built around
    // it, and moderatorChanged updates its leader flag. The last argument marks it as self, which
    // the frame and stream code uses to skip it.
    _self = std::make_shared<Participant>(_live->localParticipantGUID(), _live->localName(),
                                          ParticipantEndpointType::currentApp, true);
    _self->setLeader(_live->isModerator());

    _joinMode = std::make_shared<JoinModeManager>(joinMode);
    _streams = std::make_shared<StreamEnablementManager>();
    _call = std::make_shared<CallConnectionManager>();
    _rtp = std::make_shared<RTPMediaStatusManager>();
    _degradation = std::make_shared<GracefulDegradationManager>();
    // The returned bool tells the manager whether the service took the lock request; once the live
    // session is gone the answer is false.
    _liveState = std::make_shared<LiveMeetingStateManager>(meeting.locked, [live](bool locked) {
        auto session = live.lock();
        return session && session->setLocked(locked);
    });
    // A stream that was already running when we joined is entered here, because the
    // liveStreamStarted event reports starts, not streams in progress.
    if (const auto& stream = _live->liveStream())
        _liveState->setSocialMediaStream(SocialMediaStream{stream->id, stream->consumer});
    _liveState->setAudioMutedOnEntry(meeting.muteAudioOnEntry);
    _liveState->setVideoMutedOnEntry(meeting.muteVideoOnEntry);
    _resiliency = std::make_shared<ResiliencyManager>(_call->callState());
    _roster = std::make_shared<RosterManager>(_self);
    // Seconds become whole milliseconds, with any fraction cut off: 1.5 gives 1500.
    _roster->setEnteringMS(static_cast<int>(_live->meeting().enteringSeconds * 1000));
    _roster->setAnnouncesAdmission(_features.enhancedPresenceSecurity);
    std::weak_ptr<MeetingSession> weakSelf = weak_from_this();
    // The handler holds the session weakly because the session owns the roster; a strong pointer
    // would make the two keep each other alive.
    _roster->setRenameHandler(
        [weakSelf](const std::shared_ptr<Participant>& participant, const std::string& name) {
            auto self = weakSelf.lock();
            // Participants may rename themselves, and a moderator may rename anyone. The rights
            // are read at the moment of the rename, so a moderator who has lost them since joining
            // is refused.
            if (!self || (!participant->isSelf() && !self->selfIsModerator()))
                return false;
            // The simulated service takes a rename at once.
            participant->serviceSetName(name);
            return true;
        });
    // A meeting that mutes on entry mutes whatever the join asked for.
    _mute = std::make_shared<MuteManager>(
        information.audioMuted || meeting.muteAudioOnEntry,
        information.videoMuted || meeting.muteVideoOnEntry,
        [live](bool muted) {
            // Carries the user's own mute out to the service. What the service reports comes back
            // by another path, handle() calling serviceAudioMuted().
            if (auto session = live.lock())
                session->setLocalAudioMuted(muted);
        },
        [live](bool muted) {
            if (auto session = live.lock())
                session->setLocalVideoMuted(muted);
        });
    _paired = std::make_shared<PairedConnectionManager>(meeting.meetingID, _dependencies.phoneNetwork);
    _contentShare = std::make_shared<ContentShareManager>(_features.contentSharing, [] { return true; });
    _contentReceive = std::make_shared<ContentReceiveManager>();
    _layout = std::make_shared<ServerLayoutManager>();
    _rdcController = std::make_shared<RDCControllerManager>(remoteControlService(live));
    _rdcController->setAllowed(_features.remoteControl);
    // Takes the screen sharing property itself, not its current value, so the manager can follow
    // shares that start and stop later.
    _rdcControllee = std::make_shared<RDCControlleeManager>(_contentShare->isSharingScreen());
    // The injector is owned by the session alone and not registered in the container: remote input
    // reaches it through handle() and nothing resolves it.
    _rdcInjector =
        std::make_unique<RDCInputInjector>(desktopInput(), _rdcControllee, _contentShare->sharedScreen());
    _rdcBystander = std::make_shared<RDCBystanderManager>();
    // One presenter at a time: the user's own share replaces the one received.
    _contentShare->isSharingAnything()->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        // The callback runs on any change of the property, so a share that has just stopped also
        // arrives here and is turned away.
        if (!self || !self->_contentShare->isSharingAnything()->value())
            return;
        // The presenter is read into a local first because the log line needs its name, and
        // setPresenter(nullptr) below clears the property. updateContentStream() must come after
        // that, as it derives the stream's visibility from the presenter.
        if (auto presenter = self->_contentReceive->currentPresenter()->value()) {
            LOG_INFO("Content share: the local share replaces {}'s",
                     presenter->name()->value().value_or("?"));
            self->_contentReceive->setPresenter(nullptr);
            self->updateContentStream();
        }
    });
    _chat = std::make_shared<ChatManager>([live](const std::string& text) {
        if (auto session = live.lock())
            session->sendChat(text);
    });
    // Private chat needs the chat feature after local overrides and the meeting's own permission;
    // either one missing turns it off.
    _privateChat = std::make_shared<PrivateChatManager>(
        _roster->participants(), _live->localParticipantGUID(), _live->localName(),
        _features.chat && meeting.privateChat, [live](const std::string& guid, const std::string& text) {
            if (auto session = live.lock())
                session->sendPrivateChat(guid, text);
        });
    _highlights = std::make_shared<HighlightManager>(_self->braskGuid()->value().value_or(std::string()),
                                                     _live->localName(), _isModerator);
    // Receives the moderator property rather than a bool, so rights gained or lost during the
    // meeting reach it without another call.
    _recording = std::make_shared<RecordingManager>(meeting.recording, _isModerator);
    // The smart meeting and the recording go together both ways: the recording of whoever starts it
    // runs the smart meeting (below, on the service's events), and a smart meeting started or stopped
    // here records or stops recording.
    _smartMeeting = std::make_shared<SmartMeetingManager>(
        _features.smartMeeting, [recording = std::weak_ptr<RecordingManager>(_recording)](bool on) {
            // Held weakly so that the smart meeting manager does not prolong the recording
            // manager's life; after that manager is gone the switch has no effect.
            if (auto manager = recording.lock())
                manager->serviceRecording(on);
        });
    _breakout = std::make_shared<BreakoutSessionModerationManager>(_features.breakoutSession, _isModerator);
    _dominantSpeaker = std::make_shared<DominantSpeakerManager>();
    _pinning = std::make_shared<PinningManager>(_roster->participants());
}

// Fills the container in two ways. Managers that the session itself drives from events already
// exist and go in through keep(); those that need nothing but properties to observe go in through
// make() and are not built unless somebody resolves them. Requires makeServices() to have run.
void MeetingSession::registerServices()
{
    auto& container = *_container;
    // The session itself is held by the join manager; the container holds it weakly so the two do not
    // keep each other alive.
    std::weak_ptr<MeetingSession> weakSelf = weak_from_this();
    // No container scope is asked for here, unlike in keep() and make(). That scope would have the
    // container store a strong pointer and bring back the cycle the weak one avoids. After the
    // session has gone, resolving it yields null.
    container.registerWithReflection<MeetingSessionProtocol>(
        [weakSelf](basecore::Resolver&) -> std::shared_ptr<MeetingSessionProtocol> {
            return weakSelf.lock();
        });

    keep<JoinModeManagerProtocol>(container, _joinMode);
    keep<StreamEnablementManagerProtocol>(container, _streams);
    keep<CallConnectionManagerProtocol>(container, _call);
    keep<RTPMediaStatusManagerProtocol>(container, _rtp);
    keep<GracefulDegradationManagerProtocol>(container, _degradation);
    keep<LiveMeetingStateManagerProtocol>(container, _liveState);
    keep<RosterManagerProtocol>(container, _roster);
    keep<MuteManagerProtocol>(container, _mute);
    keep<PairedConnectionManagerProtocol>(container, _paired);
    keep<ContentShareManagerProtocol>(container, _contentShare);
    keep<ContentReceiveManagerProtocol>(container, _contentReceive);
    keep<ServerLayoutManagerProtocol>(container, _layout);
    keep<RDCControllerManagerProtocol>(container, _rdcController);
    keep<RDCControlleeManagerProtocol>(container, _rdcControllee);
    keep<RDCBystanderManagerProtocol>(container, _rdcBystander);
    keep<ChatManagerProtocol>(container, _chat);
    keep<PrivateChatManagerProtocol>(container, _privateChat);
    keep<HighlightManagerProtocol>(container, _highlights);
    keep<SmartMeetingManagerProtocol>(container, _smartMeeting);
    keep<BreakoutSessionModerationManagerProtocol>(container, _breakout);
    keep<DominantSpeakerManagerProtocol>(container, _dominantSpeaker);
    keep<PinningManagerProtocol>(container, _pinning);
    keep<RecordingManagerProtocol>(container, _recording);

    // The properties are copied into locals on purpose. The factories below capture with [=], and
    // naming a member such as _joinMode inside one would capture a raw this pointer, which dangles
    // if the container outlives the session.
    auto joinMode = _joinMode->joinMode();
    auto callState = _call->callState();
    auto videoMutedLocally = _mute->videoMutedLocally();
    // Without a device manager a constant false takes its place, so the mute control always has a
    // property to read and treats a camera as available.
    auto noCamera = _dependencies.devices ? _dependencies.devices->noCameraAvailable()
                                          : std::shared_ptr<const talvo::Property<bool>>(
                                                std::make_shared<talvo::StoredProperty<bool>>(false));
    make<MuteControlManagerProtocol>(container, [=](basecore::Resolver&) {
        return std::make_shared<MuteControlManager>(joinMode, callState, videoMutedLocally, noCamera);
    });
    keep<ResiliencyManagerProtocol>(container, _resiliency);
    auto participants = _roster->participants();
    auto moderatorPresent = _moderatorPresent;
    // True while content flows in either direction. An absent receiving value counts as false, so
    // sharing false with receiving absent gives false, and sharing false with receiving true gives
    // true.
    auto content = talvo::derive(_contentShare->isSharingAnything(), _contentReceive->isReceivingContent(),
                                 [](bool sharing, const std::optional<bool>& receiving) {
                                     return sharing || receiving.value_or(false);
                                 });
    make<VideoAbsenceManagerProtocol>(container, [=](basecore::Resolver&) {
        return std::make_shared<VideoAbsenceManager>(participants, moderatorPresent, joinMode, content);
    });
    // The mute property is converted to its read-only base type here, so the factory holds no
    // means of changing it.
    auto audioMuted = std::shared_ptr<const talvo::Property<bool>>(_mute->localAudioMuted());
    make<InMeetingMicrophoneLevelManagerProtocol>(container, [=](basecore::Resolver&) {
        return std::make_shared<InMeetingMicrophoneLevelManager>(audioMuted);
    });
    auto speaker = _dominantSpeaker->dominantSpeaker();
    make<StreamDetailsManagerProtocol>(container, [=](basecore::Resolver&) {
        return std::make_shared<StreamDetailsManager>(participants, speaker);
    });
    std::weak_ptr<simservice::SimMeetingSession> live = _live;
    auto isModerator = std::shared_ptr<const talvo::Property<bool>>(_isModerator);
    // The layout and roster managers are captured weakly because the requests built below live on
    // inside the moderator actions manager, which the container keeps.
    std::weak_ptr<ServerLayoutManager> layout = _layout;
    std::weak_ptr<RosterManager> roster = _roster;
    make<ModeratorActionsManagerProtocol>(container, [=](basecore::Resolver&) {
        ModeratorActionsManager::Requests requests;
        requests.pushLayout = [layout](ServerLayout value) {
            // The flag is true for a layout pushed from this side; handleLocalSide() passes false
            // for one that the service reports.
            if (auto manager = layout.lock())
                manager->moderatorPushed(value, true);
        };
        requests.drop = [roster](const std::shared_ptr<Participant>& participant) {
            if (auto manager = roster.lock())
                manager->participantLeft(participant->guid());
        };
        return std::make_shared<ModeratorActionsManager>(isModerator, participants, std::move(requests));
    });
    make<ShareableWindowListManagerProtocol>(
        container, [](basecore::Resolver&) { return std::make_shared<ShareableWindowListManager>(); });
    make<ScreenEnumeratorProtocol>(container,
                                   [](basecore::Resolver&) { return std::make_shared<ScreenEnumerator>(); });
}

api::MeetingToken MeetingSession::meetingToken() const
{
    const auto& token = _live->meetingToken();
    // An empty token string is turned into an absent one, so the API layer can tell having no
    // token from having one without comparing strings.
    return api::MeetingToken{token.empty() ? std::nullopt : std::optional(token), meetingID()};
}

// Connects the session to the service and starts it. The order matters: the handler is in place
// and the call state set before _live->start(), so events raised during the start are neither lost
// nor overwritten by the initial state.
void MeetingSession::start()
{
    std::weak_ptr<MeetingSession> weakSelf = weak_from_this();
    // The live session stores this handler and the session owns the live session, so the capture
    // has to be weak. The lock also keeps the session alive for the whole of handle(), even if its
    // owner lets go of it during an event.
    _live->setEventHandler([weakSelf](const simservice::MeetingEvent& event) {
        if (auto self = weakSelf.lock())
            self->handle(event);
    });
    _call->setCallState(CallStates::connected);
    _rtp->setStreamsUp(true, true);
    _live->start();
    _roster->setReady(true);
    // The wrapper calls back when the views' demand for frames changes, which is what starts and
    // stops the clock during the meeting.
    if (_dependencies.video)
        _dependencies.video->setDemandHandler([weakSelf] {
            if (auto self = weakSelf.lock())
                self->updateFrameClock();
        });
    // Must be set before the call below, which refuses to run the clock for a session that has not
    // started. That call picks up views that already wanted frames before the demand handler
    // existed.
    _started = true;
    updateFrameClock();
}

// Brings the timer in line with the present demand. It can be called at any time and as often as
// needed: when the timer already matches the demand, nothing changes.
void MeetingSession::updateFrameClock()
{
    // The frame clock runs only while some view shows a participant's stream or the shared content; a
    // stream that comes into view has its picture on the clock's next tick.
    const auto& video = _dependencies.video;
    // Without a video wrapper, before the start and after the end this is false, so one test
    // covers both not starting the clock and stopping it.
    const bool wanted = _started && !_finished && video &&
                        (video->wantsAnyFrames(VideoStreamType::participants) ||
                         video->wantsAnyFrames(VideoStreamType::content));
    if (!wanted) {
        if (_frameTimer) {
            _frameTimer->invalidate();
            _frameTimer.reset();
        }
        return;
    }
    // A running timer is kept as it is, so its rate is settled when it starts and stays until
    // demand ends and begins anew.
    if (_frameTimer)
        return;
    // The frame clock ticks at the fastest stream's rate; each stream takes the ticks its own rate asks for.
    double fastest = simservice::VideoStreamFormat{}.frameRate;
    // Scans the meeting's scripted participants rather than the roster, so the rate also suits
    // people who join later. With a default no higher than 30 and streams at 15 and 30, the result
    // is 30 and the timer fires about every 33 ms. Starting from the default rate covers a meeting
    // with no scripted participants.
    for (const auto& participant : _live->meeting().participants)
        fastest = std::max(fastest, participant.video.frameRate);
    std::weak_ptr<MeetingSession> weakSelf = weak_from_this();
    _frameTimer = foundation::Timer::scheduledTimer(1.0 / fastest, true, [weakSelf](foundation::Timer&) {
        if (auto self = weakSelf.lock())
            self->deliverFrames();
    });
}

// Leaves, ending the meeting for everyone first if asked. The result is true only when the service
// accepted that ending; a plain leave and a refused one both return false. The test is for
// presence, not for the number: no value means just leave, 0 means end now, and 30 means end in 30
// seconds.
bool MeetingSession::leave(std::optional<int> endForEveryoneDelaySeconds)
{
    bool ended = false;
    if (endForEveryoneDelaySeconds) {
        if (selfIsModerator())
            ended = _live->endForEveryone(*endForEveryoneDelaySeconds);
        else
            LOG_WARNING("Meeting: only a moderator can end the meeting for everyone; leaving instead");
    }
    // The ending is requested above, while we are still in the meeting, and our own departure
    // follows in every case.
    _live->leave();
    // From here handle() drops events and finish() returns at once, so the ended handler does not
    // run for a later meetingEnded; whoever called leave() deals with the end.
    _finished = true;
    if (_frameTimer) {
        _frameTimer->invalidate();
        _frameTimer.reset();
    }
    // Leaving by choice ends in idle, whereas finish() sets disconnected, so observers of the call
    // state can tell the two apart.
    _call->setCallState(CallStates::idle);
    _rtp->setStreamsUp(false, false);
    return ended;
}

std::shared_ptr<const talvo::Property<bool>> MeetingSession::moderatorPresent() const
{
    return _moderatorPresent;
}

std::string MeetingSession::meetingID() const
{
    return _live->meeting().meetingID;
}

std::optional<std::string> MeetingSession::meetingGUID() const
{
    return _live->meetingGUID();
}

std::optional<std::string> MeetingSession::participantGUID() const
{
    return _live->localParticipantGUID();
}

bool MeetingSession::selfIsModerator() const
{
    // Reads the live property, so the answer follows moderatorChanged events and can differ from
    // one call to the next.
    return _isModerator->value();
}

std::shared_ptr<const talvo::Property<bool>> MeetingSession::isModerator() const
{
    return _isModerator;
}

std::string MeetingSession::meetingTitle() const
{
    return _live->meeting().title;
}

// Builds the core's participant from the service's record and adds it to the roster. A GUID the
// service does not know is ignored.
void MeetingSession::participantJoined(const std::string& guid)
{
    const auto* live = _live->participant(guid);
    if (!live)
        return;
    // An endpoint type outside the known raw values becomes unknown, so the participant still
    // joins.
    auto endpoint =
        kParticipantEndpointTypes.fromRawValue(live->endpointType).value_or(ParticipantEndpointType::unknown);
    auto participant = std::make_shared<Participant>(live->guid, live->name, endpoint, false);
    participant->setLeader(live->moderator);
    // A scripted participant's mutes are its own.
    participant->setAudioRecvLocalMute(live->audioMuted);
    // The two video flags are opposites: a muted participant has the local mute set and videoRecv
    // cleared. The latter is what updateActiveStreams() and deliverFrames() go by.
    participant->setVideoRecvLocalMute(live->videoMuted);
    participant->setVideoRecv(!live->videoMuted);
    std::optional<int> admissionMS;
    const auto& scripted = _live->meeting().participants;
    auto found =
        std::find_if(scripted.begin(), scripted.end(), [&](const auto& p) { return p.guid == guid; });
    // The delay exists only for a scripted participant that has one: 2.5 seconds become 2500 ms,
    // and 0 stays a real 0, distinct from having no value.
    if (found != scripted.end() && found->admissionSeconds)
        admissionMS = static_cast<int>(*found->admissionSeconds * 1000);
    // The participant enters the roster last, with its leader and mute flags already set, so
    // observers of the list do not see it half filled in.
    _roster->participantJoined(participant, admissionMS);
}

// The single entry for service events. Each case updates the managers concerned and then
// recomputes what is derived from the roster, where the event can have changed it.
void MeetingSession::handle(const simservice::MeetingEvent& event)
{
    if (_finished)
        return;
    // Null when the event names nobody or somebody not in the roster, hence the checks in the
    // cases below. For participantJoined the person is not in the roster yet, so that case works
    // from the GUID instead.
    auto participant = event.participantGUID.empty() ? nullptr : _roster->participant(event.participantGUID);
    switch (event.kind) {
    case MeetingEventKind::participantJoined:
        participantJoined(event.participantGUID);
        // Both updates read the roster, so they come after the newcomer has been added.
        updateModeratorPresent();
        updateActiveStreams();
        break;
    case MeetingEventKind::participantLeft:
        if (!participant)
            break;
        // The managers that may still point at the participant let go before the roster does, and
        // the two derived values are computed after the removal so that they no longer count the
        // one who left.
        if (_contentReceive->currentPresenter()->value() == participant)
            _contentReceive->setPresenter(nullptr);
        _dominantSpeaker->left(participant);
        _pinning->left(participant);
        _rdcControllee->participantLeft(participant);
        _rdcController->controlleeGone(participant);
        _roster->participantLeft(event.participantGUID);
        updateModeratorPresent();
        updateActiveStreams();
        break;
    case MeetingEventKind::startedSpeaking:
        if (participant) {
            participant->setTalkDetected(true);
            _dominantSpeaker->startedSpeaking(participant);
        }
        break;
    case MeetingEventKind::stoppedSpeaking:
        // The dominant speaker is left alone when somebody falls silent, so the speaker's stream
        // keeps showing the last one who spoke.
        if (participant)
            participant->setTalkDetected(false);
        break;
    case MeetingEventKind::audioMuted:
    case MeetingEventKind::audioUnmuted:
        if (participant) {
            participant->setAudioRecvLocalMute(event.kind == MeetingEventKind::audioMuted);
            // Muting also ends the talking mark, so a participant muted in mid-sentence does not
            // stay shown as speaking. Unmuting does not set it; that takes a new startedSpeaking.
            if (event.kind == MeetingEventKind::audioMuted)
                participant->setTalkDetected(false);
        }
        break;
    case MeetingEventKind::videoMuted:
    case MeetingEventKind::videoUnmuted:
        if (participant) {
            participant->setVideoRecv(event.kind == MeetingEventKind::videoUnmuted);
            participant->setVideoRecvLocalMute(event.kind == MeetingEventKind::videoMuted);
            // Comes after setVideoRecv(), the flag from which the list of active streams is built.
            updateActiveStreams();
        }
        break;
    case MeetingEventKind::chatMessage: {
        // Our own messages are recognised by GUID and take the local name. A sender who is no
        // longer in the roster gets an empty name, but the message is still delivered.
        bool bySelf = event.participantGUID == _live->localParticipantGUID();
        auto name = bySelf ? _live->localName()
                           : (participant ? participant->name()->value().value_or("") : std::string());
        _chat->received(std::make_shared<const ChatMessage>(event.participantGUID, name, bySelf, event.text,
                                                            foundation::wallClockNow()));
        break;
    }
    case MeetingEventKind::privateChatMessage:
        // Unlike the meeting chat, a private message needs its sender in the roster, since the
        // conversation is filed under that participant; otherwise it is dropped.
        if (participant)
            _privateChat->received(participant,
                                   std::make_shared<const ChatMessage>(
                                       event.participantGUID, participant->name()->value().value_or(""),
                                       false, event.text, foundation::wallClockNow()));
        break;
    case MeetingEventKind::sharingStarted:
        // An unknown sharer leaves the presenter null, and the next call then hides the content
        // stream.
        _contentReceive->setPresenter(participant);
        updateContentStream();
        break;
    case MeetingEventKind::sharingStopped:
        // The comparison keeps a late stop from clearing somebody else: if B has taken over from
        // A, A's sharingStopped leaves B as the presenter.
        if (_contentReceive->currentPresenter()->value() == participant)
            _contentReceive->setPresenter(nullptr);
        // Control of a desktop cannot outlast the share it works on, so it ends with the share.
        if (participant)
            _rdcController->controlleeGone(participant);
        updateContentStream();
        break;
    case MeetingEventKind::remoteControlInput:
        if (auto input = controlEventOf(event))
            _rdcInjector->apply(participant, *input);
        break;
    case MeetingEventKind::remoteControlRevoked:
        // Only the participant we are controlling can revoke that control; the same event from
        // anyone else is ignored.
        if (participant && _rdcController->currentControllee()->value() == participant)
            _rdcController->revokedByControllee();
        break;
    case MeetingEventKind::remoteControlRequested:
        if (participant && !_features.remoteControl)
            LOG_INFO("Remote control is turned off locally: a request for control goes unanswered");
        else if (participant)
            _rdcControllee->controlRequested(participant);
        break;
    case MeetingEventKind::recordingStarted:
        // The recording state is set first, so if the smart meeting calls back into
        // serviceRecording(), it brings the value already in place.
        _recording->serviceRecording(true);
        // Where the meeting has the smart meeting, it runs with the recording.
        _smartMeeting->start();
        break;
    case MeetingEventKind::recordingStopped:
        _recording->serviceRecording(false);
        _smartMeeting->stop();
        break;
    case MeetingEventKind::callQualityChanged:
        if (participant)
            participant->setCallQuality(event.value);
        break;
    case MeetingEventKind::localAudioMuteChanged:
        _mute->serviceAudioMuted(event.flag);
        break;
    case MeetingEventKind::localVideoMuteChanged:
        _mute->serviceVideoMuted(event.flag);
        break;
    // Kept apart from localAudioModeChanged's counterpart above: this one records that the
    // moderator's mute was set or lifted, not the service's view of the microphone.
    case MeetingEventKind::localAudioModeratorMuteChanged:
        _mute->moderatorSetAudioMuted(event.flag);
        break;
    case MeetingEventKind::moderatorChanged:
        // The property and the leader flag change before the handler runs, so whoever is told of
        // the change already reads the new rights.
        _isModerator->setValue(event.flag);
        _self->setLeader(event.flag);
        updateModeratorPresent();
        if (_moderatorChangedHandler)
            _moderatorChangedHandler();
        break;
    case MeetingEventKind::meetingLockChanged:
        _liveState->serviceLocked(event.flag);
        break;
    case MeetingEventKind::connectionLost:
        // A lost connection is not an end: _finished stays false and events still arrive. The
        // three settings here are undone one for one by connectionRestored.
        _call->setCallState(CallStates::reconnecting);
        _rtp->setStreamsUp(false, false);
        _roster->setConnected(false);
        break;
    case MeetingEventKind::audioThreadDeadlock:
        LOG_WARNING("Meeting: the audio thread has stalled");
        _degradation->reportAudioThreadDeadlock();
        break;
    case MeetingEventKind::connectionRestored:
        _call->setCallState(CallStates::connected);
        _rtp->setStreamsUp(true, true);
        _roster->setConnected(true);
        break;
    case MeetingEventKind::meetingEnded:
        finish(disconnectReason(event.endReason));
        break;
    case MeetingEventKind::liveStreamStarted:
        _liveState->setSocialMediaStream(SocialMediaStream{event.text, event.consumer});
        break;
    case MeetingEventKind::liveStreamStopped:
        _liveState->setSocialMediaStream(std::nullopt);
        break;
    case MeetingEventKind::localVideoModeratorMuteChanged:
    case MeetingEventKind::pinChanged:
    case MeetingEventKind::layoutPushed:
    case MeetingEventKind::echoChanged:
    case MeetingEventKind::speakingWhileMuted:
    case MeetingEventKind::localSpeakerMuted:
    case MeetingEventKind::mediaStreamsChanged:
    case MeetingEventKind::degradedModeChanged:
    case MeetingEventKind::broadcastChanged:
        handleLocalSide(event, participant);
        break;
    // The counter runs across all participants and grows only when a highlight is added, which
    // keeps the ids distinct: "h-A-1", then "h-B-2", then "h-A-3". An empty text becomes an absent
    // one.
    case MeetingEventKind::highlightMarked:
        // Highlights exist only while the smart meeting records.
        if (participant && _smartMeeting->isSmartMeetingActive()->value())
            _highlights->added(
                Highlight{"h-" + event.participantGUID + "-" + std::to_string(++_markedHighlights),
                          participant->name()->value(), foundation::wallClockNow(),
                          event.text.empty() ? std::nullopt : std::optional(event.text),
                          participant->braskGuid()->value()},
                false);
        break;
    }
}

// What the service and the local media engine report about the local participant's side of the call.
void MeetingSession::handleLocalSide(const simservice::MeetingEvent& event,
                                     const std::shared_ptr<Participant>& participant)
{
    // Handles the kinds that handle() forwards. A new kind has to be added in both places, since
    // the default here ignores whatever it does not know.
    switch (event.kind) {
    case MeetingEventKind::localVideoModeratorMuteChanged:
        // A moderator's mute also switches the video off. Lifting it removes only the moderator's
        // hold, and the camera stays off until it is turned on again.
        if (event.flag)
            _mute->serviceVideoMuted(true);
        _mute->moderatorSetVideoMuted(event.flag);
        break;
    case MeetingEventKind::pinChanged: {
        auto whose = event.participantGUID == _live->localParticipantGUID() ? _self : participant;
        // togglePin() flips the state, so it is called only when the state differs from the event.
        // A participant already pinned with flag true gives true != true, which is false, and a
        // repeated event does not unpin.
        if (whose && (_pinning->pinnedParticipant()->value() == whose) != event.flag)
            _pinning->togglePin(whose);
        break;
    }
    case MeetingEventKind::layoutPushed:
        // A layout name that is not among the known raw values is ignored and the present layout
        // stays.
        if (auto layout = kServerLayouts.fromRawValue(event.text))
            _layout->moderatorPushed(*layout, false);
        break;
    case MeetingEventKind::echoChanged:
        _degradation->setHowling(event.flag);
        break;
    case MeetingEventKind::speakingWhileMuted:
        _degradation->reportSpeakingWhileMuted();
        break;
    case MeetingEventKind::localSpeakerMuted:
        _degradation->setSpeakerMuted(true);
        break;
    case MeetingEventKind::mediaStreamsChanged:
        // Down: the video streams go, the audio stays.
        _rtp->setStreamsUp(true, event.flag);
        break;
    case MeetingEventKind::degradedModeChanged:
        _resiliency->setServiceDegraded(event.flag);
        break;
    case MeetingEventKind::broadcastChanged:
        // The broadcast event carries no stream id, so a fixed one is used; its text is the
        // stream's consumer.
        if (event.flag)
            _liveState->setSocialMediaStream(SocialMediaStream{"stream-1", event.text});
        else
            _liveState->setSocialMediaStream(std::nullopt);
        break;
    default:
        break;
    }
}

// True if the local participant or anyone in the roster is a moderator. It has to be called after
// each change to either; when the last other moderator leaves, the value falls back to our own
// rights.
void MeetingSession::updateModeratorPresent()
{
    bool present = _isModerator->value();
    for (const auto& participant : _roster->participants()->value())
        present = present || participant->leader()->value();
    _moderatorPresent->setValue(present);
}

// Tells the video wrapper which participant streams carry a picture. Number 0 is the speaker's
// stream and the others count from 1 in roster order, leaving out ourselves.
void MeetingSession::updateActiveStreams()
{
    if (!_dependencies.video)
        return;
    std::vector<int> streams;
    int index = 0;
    for (const auto& participant : _roster->participants()->value()) {
        if (participant->isSelf())
            continue;
        // The number advances even for someone whose video is off, so it names the same person
        // here and in deliverFrames(). With A on, B off and C on, the list is 1 and 3, and becomes
        // 0, 1, 3 below.
        ++index;
        if (participant->videoRecv()->value())
            streams.push_back(index);
    }
    // With nobody sending video the speaker's stream has nothing to show either, so the list stays
    // empty.
    if (!streams.empty())
        streams.insert(streams.begin(), 0); // the current speaker's stream
    _dependencies.video->setActiveStreams(std::move(streams));
}

void MeetingSession::updateContentStream()
{
    // There is a single content stream, number 0, visible exactly while somebody presents. Call
    // this after changing the presenter, not before.
    if (_dependencies.video)
        _dependencies.video->setVisible(VideoStreamType::content, 0,
                                        _contentReceive->currentPresenter()->value() != nullptr);
}

// One tick of the frame clock: draws the shared content, each participant's stream and the
// speaker's stream, in each case only when a view wants it and its own rate makes it due.
void MeetingSession::deliverFrames()
{
    auto& video = _dependencies.video;
    if (!video || !(video->wantsAnyFrames(VideoStreamType::participants) ||
                    video->wantsAnyFrames(VideoStreamType::content)))
        return;
    // Read once, so that the schedule and the pictures of a single tick all share one point in
    // time.
    double seconds = _live->elapsed();
    // The presenter's content: a page at five frames a second, with the marks of our control of it.
    if (auto presenter = _contentReceive->currentPresenter()->value();
        presenter && video->wantsFrames(VideoStreamType::content, 0) &&
        _frameSchedule.due("content", 5, seconds)) {
        constexpr int kWidth = 1600, kHeight = 900;
        auto frame = media::VideoFrame::make(kWidth, kHeight);
        const auto* live = _live->participant(presenter->guid());
        // The stride is passed along with the width because a row in the buffer may be longer than
        // its visible pixels. A presenter the service no longer knows gets a page without control
        // marks.
        simservice::drawContentPage(frame->mutableData(), frame->width(), frame->height(), frame->stride(),
                                    simservice::PixelOrder::bgra, presenter->name()->value().value_or(""),
                                    seconds, live ? live->desktop : simservice::RemoteDesktopMarks{});
        video->deliver(VideoStreamType::content, 0, frame);
    }
    // Each stream's picture at its own size, when its own rate makes it due.
    // A participant whose video is off sends none.
    auto deliver = [&](int index, const std::shared_ptr<Participant>& participant) {
        // This test comes before the schedule is asked, so a stream nobody watches does not use up
        // its turn and can draw as soon as it is wanted.
        if (!participant->videoRecv()->value() || !video->wantsFrames(VideoStreamType::participants, index))
            return;
        const auto* live = _live->participant(participant->guid());
        const auto format = live ? live->video : simservice::VideoStreamFormat{};
        // The schedule is keyed by stream number, not by person, so somebody shown both as speaker
        // (0) and as participant 2 is timed separately in each. With a clock at 30 ticks a second,
        // a stream at 15 takes about every other tick.
        if (!_frameSchedule.due(std::to_string(index), format.frameRate, seconds))
            return;
        video->deliver(VideoStreamType::participants, index,
                       participantVideoFrame(participant->name()->value().value_or(""), participant->guid(),
                                             seconds, format.width, format.height));
    };
    int index = 0;
    for (const auto& participant : _roster->participants()->value()) {
        if (participant->isSelf())
            continue;
        // Numbered exactly as in updateActiveStreams(); changing one without the other would put
        // pictures in the wrong tiles.
        deliver(++index, participant);
    }
    // Until someone has spoken, the speaker's stream shows the first other participant, as its details do.
    auto speaker = _dominantSpeaker->dominantSpeaker()->value();
    if (!speaker) {
        for (const auto& participant : _roster->participants()->value()) {
            if (!participant->isSelf()) {
                speaker = participant;
                break;
            }
        }
    }
    // Still null when we are alone in the meeting, and then the speaker's stream gets no picture.
    if (speaker)
        deliver(0, speaker);
}

// Ends the session on the service's word, as opposed to leave(). It takes effect once: a second
// call, or one after leave(), returns at the check below, so the ended handler runs at most one
// time.
void MeetingSession::finish(DisconnectReason reason)
{
    if (_finished)
        return;
    // Set before anything is announced, so an observer that calls back into the session finds it
    // already finished and cannot restart the frame clock.
    _finished = true;
    if (_frameTimer) {
        _frameTimer->invalidate();
        _frameTimer.reset();
    }
    // The reason is stored before the call state changes, so whoever reacts to disconnected can
    // already read why.
    _liveState->setDisconnectReason(reason);
    _call->setCallState(CallStates::disconnected);
    _rtp->setStreamsUp(false, false);
    // Runs last, after which the session's members are not touched again, because the owner may
    // drop its reference to the session in response.
    if (_endedHandler)
        _endedHandler(reason);
}

} // namespace clientcore
