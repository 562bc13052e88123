#pragma once

#include "frameworks/simservice/IssuedTokens.h"
#include "frameworks/simservice/JoinRefusal.h"
#include "frameworks/simservice/SimulatedOutlook.h"
#include "frameworks/simservice/World.h"

#include "platform/foundation/Time.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace simservice {

class SimMeetingSession;

enum class AuthenticationFailure {
    unknownUser,
    wrongPassword,
    // The account signs in only through single sign-on.
    singleSignOnRequired,
    // Single sign-on was asked for an account that does not use it.
    notSingleSignOn,
    accountLocked,
    networkError,
    invalidToken,
};

// A signed-in user: the access token that later requests carry, and whose it is.
struct SignedIn {
    std::string token;
    std::int64_t accountID = 0;
};

using AuthenticationResult = std::variant<SignedIn, AuthenticationFailure>;

// A password checked against a stored hash, ahead of `SimService::authenticate`.
struct CheckedPassword {
    std::string storedHash;
    bool matches = false;
};

struct JoinRequest {
    std::string meetingID;
    std::optional<std::string> passcode;
    std::string displayName;
    // The signed-in user's access token, when there is one.
    std::optional<std::string> token;
};

using JoinResult = std::variant<std::shared_ptr<SimMeetingSession>, JoinRefusal>;

// The simulated meeting service: the world (World.h) and the operations a client performs on it. The
// REST side (sign-in, user, rooms, meetings, calendars, phone numbers) calls the query operations here;
// the meeting side joins meetings and receives their scripts' events (SimMeetingSession.h).
//
// Queries answer at once and are main-thread only, like everything here. Joins and escalations answer
// on the main run loop after the answer delay, so tests step them with a test clock.
//
// Faults on demand: a refused join of any reason, the network gone, slow answers, invalidated sessions
// and dropped calls (the last on the session).
class SimService final : public std::enable_shared_from_this<SimService> {
public:
    static constexpr foundation::TimeInterval kDefaultAnswerDelay = 0.2;

    static std::shared_ptr<SimService> create(World world = {});

    // The process's service, made on first use from `WorldLoader::defaultWorldPath()`, its times counted
    // from the world's shared clock (`WorldClock`); a world that cannot be loaded is logged and leaves an
    // empty world.
    static std::shared_ptr<SimService> shared();
    // Replaces the process's service (tests, or the app's command-line option).
    static void setShared(std::shared_ptr<SimService> service);

    // Replaces the world with the one in `path`, its relative times counted from `now` (the wall clock's
    // when absent). A file that cannot be read or decoded is logged as an error and leaves the current
    // world in place; returns whether the new world was taken.
    bool loadWorld(const std::filesystem::path& path, std::optional<foundation::WallTime> now = std::nullopt);
    // A new world forgets every token issued in the old one.
    void setWorld(World world);
    const World& world() const { return _world; }
    // The desktop's Outlook program as the world has it; a new world resets it (the same object).
    const std::shared_ptr<SimulatedOutlook>& desktopOutlook() const { return _desktopOutlook; }

    // --- Queries ---------------------------------------------------------------------------------
    const std::vector<ClusterInfo>& clusters() const { return _world.clusters; }
    const ClusterInfo* cluster(ClusterKind kind) const;
    // The cluster whose web or service URL has this host ("corvana.example").
    const ClusterInfo* clusterForHost(std::string_view host) const;

    AuthenticationResult authenticate(std::string_view userName, std::string_view password);
    // The same with the password already checked against `checked.storedHash` (off the main thread: a
    // check costs the hash's PBKDF2 rounds); its outcome counts while the account still has that hash.
    AuthenticationResult authenticate(std::string_view userName, std::string_view password,
                                      const std::optional<CheckedPassword>& checked);
    // Signs in an account that uses single sign-on, as the identity provider's answer does.
    AuthenticationResult authenticateSingleSignOn(std::string_view userName);
    // A new token for the same account; the old one stops working.
    AuthenticationResult refreshToken(std::string_view token);
    void signOut(std::string_view token);

    const Account* accountForToken(std::string_view token) const;
    const Account* account(std::int64_t id) const;
    const Account* accountByUserName(std::string_view userName) const;
    const Enterprise* enterprise(std::int64_t id) const;
    // Spaces and dashes in `meetingID` are ignored ("123 456 789" finds "123456789").
    const Meeting* meeting(std::string_view meetingID) const;
    std::vector<ScheduledMeeting> scheduledMeetings(std::int64_t accountID) const;
    std::vector<CalendarEvent> calendarEvents(std::int64_t accountID, CalendarProvider provider) const;
    const std::vector<DialInNumber>& dialInNumbers() const { return _world.dialInNumbers; }

    // --- Meetings --------------------------------------------------------------------------------
    // Joins a meeting; `completion` runs once, on the main thread, after the answer delay, with the
    // session or the refusal. The session is not started: the caller sets its event handler and calls
    // `start()`. The checks, in order: network, planned fault, meeting exists, fraud lock, host account,
    // locked, login, passcode (the moderator passcode joins as moderator; the owner's token too),
    // capacity.
    void join(JoinRequest request, std::function<void(JoinResult)> completion);

