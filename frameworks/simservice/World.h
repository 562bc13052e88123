#pragma once

#include "frameworks/simservice/JoinRefusal.h"
#include "frameworks/simservice/WorldDevices.h"

#include "platform/foundation/Time.h"

#include <cstdint>
#include <filesystem>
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

// The images an enterprise brands the app with, by URL; each absent one is not branded.
struct CustomBranding {
    std::optional<std::string> welcomeLogoURL;
    std::optional<std::string> signInLogoURL;
    std::optional<std::string> appIconURL;
};

struct Branding {
    std::optional<std::string> displayName;
    std::optional<std::string> logoURL;
    // "#RRGGBB".
    std::optional<std::string> primaryColor;
    // Absent: the enterprise has no custom branding attribute.
    std::optional<CustomBranding> customBranding;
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
    // On a calendar vendor's consent page the user refuses ("calendarConsent": "refuse") instead of
    // agreeing ("agree", the default).
    bool refusesCalendarConsent = false;
};

struct ScheduledMeeting {
    std::string id;
    std::int64_t ownerAccountID = 0;
    std::string title;
    std::string meetingID;
    std::optional<std::string> passcode;
    std::string participantWebJoinURL;
    // Wall-clock times, made from the file's minutes relative to the moment the world was loaded so that
    // the default world always has meetings coming up. No end for a meeting scheduled without one
    // ("openEnded": true).
    foundation::WallTime start{};
    std::optional<foundation::WallTime> end;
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
    // Who sent the invitation and whom it went to, as the calendar names them.
    std::optional<std::string> organizer;
    std::vector<std::string> attendees;
};

struct DialInNumber {
    std::string country;
    // ISO country code ("US").
    std::string countryCode;
    std::string number;
    bool tollFree = false;
    std::optional<std::string> city;
    // The name the dial-in dropdown shows instead of the country and city.
    std::optional<std::string> label;
};

// A country the service calls phones in ("Call me").
struct DialOutCountry {
    // ISO country code ("US").
    std::string country;
    std::string countryName;
    // The calling code without "+" ("1").
    std::string countryCode;
};

// How the simulated phone network answers a call to one number.
enum class PhoneCallOutcome {
    answer,
    busy,
    noAnswer,
    // Refused by the dial-out service before any ringing.
    invalidNumber,
    countryNotAllowed,
    meetingLocked,
};

struct PhoneCall {
    // The calling code and the number, digits only ("14085550100").
    std::string number;
    PhoneCallOutcome outcome = PhoneCallOutcome::answer;
    // Seconds after an answered call connected at which the phone hangs up; absent: never.
    std::optional<double> hangUpAfter;
    // How long the phone rings before it answers (or gives up, for no answer); absent: the network's
    // usual time.
    std::optional<double> ringSeconds;
};

// A room system that can be paired by its code.
struct RoomSystem {
    // Five characters, as the room system shows it.
    std::string code;
    std::string name;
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
    // A moderator pins (unpins) the local participant's video for everyone.
    pinLocalParticipant,
    unpinLocalParticipant,
    // A moderator pins (unpins) this participant's video for everyone.
    pin,
    unpin,
    // A moderator pushes the layout named by `text` ("CurrentSpeaker", ...) to the local participant.
    pushLayout,
    // A moderator mutes (unmutes) the local participant's video.
    muteLocalVideo,
    unmuteLocalVideo,
    // The local audio path: echo (howling) starts or ends, the local participant speaks while muted,
    // the local speaker is turned off.
    startEcho,
    stopEcho,
    speakingWhileMuted,
    muteLocalSpeaker,
    // Some of the local participant's media streams go down; all are back up.
    mediaStreamsDown,
    mediaStreamsUp,
    // The call runs on its fallback path (degraded mode), and is back.
    startDegradedMode,
    stopDegradedMode,
    // A live broadcast of the meeting to the destination `text` ("FBLive" or "Workplace") starts, ends.
    startBroadcast,
    stopBroadcast,
    // While the participant controls the local desktop: input to it. `input` is "move", "press",
    // "release", "keyDown" or "keyUp"; `x` and `y` the position on the 0...65535 scale (y from the
    // top); `value` the button (0 left, 1 right, 2 other) or the kit's key code.
    remoteControlInput,
    // The participant takes back the control the local participant has of its desktop.
    revokeRemoteControl,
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
    // The new call quality of a `callQuality` step; a remote-control input's button or key code.
    int value = 0;
    // A remote-control input's kind and position.
    std::string input;
    double x = 0, y = 0;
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
    // Whether the participant lets the local participant control its desktop while it shares.
    bool acceptsRemoteControl = false;
    VideoStreamFormat video;
    // How the participant answers a private message of the local participant: `text`, `delay` seconds
    // after it arrived, while the participant is still there. No answer without it.
    struct PrivateReply {
        double delay = 0;
        std::string text;
    };
    std::optional<PrivateReply> privateReply;
    // Seconds this participant's admission takes; none: the meeting's `enteringSeconds`.
    std::optional<double> admissionSeconds;
    // In time order; the first is the join (at 0 for someone already there), the last may be the leave.
    std::vector<ScriptStep> steps;
};

