#pragma once

#include "frameworks/simservice/JoinRefusal.h"
#include "frameworks/simservice/WorldDevices.h"

#include "platform/foundation/Time.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The simulated meeting service's world: everything it knows, as loaded from a world file
// (WorldLoader.h). Plain values; the service (SimService.h) answers queries over them.

namespace simservice {

// The service's clusters, in the order the client lists them: production first, stage second.
enum class ClusterKind { production, stage };

struct ClusterInfo {
    ClusterKind kind = ClusterKind::production;
    std::string name;
    // The web front door ("https://corvana.example"), as the client shows and parses meeting links.
    std::string webURL;
    // Where the REST services answer; distinct from the web URL.
    std::string serviceURL;
    // The software-download host's address ("https://download.corvana.example"), which also serves the
    // live stream's start page; empty when the cluster has none.
    std::string downloadURL = {};
    // The social-media gateway's address; empty when the cluster has none (no live streams then).
    std::string gatewayURL = {};
};

struct Branding {
    std::optional<std::string> displayName;
    std::optional<std::string> logoURL;
    // "#RRGGBB".
    std::optional<std::string> primaryColor;
};

struct Enterprise {
    std::int64_t id = 0;
    std::string name;
    // Service features enabled for the enterprise ("chat", "content_sharing", "breakout_session", ...).
    std::vector<std::string> features;
    // The app owner's feature switches, by server name ("merge_join_buttons", ...).
    std::map<std::string, bool> appOwnerFeatureFlags;
    Branding branding;
    // Meetings hosted by the enterprise's accounts cannot start.
    bool hostAccountDisabled = false;
    // The owner's audio-connection attribute ("ask", "computer", "phone"); absent: none.
    std::optional<std::string> audioConnectionPreference;
};

struct PersonalRoom {
    std::string meetingID;
    std::optional<std::string> passcode;
    std::string url;
};

struct Account {
    std::int64_t id = 0;
    std::string userName;
    std::string displayName;
    // A salted hash in the form PasswordHash.h writes; the clear password is never stored. Empty for an
    // account that signs in only through single sign-on.
    std::string passwordHash;
    bool singleSignOn = false;
    std::optional<std::int64_t> enterpriseID;
    std::optional<std::string> email;
    std::optional<std::string> phoneNumber;
    std::optional<PersonalRoom> personalRoom;
    // The service has locked the account for suspected fraud: it cannot sign in, and its meetings
    // refuse joins with `JoinRefusal::fraudLock`.
    bool fraudLocked = false;
};

struct ScheduledMeeting {
    std::string id;
    std::int64_t ownerAccountID = 0;
    std::string title;
    std::string meetingID;
    std::optional<std::string> passcode;
    std::string participantWebJoinURL;
    // Wall-clock times, made from the file's minutes relative to the moment the world was loaded so that
    // the default world always has meetings coming up.
    foundation::WallTime start{};
    foundation::WallTime end{};
};

enum class CalendarProvider { google, office365 };

struct CalendarEvent {
    std::string id;
    std::int64_t accountID = 0;
    CalendarProvider provider = CalendarProvider::google;
    std::string title;
    foundation::WallTime start{};
    foundation::WallTime end{};
    // The meeting the event's invitation links to, when it is one of the service's.
    std::optional<std::string> meetingID;
    std::optional<std::string> joinURL;
};

struct DialInNumber {
    std::string country;
    // ISO country code ("US").
    std::string countryCode;
    std::string number;
    bool tollFree = false;
};

// What a simulated participant does at a moment of the meeting (seconds after the local participant
// joined).
enum class ScriptAction {
    join,
    leave,
    startSpeaking,
    stopSpeaking,
    muteAudio,
    unmuteAudio,
    muteVideo,
    unmuteVideo,
    chat,
    startSharing,
    stopSharing,
    requestRemoteControl,
    startRecording,
    stopRecording,
    // The participant's call quality changes to `value` (1 the poorest to 5 the best).
    callQuality,
    // A moderator mutes (unmutes) everyone's audio, the local participant's included.
    muteEveryone,
    unmuteEveryone,
    // Marks a highlight of the smart meeting, with `text` as its note ("highlight" or "addHighlight").
    highlight,
    // Writes `text` privately to the local participant.
    privateChat,
    // The participant starts (stops) the meeting's live stream, as the start page and the gateway do.
    startLiveStream,
    stopLiveStream,
};

// A meeting's live stream to a social-media consumer, while it runs.
struct LiveStream {
    std::string id;
    std::string consumer;
    bool operator==(const LiveStream&) const = default;
};

struct ScriptStep {
    // Seconds after the local participant joined.
    double at = 0;
    ScriptAction action = ScriptAction::join;
    // The chat message's text; a highlight's note.
    std::string text;
    // The new call quality of a `callQuality` step.
    int value = 0;
};

// The picture a participant sends: its size in pixels and how many frames a second.
struct VideoStreamFormat {
    int width = 320;
    int height = 180;
    double frameRate = 15;
    bool operator==(const VideoStreamFormat&) const = default;
};

struct ScriptedParticipant {
    std::string guid;
    std::string name;
    // The client's raw endpoint type ("Corvana", "Ostrel", "Phone", ...); the meeting core maps it.
    std::string endpointType;
    bool moderator = false;
    bool audioMutedAtJoin = false;
    bool videoMutedAtJoin = false;
    VideoStreamFormat video;
    // How the participant answers a private message of the local participant: `text`, `delay` seconds
    // after it arrived, while the participant is still there. No answer without it.
    struct PrivateReply {
        double delay = 0;
        std::string text;
    };
    std::optional<PrivateReply> privateReply;
    // In time order; the first is the join (at 0 for someone already there), the last may be the leave.
    std::vector<ScriptStep> steps;
};

// A dropped connection mid-meeting: at `at` seconds the call is lost, `reconnectAfter` seconds later
// it is back (never, when absent: the meeting ends for the local participant).
struct ConnectionDrop {
    double at = 0;
    std::optional<double> reconnectAfter;
};

struct Meeting {
    std::string meetingID;
    std::string title;
    std::optional<std::string> participantPasscode;
    std::optional<std::string> moderatorPasscode;
    std::optional<std::int64_t> enterpriseID;
    // The account whose meeting this is (its personal room, or who scheduled it).
    std::optional<std::int64_t> ownerAccountID;
    bool locked = false;
    // Most participants at once, the local one included.
    int capacity = 100;
    bool loginRequired = false;
    bool waitingRoom = false;
    bool recording = false;
    bool liveStream = false;
    // Whether participants may write to each other privately ("privateChat"; on by default).
    bool privateChat = true;
    std::vector<ScriptedParticipant> participants;
    // Faults the world file plans for this meeting.
    std::optional<JoinRefusal> joinFailure;
    std::optional<ConnectionDrop> connectionDrop;
    // Seconds a join of this meeting takes to answer beyond the service's usual delay (a slow meeting).
    double joinAnswerSeconds = 0;
    // Seconds after the join at which the local audio thread stalls ("audioThreadDeadlockAt").
    std::optional<double> audioThreadDeadlockAt;
    // Seconds a newcomer stays entering (the roster's "Joining...") before it has joined.
    double enteringSeconds = 2;
};

struct World {
    std::vector<ClusterInfo> clusters;
    std::vector<Enterprise> enterprises;
    std::vector<Account> accounts;
    std::vector<ScheduledMeeting> scheduledMeetings;
    std::vector<CalendarEvent> calendarEvents;
    std::vector<DialInNumber> dialInNumbers;
    std::vector<Meeting> meetings;
    // The cameras, microphones and speakers of this machine.
    DeviceSetup devices;
    // What the desktop answers for access to the camera and the microphone.
    MediaPermissionSetup permissions;
};

} // namespace simservice
