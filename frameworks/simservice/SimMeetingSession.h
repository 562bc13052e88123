#pragma once

#include "frameworks/simservice/JoinRefusal.h"
#include "frameworks/simservice/World.h"

#include "platform/foundation/Forward.h"
#include "platform/foundation/Time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class Timer;
}

namespace simservice {

class SimService;

enum class MeetingEventKind {
    participantJoined,
    participantLeft,
    startedSpeaking,
    stoppedSpeaking,
    audioMuted,
    audioUnmuted,
    videoMuted,
    videoUnmuted,
    chatMessage,
    // A participant wrote `text` privately to the local participant.
    privateChatMessage,
    sharingStarted,
    sharingStopped,
    remoteControlRequested,
    recordingStarted,
    recordingStopped,
    // A participant's call quality changed to `value`.
    callQualityChanged,
    // The local participant's own state as the service now holds it (answers to its requests).
    localAudioMuteChanged,
    localVideoMuteChanged,
    moderatorChanged,
    meetingLockChanged,
    connectionLost,
    connectionRestored,
    meetingEnded,
    // A participant marked a highlight; `text` is its note.
    highlightMarked,
    // The meeting's live stream started (`text` its ID, `consumer` where it goes) or stopped.
    liveStreamStarted,
    liveStreamStopped,
    // The local media engine's audio thread has stalled (planned by the world).
    audioThreadDeadlock,
    // A moderator muted (flag true) or unmuted the local participant's audio.
    localAudioModeratorMuteChanged,
};

// Why the meeting ended for the local participant.
enum class MeetingEndReason {
    disconnected,
    oneParticipantTimeout,
    moderatorEndsMeeting,
    moderatorLeavesMeetingEnds,
    waitingRoomTimeoutModerator,
    waitingRoomTimeoutParticipant,
};

struct MeetingEvent {
    MeetingEventKind kind = MeetingEventKind::participantJoined;
    // Seconds since the local participant joined, on the main run loop's clock.
    double at = 0;
    // Whose event it is; the local participant's GUID for its own events, empty for the meeting's.
    std::string participantGUID;
    // The chat text.
    std::string text;
    // A live stream's consumer ("FBLive").
    std::string consumer;
    // The new value of a local mute, moderator or lock change.
    bool flag = false;
    // The new call quality of a `callQualityChanged`.
    int value = 0;
    MeetingEndReason endReason = MeetingEndReason::disconnected;
};

// A simulated participant as the service currently sees it.
struct LiveParticipant {
    std::string guid;
    std::string name;
    std::string endpointType;
    bool moderator = false;
    bool present = false;
    bool speaking = false;
    bool audioMuted = false;
    bool videoMuted = false;
    bool sharing = false;
    bool recording = false;
    VideoStreamFormat video;
};

// One client's connection to one meeting of the simulated service, from a successful join until it
// leaves or the meeting ends. It plays the meeting's script on the main run loop, relative to the
// moment `start()` is called, so a test clock steps it deterministically: every event is delivered to
// the handler, on the main thread, in script order (time, then the participants' order in the world,
// then each participant's own step order).
//
// Requests (mute, chat, lock, end) are answered through events a moment later, as a server would.
class SimMeetingSession final : public std::enable_shared_from_this<SimMeetingSession> {
public:
    // The delay before the service echoes a request of the local participant.
    static constexpr foundation::TimeInterval kEchoDelay = 0.05;

    static std::shared_ptr<SimMeetingSession> create(std::weak_ptr<SimService> service, Meeting meeting,
                                                     std::string localName, bool moderator,
                                                     std::optional<std::int64_t> accountID);
    ~SimMeetingSession();
    SimMeetingSession(const SimMeetingSession&) = delete;
    SimMeetingSession& operator=(const SimMeetingSession&) = delete;

