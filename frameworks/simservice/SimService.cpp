/*
 * Answers a client's requests against one in-memory world: sign-in, lookups, joins, live streams,
 * survey answers and issue reports. Queries and sign-ins read the world directly and return at
 * once, while a join goes through `answerLater`, is checked on the main queue after a delay and
 * ends in a session or a refusal. A joined session is remembered weakly, so that a live stream
 * starting or stopping can be passed on to it. Lookups hand out pointers into the current world,
 * which `setWorld` replaces, so they must not be kept across a world change or a delayed answer.
 */
#include "frameworks/simservice/SimService.h"

#include "frameworks/simservice/PasswordHash.h"
#include "frameworks/simservice/SimMeetingSession.h"
#include "frameworks/simservice/WorldClock.h"
#include "frameworks/simservice/WorldLoader.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UUID.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace simservice {

namespace {

// Returns a reference, so `shared()` and `setShared()` read and write the same pointer; the local
// static is made on first use, whatever the order of static initialization.
std::shared_ptr<SimService>& sharedSlot()
{
    static std::shared_ptr<SimService> service;
    return service;
}

std::string hostOf(std::string_view url)
{
    auto scheme = url.find("://");
    if (scheme != std::string_view::npos)
        url.remove_prefix(scheme + 3);
    auto end = url.find_first_of("/:?#");
    return std::string(url.substr(0, end));
}

} // namespace

// Drops spaces, dashes and tabs and keeps every other character, letters included, so "123-456
// 789" becomes "123456789". Stored and requested IDs both go through it before they are compared,
// and its result is the key of `_liveStreams` and the value kept in `_meetingTokens`.
std::string normalizedMeetingID(std::string_view meetingID)
{
    std::string result;
    for (char character : meetingID) {
        if (character != ' ' && character != '-' && character != '\t')
            result.push_back(character);
    }
    return result;
}

// The calendar is read from `_world`, not from the parameter, which has been moved from by then;
// this relies on `_world` being declared before `_desktopOutlook`.
SimService::SimService(World world)
    : _world(std::move(world))
    , _desktopOutlook(std::make_shared<SimulatedOutlook>(SimulatedOutlook::stateOf(_world.desktopCalendar)))
{
}

// The constructor is private, so `std::make_shared` cannot reach it. The service has to be owned
// by a `shared_ptr`, because `answerLater` and `join` use `weak_from_this()`.
std::shared_ptr<SimService> SimService::create(World world)
{
    return std::shared_ptr<SimService>(new SimService(std::move(world)));
}

std::shared_ptr<SimService> SimService::shared()
{
    auto& slot = sharedSlot();
    if (!slot) {
        // The slot is filled before the world is loaded and stays filled if loading fails, so the
        // load is tried once per empty slot and not again on each call.
        slot = create();
        auto path = WorldLoader::defaultWorldPath();
        if (!path) {
            LOG_ERROR("Simulated service: no world file found; the service starts with an empty world");
        } else {
            // The program's other embedded services of the world (Corvana's, its helper's) count its
            // times from the same moment; held while the program runs.
            static std::shared_ptr<WorldClock::Lease> clockLease;
            auto clock = WorldClock::take(*path, foundation::wallClockNow());
            clockLease = std::move(clock.lease);
            slot->loadWorld(*path, clock.anchor);
        }
    }
    return slot;
}

// Passing null empties the slot, and the next `shared()` builds a service anew. Callers that still
// hold the previous service keep it alive and go on using it.
void SimService::setShared(std::shared_ptr<SimService> service)
{
    sharedSlot() = std::move(service);
}

bool SimService::loadWorld(const std::filesystem::path& path, std::optional<foundation::WallTime> now)
{
    auto result = WorldLoader::loadFromFile(path, now.value_or(foundation::wallClockNow()));
    if (!result.ok()) {
        LOG_ERROR("Simulated service: the world file was refused, the current world stays: {}", result.error);
        return false;
    }
    // Logged before the next line moves the world out of `result`.
    LOG_INFO("Simulated service: loaded world {} ({} accounts, {} meetings)", path.string(),
             result.world->accounts.size(), result.world->meetings.size());
    setWorld(std::move(*result.world));
    return true;
}