    // --- Meeting tokens and live streams ------------------------------------------------------------
    // A new token that admits to the meeting's own services (the social-media gateway). Empty for a
    // meeting the world does not have.
    std::string issueMeetingToken(std::string_view meetingID);
    // The meeting (its ID as stored) a meeting token admits to; none for a token not issued.
    std::optional<std::string> meetingForToken(std::string_view token) const;
    // The meeting's running live stream, if any.
    std::optional<LiveStream> liveStream(std::string_view meetingID) const;
    // Starts a stream of `consumer` ("FBLive"): its ID, or none (logged) when the meeting is unknown, has
    // no live streams or already streams. Every connected session of the meeting hears of it.
    std::optional<std::string> startLiveStream(std::string_view meetingID, std::string consumer);
    // Ends the meeting's stream with this ID; false for a stream that does not run.
    bool stopLiveStream(std::string_view meetingID, std::string_view streamID);
    // The sessions that hear of the meeting's live streams; a join adds its session.
    void addSession(const std::shared_ptr<SimMeetingSession>& session);

    // --- Feedback --------------------------------------------------------------------------------
    // The survey that follows the meeting, if it has one.
    std::optional<FeedbackSurvey> surveyAfter(std::string_view meetingID) const;
    // Records a client's answer to the survey of a meeting the world has (logged and dropped otherwise).
    void recordFeedback(FeedbackAnswer answer);
    // Every answer recorded, oldest first.
    const std::vector<FeedbackAnswer>& feedbackAnswers() const { return _feedbackAnswers; }
    // From now on every recorded answer is also written to `path`, the whole list as a JSON array,
    // atomically and readable by its owner only.
    void keepFeedbackAnswersIn(std::filesystem::path path);
    // The embedded service's file: "simservice/feedback-answers.json" in the application data folder.
    static std::filesystem::path defaultFeedbackAnswersPath();

    // --- Issue reports ---------------------------------------------------------------------------
    struct LogUpload {
        std::string comment;
        std::optional<std::string> email;
        // The names of the files sent, and their bytes in all.
        std::vector<std::string> fileNames;
        std::uintmax_t bytes = 0;
    };
    // Takes an issue report; false (and nothing kept) while the world refuses uploads.
    bool receiveLogUpload(LogUpload upload);
    const std::vector<LogUpload>& logUploads() const { return _logUploads; }
    void setLogUploadsFail(bool fail) { _world.logUploadsFail = fail; }

    // --- Faults ----------------------------------------------------------------------------------
    // Every join and escalation is refused with `refusal` until cleared (nullopt).
    void setJoinFailure(std::optional<JoinRefusal> refusal) { _joinFailure = refusal; }
    // Only the next join is refused.
    void failNextJoin(JoinRefusal refusal) { _nextJoinFailure = refusal; }
    // While false, sign-ins fail with `networkError` and joins with `JoinRefusal::networkError`.
    void setNetworkAvailable(bool available) { _networkAvailable = available; }
    bool isNetworkAvailable() const { return _networkAvailable; }
    // How long joins and escalations take to answer (a slow answer is a long delay).
    void setAnswerDelay(foundation::TimeInterval delay) { _answerDelay = delay; }
    foundation::TimeInterval answerDelay() const { return _answerDelay; }
    // Revokes every token and refresh grant of the account and tells the observers, as the service
    // does when it no longer accepts a user's session.
    void invalidateSessions(std::int64_t accountID);
    // Runs `observer` (main thread) with the account ID whenever the sessions of an account are
    // invalidated. Returns an id for `removeSessionInvalidationObserver`.
    int addSessionInvalidationObserver(std::function<void(std::int64_t)> observer);
    void removeSessionInvalidationObserver(int id);

    // What the service issued to signed-in users (their access tokens and refresh grants), kept in a
    // file across restarts once `IssuedTokens::keepIn` names one.
    IssuedTokens& issuedTokens() { return _issuedTokens; }
    const IssuedTokens& issuedTokens() const { return _issuedTokens; }

    // Runs `block` on the main run loop after the answer delay, unless the service is gone by then.
    void answerLater(std::function<void(SimService&)> block);
    void answerLater(foundation::TimeInterval delay, std::function<void(SimService&)> block);

private:
    explicit SimService(World world);
    std::optional<JoinRefusal> checkJoin(const JoinRequest& request, const Meeting& meeting,
                                         bool& moderator) const;

    World _world;
    std::shared_ptr<SimulatedOutlook> _desktopOutlook;
    IssuedTokens _issuedTokens;
    std::optional<JoinRefusal> _joinFailure;
    std::optional<JoinRefusal> _nextJoinFailure;
    bool _networkAvailable = true;
    foundation::TimeInterval _answerDelay = kDefaultAnswerDelay;
    std::map<int, std::function<void(std::int64_t)>> _invalidationObservers;
    std::map<std::string, std::string> _meetingTokens;
    std::map<std::string, LiveStream> _liveStreams;
    std::vector<std::weak_ptr<SimMeetingSession>> _sessions;
    std::vector<FeedbackAnswer> _feedbackAnswers;
    std::vector<LogUpload> _logUploads;
    std::optional<std::filesystem::path> _feedbackAnswersPath;
    int _nextStreamID = 1;
    int _nextObserverID = 1;
};

// The digits of a meeting ID as the service stores it: spaces and dashes removed.
std::string normalizedMeetingID(std::string_view meetingID);

} // namespace simservice
