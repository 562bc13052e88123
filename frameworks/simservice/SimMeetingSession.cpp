/*
 * Plays a scripted meeting to one client as a stream of events. The scripted steps of all
 * participants are merged into one timeline sorted by time; a single one-shot timer waits for the
 * next step, delivers what is due and arms itself again. Requests of the local user take a second
 * path: they wait a short delay on the main queue, change the state and come back as events
 * through the same handler. Losing the connection pauses the timeline, and reconnecting catches
 * up. Once the session has ended, both paths stop and the handler is released.
 */
#include "frameworks/simservice/SimMeetingSession.h"

#include "frameworks/simservice/SimService.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UUID.h"

#include <algorithm>

namespace simservice {

namespace {

// Script times are seconds in the file; a step is due once the clock is within this of it.
constexpr double kEpsilon = 1e-6;

// The switch has no default, so a compiler can warn when a new action is not mapped; the return
// after it only serves values outside the enum. Muting and unmuting everyone share one kind and
// differ in the event's flag, which apply sets itself.
MeetingEventKind eventKind(ScriptAction action)
{
    switch (action) {
    case ScriptAction::join:
        return MeetingEventKind::participantJoined;
    case ScriptAction::leave:
        return MeetingEventKind::participantLeft;
    case ScriptAction::startSpeaking:
        return MeetingEventKind::startedSpeaking;
    case ScriptAction::stopSpeaking:
        return MeetingEventKind::stoppedSpeaking;
    case ScriptAction::muteAudio:
        return MeetingEventKind::audioMuted;
    case ScriptAction::unmuteAudio:
        return MeetingEventKind::audioUnmuted;
    case ScriptAction::muteVideo:
        return MeetingEventKind::videoMuted;
    case ScriptAction::unmuteVideo:
        return MeetingEventKind::videoUnmuted;
    case ScriptAction::chat:
        return MeetingEventKind::chatMessage;
    case ScriptAction::privateChat:
        return MeetingEventKind::privateChatMessage;
    case ScriptAction::highlight:
        return MeetingEventKind::highlightMarked;
    case ScriptAction::startSharing:
        return MeetingEventKind::sharingStarted;
    case ScriptAction::stopSharing:
        return MeetingEventKind::sharingStopped;
    case ScriptAction::requestRemoteControl:
        return MeetingEventKind::remoteControlRequested;
    case ScriptAction::startRecording:
        return MeetingEventKind::recordingStarted;
    case ScriptAction::stopRecording:
        return MeetingEventKind::recordingStopped;
    case ScriptAction::callQuality:
        return MeetingEventKind::callQualityChanged;
    case ScriptAction::muteEveryone:
    case ScriptAction::unmuteEveryone:
        return MeetingEventKind::localAudioModeratorMuteChanged;
    case ScriptAction::startLiveStream:
        return MeetingEventKind::liveStreamStarted;
    case ScriptAction::stopLiveStream:
        return MeetingEventKind::liveStreamStopped;
    }
    return MeetingEventKind::participantJoined;
}

MeetingEvent makeEvent(MeetingEventKind kind, double at, std::string guid = {}, std::string text = {},
                       bool flag = false)
{
    MeetingEvent event;
    event.kind = kind;
    event.at = at;
    event.participantGUID = std::move(guid);
    event.text = std::move(text);
    event.flag = flag;
    return event;
}

} // namespace

// Builds the live state and the timeline from the script. _participants gets one entry per
// scripted participant in the same order, so one index serves both vectors; apply and
// sendPrivateChat rely on that. Only attributes that hold at joining are copied here, presence
// comes later with the join step.
SimMeetingSession::SimMeetingSession(std::weak_ptr<SimService> service, Meeting meeting,
                                     std::string localName, bool moderator,
                                     std::optional<std::int64_t> accountID)
    : _service(std::move(service))
    , _meeting(std::move(meeting))
    , _meetingGUID(foundation::UUID().uuidString())
    , _localGUID(foundation::UUID().uuidString())
    , _localName(std::move(localName))
    , _accountID(accountID)
    , _moderator(moderator)
{
    for (std::size_t index = 0; index < _meeting.participants.size(); ++index) {
        const auto& scripted = _meeting.participants[index];
        LiveParticipant live;
        live.guid = scripted.guid;
        live.name = scripted.name;
        live.endpointType = scripted.endpointType;
        live.moderator = scripted.moderator;
        live.audioMuted = scripted.audioMutedAtJoin;
        live.videoMuted = scripted.videoMutedAtJoin;
        live.video = scripted.video;
        _participants.push_back(std::move(live));
        // The timeline stores indices into _meeting rather than copies of the steps, so
        // _meeting.participants must keep its order and size for the life of the session.
        for (std::size_t step = 0; step < scripted.steps.size(); ++step)
            _timeline.push_back({scripted.steps[step].at, index, step});
    }
    // Stable: equal times keep world order, then each participant's step order.
    std::stable_sort(_timeline.begin(), _timeline.end(),
                     [](const Pending& a, const Pending& b) { return a.at < b.at; });
}

// Hands out the session in a shared_ptr because the timer and delayed blocks call weak_from_this,
// which works only for an object owned that way.
std::shared_ptr<SimMeetingSession> SimMeetingSession::create(std::weak_ptr<SimService> service,
                                                             Meeting meeting, std::string localName,
                                                             bool moderator,
                                                             std::optional<std::int64_t> accountID)
{
    return std::shared_ptr<SimMeetingSession>(new SimMeetingSession(
        std::move(service), std::move(meeting), std::move(localName), moderator, accountID));
}

SimMeetingSession::~SimMeetingSession()
{
    // The timer's block holds only a weak reference, so the session can go away while a timer is
    // still pending.
    if (_timer)
        _timer->invalidate();
}

// Finds participants whether or not they are present, since entries stay in the list after a leave
// step. The pointer refers into the session's own list and must not outlive it.
const LiveParticipant* SimMeetingSession::participant(const std::string& guid) const
{
    auto found = std::find_if(_participants.begin(), _participants.end(),
                              [&](const auto& p) { return p.guid == guid; });
    return found == _participants.end() ? nullptr : &*found;
}

void SimMeetingSession::start()
{
    // A second start would reset the clock and schedule the drop twice, and a session that was
    // left cannot be revived.
    if (_started || _ended)
        return;
    _started = true;
    // The clock must be set before anything is scheduled: elapsed() measures from it, and
    // scheduleNext computes its wait with elapsed().
    _startTime = foundation::monotonicNow();
    if (_meeting.connectionDrop) {
        auto drop = *_meeting.connectionDrop;
        after(drop.at, [drop](SimMeetingSession& self) { self.dropConnection(drop.reconnectAfter); });
    }
    // Only an event is sent at that time; no thread is blocked and the timeline goes on.
    if (_meeting.audioThreadDeadlockAt)
        after(*_meeting.audioThreadDeadlockAt, [](SimMeetingSession& self) {
            MeetingEvent event;
            event.kind = MeetingEventKind::audioThreadDeadlock;
            event.at = self.elapsed();
            self.emit(std::move(event));
        });
    scheduleNext();
}

double SimMeetingSession::elapsed() const
{
    if (!_started)
        return 0;
    return foundation::toTimeInterval(foundation::monotonicNow() - _startTime);
}

void SimMeetingSession::scheduleNext()
{
    // At most one timer exists: the old one is dropped before a new one is made, so calling this
    // again never delivers a step twice.
    if (_timer) {
        _timer->invalidate();
        _timer.reset();
    }
    // While disconnected no timer is armed. The position in the timeline is kept, and reconnect
    // resumes from it.
    if (_ended || !_connected || _nextStep >= _timeline.size())
        return;
    // A step at 5 s seen at 3.5 s waits 1.5 s; one that is already overdue waits 0 instead of a
    // negative time.
    double wait = std::max(0.0, _timeline[_nextStep].at - elapsed());
    std::weak_ptr<SimMeetingSession> weakSelf = weak_from_this();
    _timer = foundation::Timer::scheduledTimer(wait, false, [weakSelf](foundation::Timer&) {
        if (auto self = weakSelf.lock())
            self->deliverDue();
    });
}

void SimMeetingSession::deliverDue()
{
    // Hold self: a handler may drop the last outside reference while events are delivered.
    auto self = shared_from_this();
    double now = elapsed();
    // The conditions are checked again for each step because a handler may leave the meeting in
    // the middle of a batch. The tolerance lets a timer that fires slightly early count: at
    // 1.9999995 s a step at 2 s is due. The position moves on before apply runs, so a nested call
    // cannot repeat the step.
    while (!_ended && _connected && _nextStep < _timeline.size() && _timeline[_nextStep].at <= now + kEpsilon)
        apply(_timeline[_nextStep++]);
    scheduleNext();
}

// Changes the live state first and sends the event last, so a handler that looks the participant
// up already sees the new state. Event times are the scripted ones, not the clock's, so steps
// delivered late after a reconnect still carry their planned time.
void SimMeetingSession::apply(const Pending& pending)
{
    const auto& step = _meeting.participants[pending.participant].steps[pending.step];
    auto& live = _participants[pending.participant];
    switch (step.action) {
    case ScriptAction::join:
        live.present = true;
        break;
    case ScriptAction::leave:
        // Leaving also clears speaking and sharing, without separate stop events for them.
        live.present = false;
        live.speaking = false;
        live.sharing = false;
        break;
    case ScriptAction::startSpeaking:
        live.speaking = true;
        break;
    case ScriptAction::stopSpeaking:
        live.speaking = false;
        break;
    case ScriptAction::muteAudio:
        live.audioMuted = true;
        // A muted participant cannot go on speaking, so the flag falls with the mute; unmuting
        // does not bring it back.
        live.speaking = false;
        break;
    case ScriptAction::unmuteAudio:
        live.audioMuted = false;
        break;
    case ScriptAction::muteVideo:
        live.videoMuted = true;
        break;
    case ScriptAction::unmuteVideo:
        live.videoMuted = false;
        break;
    case ScriptAction::startSharing:
        live.sharing = true;
        break;
    case ScriptAction::stopSharing:
        live.sharing = false;
        break;
    case ScriptAction::startRecording:
        live.recording = true;
        break;
    case ScriptAction::stopRecording:
        live.recording = false;
        break;
    // These actions leave the participant's state alone and only produce the event below.
    case ScriptAction::chat:
    case ScriptAction::privateChat:
    case ScriptAction::requestRemoteControl:
    case ScriptAction::callQuality:
    case ScriptAction::highlight:
        break;
    case ScriptAction::muteEveryone:
    case ScriptAction::unmuteEveryone: {
        // The local participant's audio: muting everyone mutes it too; unmuting only lifts the hold.
        const bool muted = step.action == ScriptAction::muteEveryone;
        // With muted false, _localAudioMuted keeps its value, so a local user who was muted stays
        // so until asking to be unmuted.
        if (muted)
            _localAudioMuted = true;
        emit(makeEvent(MeetingEventKind::localAudioModeratorMuteChanged, step.at, _localGUID, {}, muted));
        return;
    }
    case ScriptAction::startLiveStream:
    case ScriptAction::stopLiveStream:
        // The stream is the meeting's: the service tells every session, this one included.
        if (auto service = _service.lock()) {
            // No event is sent from here; it comes through liveStreamChanged when the service
            // reports the change. Stopping needs the id of the running stream, and does nothing
            // when none runs.
            if (step.action == ScriptAction::startLiveStream)
                service->startLiveStream(_meeting.meetingID, "FBLive");
            else if (auto running = service->liveStream(_meeting.meetingID))
                service->stopLiveStream(_meeting.meetingID, running->id);
        }
        return;
    }
    MeetingEvent event;
    event.kind = eventKind(step.action);
    event.at = step.at;
    event.participantGUID = live.guid;
    event.text = step.text;
    event.value = step.value;
    emit(std::move(event));
}

void SimMeetingSession::liveStreamChanged(std::optional<LiveStream> stream)
{
    // Being told the same stream twice gives one event only.
    if (stream == _liveStream)
        return;
    _liveStream = std::move(stream);
    if (_ended)
        return;
    MeetingEvent event;
    // The kind follows from the new value: a stream means started, none means stopped. A stop
    // event carries no id or consumer, as the old stream has already been replaced.
    event.kind = _liveStream ? MeetingEventKind::liveStreamStarted : MeetingEventKind::liveStreamStopped;
    event.at = _started ? elapsed() : 0;
    if (_liveStream) {
        event.text = _liveStream->id;
        event.consumer = _liveStream->consumer;
    }
    emit(std::move(event));
}

void SimMeetingSession::emit(MeetingEvent event)
{
    if (_handler)
        _handler(event);
}

// Runs a block on the main queue after the delay, unless the session is gone or has ended by then.
// Blocks need not check _ended themselves, but a connection lost in the meantime is theirs to
// check.
void SimMeetingSession::after(foundation::TimeInterval delay, std::function<void(SimMeetingSession&)> block)
{
    std::weak_ptr<SimMeetingSession> weakSelf = weak_from_this();
    foundation::DispatchQueue::main().asyncAfter(delay, [weakSelf, block = std::move(block)] {
        if (auto self = weakSelf.lock(); self && !self->_ended)
            block(*self);
    });
}

// Nothing changes at the call itself: the state and the event follow together after kEchoDelay,
// like an answer from a server.
void SimMeetingSession::setLocalAudioMuted(bool muted)
{
    after(kEchoDelay, [muted](SimMeetingSession& self) {
        if (!self._connected)
            return; // the request is lost with the connection; the client's tentative value falls back
        self._localAudioMuted = muted;
        auto event =
            makeEvent(MeetingEventKind::localAudioMuteChanged, self.elapsed(), self._localGUID, {}, muted);
        self.emit(std::move(event));
    });
}

void SimMeetingSession::setLocalVideoMuted(bool muted)
{
    after(kEchoDelay, [muted](SimMeetingSession& self) {
        if (!self._connected)
            return;
        self._localVideoMuted = muted;
        auto event =
            makeEvent(MeetingEventKind::localVideoMuteChanged, self.elapsed(), self._localGUID, {}, muted);
        self.emit(std::move(event));
    });
}

// The sender sees the message only as this echo, under the local GUID and with the time of the
// echo.
void SimMeetingSession::sendChat(const std::string& text)
{
    after(kEchoDelay, [text](SimMeetingSession& self) {
        if (!self._connected)
            return;
        auto event = makeEvent(MeetingEventKind::chatMessage, self.elapsed(), self._localGUID, text);
        self.emit(std::move(event));
    });
}

// Sends no echo of the message itself; the one visible effect is the scripted reply, if the
// recipient has one and is present. Its text does not depend on what was sent.
void SimMeetingSession::sendPrivateChat(const std::string& guid, const std::string& text)
{
    if (!_meeting.privateChat || text.empty())
        return;
    for (std::size_t index = 0; index < _meeting.participants.size(); ++index) {
        const auto& scripted = _meeting.participants[index];
        if (scripted.guid != guid || !scripted.privateReply || !_participants[index].present)
            continue;
        const auto reply = *scripted.privateReply;
        // The reply is copied into the block, and the participant is found again by index.
        // Presence is checked a second time because the recipient may leave during the delay, and
        // then no reply comes.
        after(reply.delay, [index, reply](SimMeetingSession& self) {
            const auto& live = self._participants[index];
            if (!self._connected || !live.present)
                return;
            self.emit(makeEvent(MeetingEventKind::privateChatMessage, self.elapsed(), live.guid, reply.text));
        });
        return;
    }
}

// True means the request was accepted, not that the lock has changed: the new state and its event
// come after kEchoDelay.
bool SimMeetingSession::setLocked(bool locked)
{
    if (!_moderator || _ended)
        return false;
    after(kEchoDelay, [locked](SimMeetingSession& self) {
        self._meeting.locked = locked;
        auto event = makeEvent(MeetingEventKind::meetingLockChanged, self.elapsed(), {}, {}, locked);
        self.emit(std::move(event));
    });
    return true;
}

bool SimMeetingSession::endForEveryone(int delaySeconds)
{
    if (!_moderator || _ended) {
        LOG_WARNING("Simulated service: refused to end meeting {} for everyone: not a moderator",
                    _meeting.meetingID);
        return false;
    }
    // A negative delay counts as zero, so -5 ends the meeting after kEchoDelay alone and 10 after
    // ten seconds plus that. If the session is left sooner, the block is skipped.
    after(std::max(0, delaySeconds) + kEchoDelay,
          [](SimMeetingSession& self) { self.end(MeetingEndReason::moderatorEndsMeeting); });
    return true;
}

void SimMeetingSession::escalate(const std::string& moderatorPasscode,
                                 std::function<void(std::optional<JoinRefusal>)> completion)
{
    auto service = _service.lock();
    if (!service)
        return;
    std::weak_ptr<SimMeetingSession> weakSelf = weak_from_this();
    // The checks run when the answer is due, not when the request is made, so a session left or
    // disconnected in between gets the matching refusal. The block keeps the session weakly, and
    // one that is gone reports cancelled.
    service->answerLater(
        [weakSelf, moderatorPasscode, completion = std::move(completion)](SimService& service) {
            auto self = weakSelf.lock();
            if (!self || self->_ended)
                return completion(JoinRefusal::cancelled);
            if (!service.isNetworkAvailable() || !self->_connected)
                return completion(JoinRefusal::networkError);
            // A meeting without a moderator passcode refuses every passcode, and an empty one is
            // refused in any case.
            if (!self->_meeting.moderatorPasscode || moderatorPasscode.empty() ||
                moderatorPasscode != *self->_meeting.moderatorPasscode)
                return completion(JoinRefusal::invalidPasscode);
            // The role is set and announced before the completion runs, so the caller finds the
            // session already in its new state.
            self->_moderator = true;
            self->emit(
                makeEvent(MeetingEventKind::moderatorChanged, self->elapsed(), self->_localGUID, {}, true));
            completion(std::nullopt);
        });
}

void SimMeetingSession::escalateWithToken(const std::string& token,
                                          std::function<void(std::optional<JoinRefusal>)> completion)
{
    auto service = _service.lock();
    if (!service)
        return;
    std::weak_ptr<SimMeetingSession> weakSelf = weak_from_this();
    service->answerLater([weakSelf, token, completion = std::move(completion)](SimService& service) {
        auto self = weakSelf.lock();
        if (!self || self->_ended)
            return completion(JoinRefusal::cancelled);
        if (!service.isNetworkAvailable() || !self->_connected)
            return completion(JoinRefusal::networkError);
        // A token that yields no account asks for a login; a valid account that is not the
        // owner's, or a meeting without an owner, is refused as not authorized.
        const auto* account = service.accountForToken(token);
        if (!account)
            return completion(JoinRefusal::loginRequiredToStart);
        if (!self->_meeting.ownerAccountID || *self->_meeting.ownerAccountID != account->id)
            return completion(JoinRefusal::notAuthorizedToStart);
        self->_moderator = true;
        self->emit(
            makeEvent(MeetingEventKind::moderatorChanged, self->elapsed(), self->_localGUID, {}, true));
        completion(std::nullopt);
    });
}

// Ends the session silently: no event is sent, and calling it again does nothing. Setting _ended
// also disarms the blocks still waiting in after.
void SimMeetingSession::leave()
{
    if (_ended)
        return;
    _ended = true;
    if (_timer) {
        _timer->invalidate();
        _timer.reset();
    }
    // Releasing the handler lets go of whatever it captured, which could otherwise keep the client
    // and the session alive through each other.
    _handler = nullptr;
}

void SimMeetingSession::dropConnection(std::optional<double> reconnectAfter)
{
    if (_ended || !_connected)
        return;
    // The state changes before the event goes out, so the handler already sees a lost connection,
    // and deliverDue stops its loop if it is running.
    _connected = false;
    if (_timer) {
        _timer->invalidate();
        _timer.reset();
    }
    LOG_INFO("Simulated service: connection to meeting {} dropped", _meeting.meetingID);
    emit(makeEvent(MeetingEventKind::connectionLost, elapsed()));
    // Without a reconnect time the loss is final and the meeting ends as disconnected. If the
    // handler has left during the event above, end does nothing.
    if (!reconnectAfter) {
        end(MeetingEndReason::disconnected);
        return;
    }
    after(*reconnectAfter, [](SimMeetingSession& self) { self.reconnect(); });
}

void SimMeetingSession::reconnect()
{
    _connected = true;
    emit(makeEvent(MeetingEventKind::connectionRestored, elapsed()));
    // The clock kept running during the gap, so this delivers at once what fell due meanwhile.
    // With a drop at 10 s and a return at 15 s, a step at 12 s arrives now; deliverDue then arms
    // the timer for the rest.
    deliverDue();
}

void SimMeetingSession::end(MeetingEndReason reason)
{
    if (_ended)
        return;
    auto event = makeEvent(MeetingEventKind::meetingEnded, elapsed());
    event.endReason = reason;
    // The handler is copied because leave clears it, yet the final event must still go out.
    // Leaving first means that a handler calling back into the session finds it ended, so the
    // meeting cannot end twice.
    auto handler = _handler;
    leave();
    if (handler)
        handler(event);
}

} // namespace simservice