// Pointers obtained earlier from `meeting()`, `account()` and the other lookups dangle after this
// assignment. Sessions, recorded answers, observers and the planned join faults stay, but a value
// set with `setLogUploadsFail` goes, since it lives in the world. `_nextStreamID` is not reset, so
// a stream ID from the old world is not given out again.
void SimService::setWorld(World world)
{
    _world = std::move(world);
    _desktopOutlook->reset(SimulatedOutlook::stateOf(_world.desktopCalendar));
    _issuedTokens.clear();
    _meetingTokens.clear();
    _liveStreams.clear();
}

std::string SimService::issueMeetingToken(std::string_view meetingID)
{
    const auto* found = meeting(meetingID);
    if (!found)
        return {};
    auto token = "meeting-" + foundation::UUID().uuidString();
    // Stores the normalized ID: a meeting kept in the world as "123 456 789" is recorded as
    // "123456789". Each call adds another token, and earlier ones for the same meeting stay valid
    // until the world is replaced.
    _meetingTokens[token] = normalizedMeetingID(found->meetingID);
    return token;
}

std::optional<std::string> SimService::meetingForToken(std::string_view token) const
{
    auto found = _meetingTokens.find(std::string(token));
    if (found == _meetingTokens.end())
        return std::nullopt;
    return found->second;
}

std::optional<LiveStream> SimService::liveStream(std::string_view meetingID) const
{
    auto found = _liveStreams.find(normalizedMeetingID(meetingID));
    if (found == _liveStreams.end())
        return std::nullopt;
    return found->second;
}

void SimService::addSession(const std::shared_ptr<SimMeetingSession>& session)
{
    // The list holds weak references, so it does not keep a session alive. Expired entries are
    // cleared only here, which is why the stream loops still have to check what `lock()` returns.
    std::erase_if(_sessions, [](const auto& weak) { return weak.expired(); });
    _sessions.push_back(session);
}

std::optional<std::string> SimService::startLiveStream(std::string_view meetingID, std::string consumer)
{
    const auto* found = meeting(meetingID);
    if (!found || !found->liveStream) {
        LOG_WARNING("Simulated service: a live stream was refused; the meeting has no live streams");
        return std::nullopt;
    }
    // The key comes from the stored ID, so differently spaced requests for one meeting meet the
    // same entry and the second stream is refused.
    const auto key = normalizedMeetingID(found->meetingID);
    if (_liveStreams.count(key)) {
        LOG_WARNING("Simulated service: a live stream was refused; the meeting already streams");
        return std::nullopt;
    }
    LiveStream stream{"stream-" + std::to_string(_nextStreamID++), std::move(consumer)};
    // Recorded before the sessions are told, so a handler that asks `liveStream()` during the
    // event already sees the stream.
    _liveStreams[key] = stream;
    LOG_INFO("Simulated service: meeting {} streams to {}", key, stream.consumer);
    // Walks a copy, because a session's handler runs inside the loop and may lead to `addSession`,
    // which would invalidate iterators into `_sessions`.
    for (const auto& weak : std::vector(_sessions))
        if (auto session = weak.lock(); session && normalizedMeetingID(session->meeting().meetingID) == key)
            session->liveStreamChanged(stream);
    return stream.id;
}

bool SimService::stopLiveStream(std::string_view meetingID, std::string_view streamID)
{
    const auto key = normalizedMeetingID(meetingID);
    auto found = _liveStreams.find(key);
    // The ID must match the running stream: a late stop for "stream-1" does nothing once
    // "stream-2" has taken its place.
    if (found == _liveStreams.end() || found->second.id != streamID)
        return false;
    _liveStreams.erase(found);
    LOG_INFO("Simulated service: meeting {} stopped streaming", key);
    for (const auto& weak : std::vector(_sessions))
        if (auto session = weak.lock(); session && normalizedMeetingID(session->meeting().meetingID) == key)
            session->liveStreamChanged(std::nullopt);
    return true;
}