    const Meeting& meeting() const { return _meeting; }
    const std::string& meetingGUID() const { return _meetingGUID; }
    const std::string& localParticipantGUID() const { return _localGUID; }
    const std::string& localName() const { return _localName; }
    std::optional<std::int64_t> accountID() const { return _accountID; }
    bool isModerator() const { return _moderator; }
    bool isConnected() const { return _connected; }
    bool hasEnded() const { return _ended; }
    bool isLocked() const { return _meeting.locked; }
    bool isLocalAudioMuted() const { return _localAudioMuted; }
    bool isLocalVideoMuted() const { return _localVideoMuted; }

    // The simulated participants in world order, present or not.
    const std::vector<LiveParticipant>& participants() const { return _participants; }
    const LiveParticipant* participant(const std::string& guid) const;

    // The token that admits this session's client to the meeting's own services (the social-media
    // gateway); empty when the service gave none.
    const std::string& meetingToken() const { return _meetingToken; }
    void setMeetingToken(std::string token) { _meetingToken = std::move(token); }
    // The meeting's live stream as the service reports it to this session.
    const std::optional<LiveStream>& liveStream() const { return _liveStream; }
    // The service's word that the meeting's stream started or stopped; the handler hears of a change.
    void liveStreamChanged(std::optional<LiveStream> stream);

    // The handler receives every event from now on. Set it before `start()`.
    void setEventHandler(std::function<void(const MeetingEvent&)> handler) { _handler = std::move(handler); }

    // Starts the script clock (and the planned connection drop). Calling it again does nothing.
    void start();
    // Seconds since `start()`.
    double elapsed() const;

    // The local participant's requests.
    void setLocalAudioMuted(bool muted);
    void setLocalVideoMuted(bool muted);
    void sendChat(const std::string& text);
    // A private message to the participant with `guid`; a participant with a scripted answer gives it
    // after its delay, while it is still there.
    void sendPrivateChat(const std::string& guid, const std::string& text);
    // Moderators only; returns false (and changes nothing) for anybody else.
    bool setLocked(bool locked);
    // Ends the meeting for everyone `delaySeconds` from now (0: at once). Moderators only; returns
    // false for anybody else.
    bool endForEveryone(int delaySeconds);
    // Moderator rights by passcode or by the owner's token; the answer comes after the service's answer
    // delay, on the main thread: no refusal on success.
    void escalate(const std::string& moderatorPasscode,
                  std::function<void(std::optional<JoinRefusal>)> completion);
    void escalateWithToken(const std::string& token,
                           std::function<void(std::optional<JoinRefusal>)> completion);

    // The local participant leaves: the script stops and no further event arrives.
    void leave();

    // Faults: the call is lost now; it comes back after `reconnectAfter` seconds, or never (the meeting
    // then ends with `MeetingEndReason::disconnected`). Events due while it is lost arrive in order
    // right after `connectionRestored`.
    void dropConnection(std::optional<double> reconnectAfter);

private:
    struct Pending {
        double at;
        std::size_t participant;
        std::size_t step;
    };

    SimMeetingSession(std::weak_ptr<SimService> service, Meeting meeting, std::string localName,
                      bool moderator, std::optional<std::int64_t> accountID);
    void scheduleNext();
    void deliverDue();
    void apply(const Pending& pending);
    void emit(MeetingEvent event);
    void after(foundation::TimeInterval delay, std::function<void(SimMeetingSession&)> block);
    void reconnect();
    void end(MeetingEndReason reason);

    std::weak_ptr<SimService> _service;
    Meeting _meeting;
    std::string _meetingGUID;
    std::string _localGUID;
    std::string _localName;
    std::optional<std::int64_t> _accountID;
    bool _moderator;
    bool _started = false;
    bool _connected = true;
    bool _ended = false;
    bool _localAudioMuted = false;
    bool _localVideoMuted = false;
    foundation::MonotonicTime _startTime{};
    std::vector<LiveParticipant> _participants;
    std::vector<Pending> _timeline; // every step of the script, in delivery order
    std::size_t _nextStep = 0;
    std::shared_ptr<foundation::Timer> _timer;
    std::function<void(const MeetingEvent&)> _handler;
    std::string _meetingToken;
    std::optional<LiveStream> _liveStream;
};

} // namespace simservice