// A dropped connection mid-meeting: at `at` seconds the call is lost, `reconnectAfter` seconds later
// it is back (never, when absent: the meeting ends for the local participant).
struct ConnectionDrop {
    double at = 0;
    std::optional<double> reconnectAfter;
};

// The survey the service asks after a meeting: the five-star quality rating, or the 0 to 10 score of
// how likely the user is to recommend the product (the score question, in its translations by language
// code: "en" → text).
struct FeedbackSurvey {
    bool score = false;
    std::optional<std::map<std::string, std::string>> question;
    bool operator==(const FeedbackSurvey&) const = default;
};

// One answer to a survey, as the client sent it.
struct FeedbackAnswer {
    std::string meetingID;
    int rating = 0;
    bool isScore = false;
    std::string comment;
    // False for a rating left behind when the user closed the survey.
    bool submitted = false;
    bool operator==(const FeedbackAnswer&) const = default;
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
    // The meeting mutes its participants' audio (video) when they enter.
    bool muteAudioOnEntry = false;
    bool muteVideoOnEntry = false;
    // Newcomers are announced while they are being admitted.
    bool enhancedPresenceSecurity = false;
    // A meeting of a telephony partner: the https page that lists all its dial-in numbers.
    std::optional<std::string> partnerNumbersURL;
    // The survey that follows the meeting; none: the meeting is not surveyed.
    std::optional<FeedbackSurvey> survey;
};

// One release an update feed lists, newest first: its version, and when given the minimum version
// the feed demands and its notes (HTML).
struct UpdateRelease {
    std::string version;
    std::optional<std::string> minimumVersion;
    std::optional<std::string> notes;
    // The folder whose contents the release's payload holds, signed with the world's update signing
    // key; without one the feed offers no payload that could be installed.
    std::optional<std::filesystem::path> payloadFolder;
    // The payload arrives with one byte changed after it was signed, as a tampered download would.
    bool tamperedPayload = false;
};

struct World {
    std::vector<ClusterInfo> clusters;
    std::vector<Enterprise> enterprises;
    std::vector<Account> accounts;
    std::vector<ScheduledMeeting> scheduledMeetings;
    std::vector<CalendarEvent> calendarEvents;
    std::vector<DialInNumber> dialInNumbers;
    std::vector<DialOutCountry> dialOutCountries;
    // Numbers the phone network answers otherwise than by picking up; any other number answers.
    std::vector<PhoneCall> phoneCalls;
    std::vector<RoomSystem> roomSystems;
    // The address room systems call to pair with a meeting.
    std::optional<std::string> roomSystemPairingIPAddress;
    std::vector<Meeting> meetings;
    // The cameras, microphones and speakers of this machine.
    DeviceSetup devices;
    // What the desktop answers for access to the camera and the microphone.
    MediaPermissionSetup permissions;
    // The desktop's browser on a calendar consent page, and its Outlook program.
    DesktopCalendarSetup desktopCalendar;
    // The update feed of each release channel, by the channel's name.
    std::map<std::string, std::vector<UpdateRelease>> updateFeeds;
    // The file with the world's demo key that signs the payloads (kept with the world files only).
    std::optional<std::filesystem::path> updateSigningKeyFile;
    // The files the service hands out at "/branding/<name>" on its hosts, by name ("brandingImages").
    std::map<std::string, std::filesystem::path> brandingImages;
    // Every issue report's upload is refused ("logUploadsFail").
    bool logUploadsFail = false;
};

} // namespace simservice