const ClusterInfo* SimService::cluster(ClusterKind kind) const
{
    for (const auto& cluster : _world.clusters) {
        if (cluster.kind == kind)
            return &cluster;
    }
    return nullptr;
}

// `host` is compared exactly and must come without a port, since `hostOf` has cut the port off the
// cluster's side. The first match in world order wins.
const ClusterInfo* SimService::clusterForHost(std::string_view host) const
{
    for (const auto& cluster : _world.clusters) {
        if (hostOf(cluster.webURL) == host || hostOf(cluster.serviceURL) == host)
            return &cluster;
    }
    return nullptr;
}

AuthenticationResult SimService::authenticate(std::string_view userName, std::string_view password)
{
    return authenticate(userName, password, std::nullopt);
}

// The order of the checks decides the answer: a locked account with a wrong password gets
// `wrongPassword`, and `accountLocked` appears only once the password matches. `checked` must have
// been made from this same `password`, because the password is not looked at again when the hashes
// agree.
AuthenticationResult SimService::authenticate(std::string_view userName, std::string_view password,
                                              const std::optional<CheckedPassword>& checked)
{
    if (!_networkAvailable)
        return AuthenticationFailure::networkError;
    const auto* account = accountByUserName(userName);
    if (!account)
        return AuthenticationFailure::unknownUser;
    // An account with single sign-on that also has a password hash passes here and can sign in
    // either way.
    if (account->singleSignOn && account->passwordHash.empty())
        return AuthenticationFailure::singleSignOnRequired;
    // A result checked ahead counts only while the account still has the hash it was checked
    // against. If the hash has changed since, or nothing was checked, the password is verified
    // here, on the calling thread.
    bool matches = checked && checked->storedHash == account->passwordHash
                       ? checked->matches
                       : PasswordHash::verify(password, account->passwordHash);
    if (!matches)
        return AuthenticationFailure::wrongPassword;
    if (account->fraudLocked)
        return AuthenticationFailure::accountLocked;
    return SignedIn{_issuedTokens.issueAccessToken(account->id), account->id};
}

// No password takes part; the caller vouches for the user. The account must be marked for single
// sign-on, whether or not it has a password hash as well.
AuthenticationResult SimService::authenticateSingleSignOn(std::string_view userName)
{
    if (!_networkAvailable)
        return AuthenticationFailure::networkError;
    const auto* account = accountByUserName(userName);
    if (!account)
        return AuthenticationFailure::unknownUser;
    if (!account->singleSignOn)
        return AuthenticationFailure::notSingleSignOn;
    if (account->fraudLocked)
        return AuthenticationFailure::accountLocked;
    return SignedIn{_issuedTokens.issueAccessToken(account->id), account->id};
}

AuthenticationResult SimService::refreshToken(std::string_view token)
{
    if (!_networkAvailable)
        return AuthenticationFailure::networkError;
    auto renewed = _issuedTokens.renewAccessToken(IssuedTokens::hashOf(token));
    if (!renewed)
        return AuthenticationFailure::invalidToken;
    return SignedIn{std::move(renewed->accessToken), renewed->accountID};
}

void SimService::signOut(std::string_view token)
{
    _issuedTokens.revokeAccessToken(token);
}

// Null both for a token that is not valid and for one whose account the current world does not
// have.
const Account* SimService::accountForToken(std::string_view token) const
{
    auto accountID = _issuedTokens.accountForAccessToken(token);
    return accountID ? account(*accountID) : nullptr;
}

const Account* SimService::account(std::int64_t id) const
{
    auto found = std::find_if(_world.accounts.begin(), _world.accounts.end(),
                              [&](const Account& a) { return a.id == id; });
    return found == _world.accounts.end() ? nullptr : &*found;
}

const Account* SimService::accountByUserName(std::string_view userName) const
{
    auto found = std::find_if(_world.accounts.begin(), _world.accounts.end(),
                              [&](const Account& a) { return a.userName == userName; });
    return found == _world.accounts.end() ? nullptr : &*found;
}

const Enterprise* SimService::enterprise(std::int64_t id) const
{
    auto found = std::find_if(_world.enterprises.begin(), _world.enterprises.end(),
                              [&](const Enterprise& e) { return e.id == id; });
    return found == _world.enterprises.end() ? nullptr : &*found;
}

const Meeting* SimService::meeting(std::string_view meetingID) const
{
    auto wanted = normalizedMeetingID(meetingID);
    // Without this check an ID of only spaces and dashes would match a stored meeting whose ID
    // also normalizes to nothing.
    if (wanted.empty())
        return nullptr;
    auto found = std::find_if(_world.meetings.begin(), _world.meetings.end(),
                              [&](const Meeting& m) { return normalizedMeetingID(m.meetingID) == wanted; });
    return found == _world.meetings.end() ? nullptr : &*found;
}

std::optional<FeedbackSurvey> SimService::surveyAfter(std::string_view meetingID) const
{
    const auto* found = meeting(meetingID);
    return found ? found->survey : std::nullopt;
}

void SimService::recordFeedback(FeedbackAnswer answer)
{
    const auto* surveyed = meeting(answer.meetingID);
    if (!surveyed || !surveyed->survey) {
        LOG_ERROR("Simulated service: an answer for meeting {}, which asks no survey, is dropped",
                  answer.meetingID);
        return;
    }
    // Replaces the client's spelling of the ID with the stored one, so all answers for a meeting
    // carry the same ID.
    answer.meetingID = surveyed->meetingID;
    LOG_INFO("Simulated service: survey of meeting {} answered with {} {} ({})", answer.meetingID,
             answer.rating, answer.isScore ? "as score" : "star(s)",
             answer.submitted ? "submitted" : "left on closing");
    // Kept in memory before any file work, so a failed write loses nothing here; the next answer
    // writes the whole list again, including this one.
    _feedbackAnswers.push_back(std::move(answer));
    if (!_feedbackAnswersPath)
        return;
    auto list = nlohmann::json::array();
    for (const auto& each : _feedbackAnswers)
        list.push_back({{"meetingID", each.meetingID},
                        {"rating", each.rating},
                        {"kind", each.isScore ? "score" : "stars"},
                        {"comment", each.comment},
                        {"submitted", each.submitted}});
    auto& files = foundation::FileManager::defaultManager();
    // The file's folder may not exist yet on the first answer, and the write below needs it.
    if (auto made = files.createDirectory(_feedbackAnswersPath->parent_path(),
                                          foundation::IntermediateDirectories::create,
                                          std::filesystem::perms::owner_all);
        !made) {
        LOG_ERROR("Simulated service: the survey answers cannot be kept: {}", made.description());
        return;
    }
    if (auto written =
            files.write(foundation::jsonData(list), *_feedbackAnswersPath, foundation::WriteMode::atomic,
                        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        !written)
        LOG_ERROR("Simulated service: the survey answers cannot be kept: {}", written.description());
}

bool SimService::receiveLogUpload(LogUpload upload)
{
    if (_world.logUploadsFail) {
        LOG_WARNING("Simulated service: an issue report of {} files is refused", upload.fileNames.size());
        return false;
    }
    LOG_INFO("Simulated service: issue report received with {} files, {} bytes", upload.fileNames.size(),
             upload.bytes);
    _logUploads.push_back(std::move(upload));
    return true;
}

// Only sets the path. The file is written with the next recorded answer and then also holds the
// answers recorded before this call.
void SimService::keepFeedbackAnswersIn(std::filesystem::path path)
{
    _feedbackAnswersPath = std::move(path);
}

std::filesystem::path SimService::defaultFeedbackAnswersPath()
{
    return foundation::FileManager::defaultManager().url(
               foundation::SearchPathDirectory::applicationSupport) /
           "simservice" / "feedback-answers.json";
}

std::vector<ScheduledMeeting> SimService::scheduledMeetings(std::int64_t accountID) const
{
    std::vector<ScheduledMeeting> result;
    for (const auto& scheduled : _world.scheduledMeetings) {
        if (scheduled.ownerAccountID == accountID)
            result.push_back(scheduled);
    }
    // The stable sort keeps meetings with the same start in world order, so the result is the same
    // on every call.
    std::stable_sort(result.begin(), result.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    return result;
}

std::vector<CalendarEvent> SimService::calendarEvents(std::int64_t accountID, CalendarProvider provider) const
{
    std::vector<CalendarEvent> result;
    for (const auto& event : _world.calendarEvents) {
        if (event.accountID == accountID && event.provider == provider)
            result.push_back(event);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    return result;
}

// Returns the first reason to refuse, or nothing when the join is allowed. `moderator` is written
// partway through and may be set even when a later check refuses, so it means something only when
// there is no refusal.
std::optional<JoinRefusal> SimService::checkJoin(const JoinRequest& request, const Meeting& meeting,
                                                 bool& moderator) const
{
    const Account* joining = request.token ? accountForToken(*request.token) : nullptr;
    const Account* owner = meeting.ownerAccountID ? account(*meeting.ownerAccountID) : nullptr;
    if (owner && owner->fraudLocked)
        return JoinRefusal::fraudLock;
    // The meeting's own enterprise goes first; the owner's is used only when the meeting names
    // none.
    std::optional<std::int64_t> enterpriseID = meeting.enterpriseID;
    if (!enterpriseID && owner)
        enterpriseID = owner->enterpriseID;
    if (enterpriseID) {
        if (const auto* host = enterprise(*enterpriseID); host && host->hostAccountDisabled)
            return JoinRefusal::hostAccountDisabled;
    }
    // Being the owner gets past the lock and the participant passcode, but not past the fraud lock
    // or a disabled host account, which are checked above.
    bool isOwner = joining && owner && joining->id == owner->id;
    if (meeting.locked && !isOwner)
        return JoinRefusal::meetingLocked;
    if (meeting.loginRequired && !joining)
        return JoinRefusal::loginRequiredToStart;
    // `joining` cannot be null here: the check above has already refused a login-only meeting
    // without a valid token.
    if (meeting.loginRequired && enterpriseID && joining->enterpriseID != enterpriseID)
        return JoinRefusal::notAuthorizedToStart;
    moderator = isOwner;
    // With moderator passcode "9999" and participant passcode "1111", "9999" joins as moderator,
    // "1111" as an ordinary participant, an empty one gets `passcodeRequired` and "5555" gets
    // `invalidPasscode`. When the meeting has only a moderator passcode, a wrong or missing one
    // still joins, without moderator rights.
    if (request.passcode && !request.passcode->empty() && meeting.moderatorPasscode &&
        *request.passcode == *meeting.moderatorPasscode) {
        moderator = true;
    } else if (meeting.participantPasscode && !isOwner) {
        if (!request.passcode || request.passcode->empty())
            return JoinRefusal::passcodeRequired;
        if (*request.passcode != *meeting.participantPasscode)
            return JoinRefusal::invalidPasscode;
    }
    // Starts at 1 for the joining client and adds the scripted participants present at second 0;
    // later arrivals and other clients' sessions are not counted. With a capacity of 3, two such
    // participants give 3 and the join passes, while a third gives 4 and it is refused.
    int presentAtStart = 1;
    for (const auto& participant : meeting.participants) {
        bool joinsAtStart = !participant.steps.empty() && participant.steps.front().at == 0;
        // More than one step is required, so that a single step at 0 is not taken for both the
        // arrival and the departure.
        bool leavesAtStart = participant.steps.size() > 1 &&
                             participant.steps.back().action == ScriptAction::leave &&
                             participant.steps.back().at == 0;
        if (joinsAtStart && !leavesAtStart)
            ++presentAtStart;
    }
    if (presentAtStart > meeting.capacity)
        return JoinRefusal::tooManyParticipants;
    return std::nullopt;
}

void SimService::join(JoinRequest request, std::function<void(JoinResult)> completion)
{
    // Looked up here only for the meeting's extra delay: with the default 0.2 and a
    // `joinAnswerSeconds` of 3, the answer comes after 3.2 seconds. The pointer is not captured,
    // because the world may be replaced while the answer waits; the block looks the meeting up
    // again.
    const auto* slow = meeting(request.meetingID);
    const auto delay = _answerDelay + (slow ? slow->joinAnswerSeconds : 0);
    answerLater(
        delay, [request = std::move(request), completion = std::move(completion)](SimService& service) {
            auto refuse = [&](JoinRefusal refusal) {
                LOG_INFO("Simulated service: join of meeting {} refused: {}", request.meetingID,
                         kJoinRefusalNames.rawValue(refusal));
                completion(refusal);
            };
            if (!service._networkAvailable)
                return refuse(JoinRefusal::networkError);
            if (service._nextJoinFailure) {
                // Copied and cleared before the refusal is delivered, so a completion that calls
                // `failNextJoin` again is not undone. While the network is down this point is not
                // reached, and the planned refusal waits for a later join.
                auto refusal = *service._nextJoinFailure;
                service._nextJoinFailure.reset();
                return refuse(refusal);
            }
            if (service._joinFailure)
                return refuse(*service._joinFailure);
            const auto* meeting = service.meeting(request.meetingID);
            if (!meeting)
                return refuse(JoinRefusal::meetingNotFound);
            if (meeting->joinFailure)
                return refuse(*meeting->joinFailure);
            bool moderator = false;
            if (auto refusal = service.checkJoin(request, *meeting, moderator))
                return refuse(*refusal);
            // A token that no longer leads to an account does not stop the join unless the meeting
            // requires a login; the session then has no account ID.
            std::optional<std::int64_t> accountID;
            if (request.token) {
                if (const auto* account = service.accountForToken(*request.token))
                    accountID = account->id;
            }
            auto name = request.displayName.empty() ? std::string("Guest") : request.displayName;
            // The session takes the meeting by value, so it does not depend on the world staying
            // in place.
            auto session =
                SimMeetingSession::create(service.weak_from_this(), *meeting, name, moderator, accountID);
            session->setMeetingToken(service.issueMeetingToken(meeting->meetingID));
            // The completion has not received the session yet, so no event handler is set; the
            // caller finds a stream already running through the session's `liveStream()`.
            session->liveStreamChanged(service.liveStream(meeting->meetingID));
            // Added before the completion runs, so a stream started from inside it reaches this
            // session too. The service holds the session only weakly, so the receiver has to keep
            // it.
            service.addSession(session);
            completion(session);
        });
}

// The delay is read now; a later `setAnswerDelay` does not move answers already waiting.
void SimService::answerLater(std::function<void(SimService&)> block)
{
    answerLater(_answerDelay, std::move(block));
}

void SimService::answerLater(foundation::TimeInterval delay, std::function<void(SimService&)> block)
{
    // A waiting answer does not keep the service alive: if the service is gone when the time
    // comes, the block is dropped, and a join's completion with it. Once locked, `self` holds the
    // service until the block returns.
    std::weak_ptr<SimService> weakSelf = weak_from_this();
    foundation::DispatchQueue::main().asyncAfter(delay, [weakSelf, block = std::move(block)] {
        if (auto self = weakSelf.lock())
            block(*self);
    });
}

// Concerns signed-in users' tokens; meeting sessions that are already running are not touched. The
// tokens are revoked first, so an observer that looks one up already finds it invalid.
void SimService::invalidateSessions(std::int64_t accountID)
{
    _issuedTokens.revokeAccount(accountID);
    LOG_INFO("Simulated service: sessions of account {} invalidated", accountID);
    // A copy, so observers may add or remove observers while they are being called. One removed
    // during the loop is still called in this round, and one added is first called in the next.
    auto observers = _invalidationObservers;
    for (const auto& [id, observer] : observers)
        observer(accountID);
}

int SimService::addSessionInvalidationObserver(std::function<void(std::int64_t)> observer)
{
    // IDs count up from 1 and are not reused, so removing an observer twice cannot hit a newer
    // one. The map is ordered by ID, so observers run in the order they were added.
    int id = _nextObserverID++;
    _invalidationObservers.emplace(id, std::move(observer));
    return id;
}

void SimService::removeSessionInvalidationObserver(int id)
{
    _invalidationObservers.erase(id);
}

} // namespace simservice
