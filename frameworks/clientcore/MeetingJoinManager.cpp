/*
 * Takes a meeting from the join request to its end and publishes the state, session and join mode
 * along the way. join() asks the service, succeed() builds the session and its container,
 * enterWhenNotHeld() enters once no hold condition is true, and sessionEnded() takes everything
 * down on a later main-queue turn. _generation ties these asynchronous steps together: each join
 * and each ending raises it, and a callback that carries an older number does nothing or just
 * leaves its session. An ending passes through `leaving` before `idle`, and a new join is accepted
 * only in `idle`.
 */
#include "frameworks/clientcore/MeetingJoinManager.h"

#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/FeatureOverrideManager.h"
#include "frameworks/clientcore/MeetingSession.h"
#include "frameworks/simservice/SimMeetingSession.h"
#include "frameworks/simservice/SimService.h"

#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Allocator.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace clientcore {

namespace {

// When, after a meeting's end, the memory it freed goes back to the system (seconds): once its media
// threads and pipelines have wound down, and again once the threads that pools keep idle (5 s for
// the dispatch queues' workers, 15 s for GLib's shared pool) have ended and left what they held.
constexpr foundation::TimeInterval kFreedMemoryDelays[] = {2, 16};

// The number is carried over unchecked, so a case added or moved in one enum has to be added or
// moved in the other too, or refusals turn into the wrong reasons.
MeetingJoinFailureReason failureReason(simservice::JoinRefusal refusal)
{
    // The service's refusals and the core's reasons are the same cases in the same order.
    return static_cast<MeetingJoinFailureReason>(static_cast<int>(refusal));
}

// The meeting's own enterprise comes first, then its owner's. No value means that no enterprise
// was found; an empty list means one without features.
std::optional<std::vector<std::string>> enterpriseFeatures(const simservice::SimService& service,
                                                           const simservice::Meeting& meeting)
{
    std::optional<std::int64_t> enterpriseID = meeting.enterpriseID;
    if (!enterpriseID && meeting.ownerAccountID) {
        if (const auto* owner = service.account(*meeting.ownerAccountID))
            enterpriseID = owner->enterpriseID;
    }
    if (!enterpriseID)
        return std::nullopt;
    const auto* enterprise = service.enterprise(*enterpriseID);
    return enterprise ? std::optional(enterprise->features) : std::nullopt;
}

// The meeting as the service's schedule has it: the scheduled entry with its ID when there is one
// (its ID, owner, link and times), else the meeting itself. The title is the meeting's own: an entry
// on someone's calendar may name it differently, but everyone in the meeting sees one name for it
// (the window's title and the top bar read the same).
std::shared_ptr<const api::ScheduledMeeting> scheduledMeetingFor(const simservice::SimService& service,
                                                                 const simservice::Meeting& meeting,
                                                                 const std::optional<std::string>& joinLink)
{
    auto result = std::make_shared<api::ScheduledMeeting>();
    result->meetingID = meeting.meetingID;
    result->title = meeting.title;
    result->participantWebJoinURL = joinLink;
    if (meeting.ownerAccountID)
        result->owner = api::ScheduledMeetingOwner{*meeting.ownerAccountID};
    for (const auto& scheduled : service.world().scheduledMeetings) {
        // Both IDs are normalised, so different spellings of the same ID match. The first matching
        // entry is used and the rest are not looked at.
        if (simservice::normalizedMeetingID(scheduled.meetingID) !=
            simservice::normalizedMeetingID(meeting.meetingID))
            continue;
        result->id = scheduled.id;
        // The entry's title is used only when the meeting has none or an empty one.
        if (!result->title || result->title->empty())
            result->title = scheduled.title;
        result->owner = api::ScheduledMeetingOwner{scheduled.ownerAccountID};
        // An entry without a link of its own leaves the caller's link in place.
        if (!scheduled.participantWebJoinURL.empty())
            result->participantWebJoinURL = scheduled.participantWebJoinURL;
        result->start = scheduled.start;
        result->end = scheduled.end;
        break;
    }
    return result;
}

} // namespace

MeetingJoinManager::MeetingJoinManager(Dependencies dependencies)
    : _dependencies(std::move(dependencies))
    , _state(std::make_shared<talvo::StoredProperty<MeetingState>>(MeetingState::idle))
    , _session(std::make_shared<talvo::StoredProperty<std::shared_ptr<MeetingSessionProtocol>>>(nullptr))
    , _joinMode(std::make_shared<talvo::StoredProperty<std::optional<JoinMode>>>(std::nullopt))
    , _startSource(std::make_shared<talvo::StoredProperty<std::optional<MeetingStartSource>>>(std::nullopt))
    , _moderatorPresent(std::make_shared<talvo::ConnectableProperty<bool>>(false))
    , _escalating(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    // The static makes the registration run once for the process, however many managers are made.
    static const bool reflected = foundation::reflectClass(
        "MeetingJoinManager", foundation::StoredProperties<MeetingJoinManager>()
                                  .add("meetingState", &MeetingJoinManager::_state)
                                  .add("meetingID",
                                       [](const MeetingJoinManager& m) -> std::optional<std::string> {
                                           if (auto session = m._session->value())
                                               return session->meetingID();
                                           return std::nullopt;
                                       })
                                  .add("currentJoinMode", &MeetingJoinManager::_joinMode)
                                  .add("startSource", &MeetingJoinManager::_startSource)
                                  .add("moderatorPresent", &MeetingJoinManager::_moderatorPresent)
                                  .add("escalationInProgress", &MeetingJoinManager::_escalating));
    (void)reflected;
}

std::shared_ptr<MeetingJoinManager> MeetingJoinManager::create(Dependencies dependencies)
{
    // Checked here because join() and succeed() use the service without asking whether it is
    // there.
    foundation::precondition(dependencies.service != nullptr, "MeetingJoinManager: no simulated service");
    return std::shared_ptr<MeetingJoinManager>(new MeetingJoinManager(std::move(dependencies)));
}

MeetingJoinManager::~MeetingJoinManager() = default;

// Phone and room system begin as their connecting cases. The return after the switch covers a
// value that matches no enumerator.
JoinMode MeetingJoinManager::joinModeFor(ClientJoinMode mode)
{
    switch (mode) {
    case ClientJoinMode::undetermined:
        return JoinMode::Case::undetermined;
    case ClientJoinMode::computer:
        return JoinMode::Case::allCapabilities;
    case ClientJoinMode::phone:
        return JoinMode::Case::connectingPhone;
    case ClientJoinMode::screenShareOnly:
        return JoinMode::Case::screenShareOnly;
    case ClientJoinMode::roomSystem:
        return JoinMode::Case::connectingRoomSystem;
    }
    return JoinMode::Case::undetermined;
}

void MeetingJoinManager::join(JoinInformation information, std::function<void()> completion)
{
    // The caller hears nothing of an ignored join: neither the completion nor joinFailed is
    // called.
    if (_state->value() != MeetingState::idle) {
        LOG_ERROR("Join manager: a join was asked for while a meeting is running; it is ignored");
        return;
    }
    // This join's number. If it is 1 and leave() raises the count to 2 before the service answers,
    // the answer still carries 1 and is dropped.
    int generation = ++_generation;
    _joinMode->setValue(joinModeFor(information.clientJoinMode));
    _startSource->setValue(information.source);
    _state->setValue(MeetingState::preparingJoin);
    // Fired before the request is built, while subscribers can still call the join off; leave()
    // then raises the generation and reports the failure itself.
    _events.beforeJoining.trigger(information);
    if (generation != _generation)
        return; // a subscriber abandoned the join
    _state->setValue(MeetingState::joining);
    LOG_INFO("Join manager: joining meeting {}", information.meetingID.value_or("(none)"));

    simservice::JoinRequest request;
    request.meetingID = information.meetingID.value_or("");
    request.passcode = information.passcode;
    request.displayName = information.name;
    // The token is optional: without the function the request goes out with the passcode and name
    // alone.
    if (_dependencies.userToken)
        request.token = _dependencies.userToken();
    std::weak_ptr<MeetingJoinManager> weakSelf = weak_from_this();
    _dependencies.service->join(
        std::move(request), [weakSelf, generation, information, completion](simservice::JoinResult result) {
            auto self = weakSelf.lock();
            // Null when the answer is a refusal, so this pointer also decides between succeed()
            // and fail() below.
            auto* live = std::get_if<std::shared_ptr<simservice::SimMeetingSession>>(&result);
            if (!self || generation != self->_generation) {
                // Nobody would own this session any more, so it is left here; otherwise the
                // service would go on counting a participant who has gone.
                if (live && *live)
                    (*live)->leave(); // the join was abandoned meanwhile
                return;
            }
            if (live)
                self->succeed(*live, information, completion);
            else
                self->fail(failureReason(std::get<simservice::JoinRefusal>(result)));
        });
}

namespace {

// The world's phone numbers, dial-out countries, phone network and room systems, as the session's.
void addPhoneData(const simservice::SimService& service, MeetingSession::Dependencies& dependencies)
{
    const auto& world = service.world();
    // Raised before use, so IDs start at 1: the first number gets ID 1, the flag true and position
    // 0, the second ID 2, false and position 1.
    int id = 0;
    for (const auto& number : world.dialInNumbers) {
        ++id;
        api::AllQVXNumbersInfo info(id, number.number, id == 1, false, false, number.tollFree, id - 1);
        info.country = number.countryCode;
        info.countryName = number.country;
        info.city = number.city;
        if (number.label)
            info.label = std::map<std::string, std::string>{{"default", *number.label}};
        dependencies.dialInNumbers.push_back(std::move(info));
    }
    std::vector<api::DialOutCountryInfoAttribute> countries;
    for (const auto& country : world.dialOutCountries)
        countries.push_back({country.country, country.countryName, country.countryCode});
    dependencies.attributes.dialOutCountryInfo = std::move(countries);
    dependencies.attributes.roomSystemPairingIPAddress = world.roomSystemPairingIPAddress;
    dependencies.phoneNetwork.calls = world.phoneCalls;
    dependencies.phoneNetwork.roomSystems = world.roomSystems;
    // Weak, so a session that holds this function does not keep the service alive; a service that
    // is gone reads as no network.
    std::weak_ptr<const simservice::SimService> weakService = service.weak_from_this();
    dependencies.phoneNetwork.networkAvailable = [weakService] {
        auto service = weakService.lock();
        return service && service->isNetworkAvailable();
    };
}

} // namespace

// Builds the session completely before publishing it: dependencies, ended handler, the app's
// container setup, then the properties, and last the start. Observers of the session property thus
// find a configured container behind it.
void MeetingJoinManager::succeed(std::shared_ptr<simservice::SimMeetingSession> live,
                                 const JoinInformation& information, std::function<void()> completion)
{
    auto appContainer = _dependencies.appContainer.lock();
    if (!appContainer) {
        // The service has already let the user in, so the live session must be left before the
        // join is reported as failed.
        live->leave();
        fail(MeetingJoinFailureReason::unexpected);
        return;
    }
    auto container = appContainer->makeChildContainer();
    MeetingSession::Dependencies sessionDependencies;
    sessionDependencies.devices = _dependencies.devices;
    sessionDependencies.video = _dependencies.video;
    sessionDependencies.enterpriseFeatures = enterpriseFeatures(*_dependencies.service, live->meeting());
    sessionDependencies.featureOverrides =
        appContainer->resolveRequired<basecore::FeatureOverrideManagerProtocol>();
    // Without a production cluster the join link, download host and gateway keep their defaults,
    // and the join goes on.
    if (const auto* cluster = _dependencies.service->cluster(simservice::ClusterKind::production)) {
        sessionDependencies.joinLink = cluster->webURL + "/" + live->meeting().meetingID;
        sessionDependencies.cluster = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
        if (auto download = foundation::URL::fromString(cluster->downloadURL); download && download->host())
            sessionDependencies.softwareDownloadHost = download->host();
        if (!cluster->gatewayURL.empty())
            sessionDependencies.socialMediaGatewayBaseURL = foundation::URL::fromString(cluster->gatewayURL);
    }
    // Has to come after the cluster block, which sets the join link that serves here as the
    // fallback.
    sessionDependencies.scheduledMeeting =
        scheduledMeetingFor(*_dependencies.service, live->meeting(), sessionDependencies.joinLink);
    addPhoneData(*_dependencies.service, sessionDependencies);
    // The property wins over the request, because changeJoinMode() may have changed it while the
    // service was answering.
    auto joinMode = _joinMode->value().value_or(joinModeFor(information.clientJoinMode));
    auto session =
        MeetingSession::create(live, container, information, joinMode, std::move(sessionDependencies));

    std::weak_ptr<MeetingJoinManager> weakSelf = weak_from_this();
    int generation = _generation;
    // sessionEnded() raises the generation, so a report that comes after the ending has been
    // handled is ignored and does not start a second one.
    session->setEndedHandler([weakSelf, generation](DisconnectReason reason) {
        auto self = weakSelf.lock();
        if (!self || self->_generation != generation)
            return;
        LOG_INFO("Join manager: the meeting ended ({})", kDisconnectReasons.rawValue(reason));
        self->sessionEnded();
    });
    // Ends what is left of an earlier session's subscriptions before the lifetime is used for this
    // one.
    _sessionLifetime.end();
    session->joinModeManager()->joinMode()->onChange(_sessionLifetime, [weakSelf] {
        if (auto self = weakSelf.lock(); self && self->_meetingSession)
            self->_joinMode->setValue(self->_meetingSession->joinModeManager()->joinMode()->value());
    });

    // The app fills the container before anything resolves from it and before the session is shown.
    if (auto delegate = _delegate.lock())
        delegate->configureMeetingContainer(container);
    // Set before the session property, so whoever reacts to the new session can already call
    // leave() or changeJoinMode() and reach it.
    _container = container;
    _meetingSession = session;
    _moderatorPresent->connect(session->moderatorPresent());
    _session->setValue(session);
    if (completion)
        completion();
    if (generation != _generation)
        return; // the completion left again
    // Started before the hold conditions are asked: a held join has a running session and is
    // merely not shown as entered.
    session->start();
    enterWhenNotHeld();
}

void MeetingJoinManager::fail(MeetingJoinFailureReason reason)
{
    LOG_INFO("Join manager: the join failed ({})", kMeetingJoinFailureReasons.rawValue(reason));
    _joinMode->setValue(std::nullopt);
    // Fired while the state is not yet idle, so a subscriber that wants to join again must wait
    // for idle; a join() from inside this event is ignored.
    _events.joinFailed.trigger(reason);
    _state->setValue(MeetingState::idle);
}

bool MeetingJoinManager::held() const
{
    // One true condition is enough to hold; with none registered nothing holds.
    return std::any_of(_holdConditions.begin(), _holdConditions.end(),
                       [](const auto& c) { return c->value(); });
}

// May be called any number of times: it acts only while joining with a session, so the meeting is
// entered and meetingStarted fires once.
void MeetingJoinManager::enterWhenNotHeld()
{
    if (_state->value() != MeetingState::joining || !_meetingSession)
        return;
    if (held()) {
        // Lets the deferred checks tell a join that still waits from one that has been entered or
        // left.
        _waitingForHold = true;
        watchHoldConditions();
        return;
    }
    _waitingForHold = false;
    unwatchHoldConditions();
    // The state changes before the event, so subscribers to meetingStarted already read inMeeting.
    _state->setValue(MeetingState::inMeeting);
    _events.meetingStarted.trigger();
}

void MeetingJoinManager::watchHoldConditions()
{
    // Starts over each time, so calling it after the list changed neither subscribes twice nor
    // keeps watching a removed condition.
    unwatchHoldConditions();
    std::weak_ptr<MeetingJoinManager> weakSelf = weak_from_this();
    for (const auto& condition : _holdConditions) {
        condition->onChange(_holdLifetime, [weakSelf] {
            // Deferred: the condition's owner may still be inside its own change.
            foundation::DispatchQueue::main().async([weakSelf] {
                // Asked again because the join may have been entered or left between the change
                // and this turn; several changes in one turn also end in a single entry.
                if (auto self = weakSelf.lock(); self && self->_waitingForHold)
                    self->enterWhenNotHeld();
            });
        });
    }
}

void MeetingJoinManager::unwatchHoldConditions()
{
    _holdLifetime.end();
}

void MeetingJoinManager::addJoinHoldCondition(std::shared_ptr<const talvo::Property<bool>> condition)
{
    // Compared by pointer: the same property added twice is kept once, so a single removal is
    // enough to release it.
    if (!condition ||
        std::find(_holdConditions.begin(), _holdConditions.end(), condition) != _holdConditions.end())
        return;
    // Conditions stay registered from one meeting to the next until they are removed. One added
    // after the meeting was entered does not affect it, but can hold the next join.
    _holdConditions.push_back(std::move(condition));
    if (_waitingForHold)
        watchHoldConditions();
}

void MeetingJoinManager::removeJoinHoldCondition(
    const std::shared_ptr<const talvo::Property<bool>>& condition)
{
    auto found = std::find(_holdConditions.begin(), _holdConditions.end(), condition);
    if (found == _holdConditions.end())
        return;
    _holdConditions.erase(found);
    if (_waitingForHold) {
        // Removing the last true condition changes no property, so no observer would fire. Without
        // the check queued below, the join would stay held for good.
        watchHoldConditions();
        std::weak_ptr<MeetingJoinManager> weakSelf = weak_from_this();
        foundation::DispatchQueue::main().async([weakSelf] {
            if (auto self = weakSelf.lock(); self && self->_waitingForHold)
                self->enterWhenNotHeld();
        });
    }
}

void MeetingJoinManager::leave()
{
    switch (_state->value()) {
    case MeetingState::idle:
    case MeetingState::leaving:
        return;
    case MeetingState::preparingJoin:
    case MeetingState::joining:
        // The service has not answered yet, so there is no session to leave and the join is simply
        // reported as cancelled.
        if (!_meetingSession) {
            ++_generation; // the answer, when it comes, is dropped
            fail(MeetingJoinFailureReason::cancelled);
            return;
        }
        break;
    case MeetingState::inMeeting:
        break;
    }
    leave(_session->value(), std::nullopt);
}

void MeetingJoinManager::leave(const std::shared_ptr<MeetingSessionProtocol>& session,
                               std::optional<int> kickOutDelaySeconds)
{
    // Keeps a caller that still holds an earlier session from ending the current meeting.
    if (!session || session != _session->value() || !_meetingSession) {
        LOG_WARNING("Join manager: leave of a session that is not the current one is ignored");
        return;
    }
    _meetingSession->leave(kickOutDelaySeconds);
    sessionEnded();
}

// Ends in two steps: the state turns to leaving now, and the session, container and properties are
// cleared on the next main-queue turn. Since the state is not idle in between, no new join can
// slip in before the clearing.
void MeetingJoinManager::sessionEnded()
{
    // Makes the session's ended handler and any older callback out of date. The number is read
    // again below, so a tearDown() before the next turn also cancels the clearing.
    ++_generation;
    _waitingForHold = false;
    unwatchHoldConditions();
    // Has to be read before the state changes; it decides whether the end counts as a cancelled
    // join or as a finished meeting.
    bool wasInMeeting = _state->value() == MeetingState::inMeeting;
    // Copied now, because the session is gone by the time meetingEnded is called with it.
    std::string meetingID = _session->value() ? _session->value()->meetingID() : std::string();
    _state->setValue(MeetingState::leaving);
    // The session and its container go on the next turn, after everything observing `leaving` ran.
    std::weak_ptr<MeetingJoinManager> weakSelf = weak_from_this();
    int generation = _generation;
    foundation::DispatchQueue::main().async([weakSelf, generation, wasInMeeting, meetingID] {
        auto self = weakSelf.lock();
        if (!self || self->_generation != generation)
            return;
        self->_sessionLifetime.end();
        self->_moderatorPresent->connect(false);
        self->_session->setValue(nullptr);
        self->_meetingSession.reset();
        // Moved into a local, so the member is already empty when idle is announced, while the
        // container lives until its scope is reset below.
        auto container = std::move(self->_container);
        self->_joinMode->setValue(std::nullopt);
        self->_startSource->setValue(std::nullopt);
        // A session left before it was entered (held at the first-join screen, say) is a join that
        // did not happen: the app hears it as one, and puts its join screens back.
        if (!wasInMeeting) {
            LOG_INFO("Join manager: the join was left before the meeting was entered");
            self->_events.joinFailed.trigger(MeetingJoinFailureReason::cancelled);
        }
        // From here on a subscriber may join again. That is why nothing of the old meeting may
        // still be in the members, and why the container is reset through the local.
        self->_state->setValue(MeetingState::idle);
        if (wasInMeeting && self->_dependencies.meetingEnded)
            self->_dependencies.meetingEnded(meetingID);
        // The session keeps its container, whose services keep the session: with everything that
        // watched the meeting told it is over, the container lets its services go, and the session
        // and container with them.
        if (container)
            container->resetObjectScope(basecore::ObjectScope::container);
        // What the meeting freed lies between live blocks, where the allocator would keep it. Not
        // while the next meeting runs: its media would only take those pages back.
        for (auto delay : kFreedMemoryDelays)
            foundation::DispatchQueue::main().asyncAfter(delay, [weakSelf] {
                // Each timer checks for itself. If the next join begins 10 seconds after the end,
                // the one at 2 seconds has given memory back and the one at 16 does nothing.
                auto self = weakSelf.lock();
                if (self && self->_state->value() == MeetingState::idle)
                    foundation::returnFreedMemory();
            });
    });
}

// The immediate ending: everything is released within this call, without waiting for a queue turn,
// and neither the state nor an event of this manager announces it. The generation goes up first,
// so the ended handler stays quiet when the session is left and a pending answer is dropped.
void MeetingJoinManager::tearDown()
{
    ++_generation;
    unwatchHoldConditions();
    _sessionLifetime.end();
    if (_meetingSession)
        _meetingSession->leave(std::nullopt);
    _moderatorPresent->connect(false);
    _meetingSession.reset();
    _session->setValue(nullptr);
    if (auto container = std::move(_container))
        container->resetObjectScope(basecore::ObjectScope::container);
}

// With a session the mode goes through its join mode manager and comes back to _joinMode by the
// subscription made in succeed(). Before that it is stored directly for succeed() to pick up; when
// no join is running the call has no effect.
void MeetingJoinManager::changeJoinMode(ClientJoinMode mode)
{
    auto joinMode = joinModeFor(mode);
    if (_meetingSession)
        _meetingSession->joinModeManager()->setJoinMode(joinMode);
    else if (_state->value() == MeetingState::preparingJoin || _state->value() == MeetingState::joining)
        _joinMode->setValue(joinMode);
}

void MeetingJoinManager::escalateToModerator(
    const std::string& passcode, std::function<void()> onSucceed,
    std::function<void(std::optional<MeetingJoinFailureReason>)> onFail)
{
    escalate(false, passcode, std::move(onSucceed), std::move(onFail));
}

void MeetingJoinManager::escalateToModeratorWithUserToken(
    std::function<void()> onSucceed, std::function<void(std::optional<MeetingJoinFailureReason>)> onFail)
{
    escalate(true, {}, std::move(onSucceed), std::move(onFail));
}

void MeetingJoinManager::escalate(bool withToken, const std::string& passcode,
                                  std::function<void()> onSucceed,
                                  std::function<void(std::optional<MeetingJoinFailureReason>)> onFail)
{
    // Early failures are posted, so the caller does not get onFail while still inside its own
    // call. No reason means that the service was not asked: there is no meeting, or another
    // request is running.
    auto reply = [onFail](std::optional<MeetingJoinFailureReason> reason) {
        foundation::DispatchQueue::main().async([onFail, reason] {
            if (onFail)
                onFail(reason);
        });
    };
    if (!_meetingSession)
        return reply(std::nullopt);
    if (_escalating->value())
        return reply(std::nullopt); // one request at a time
    std::optional<std::string> token;
    if (withToken) {
        // A missing token function and a function without a token end alike: the user has to sign
        // in, and the service is not asked.
        token = _dependencies.userToken ? _dependencies.userToken() : std::nullopt;
        if (!token)
            return reply(MeetingJoinFailureReason::loginRequiredToStart);
    }
    // Set before the request goes out, so an answer given at once is still the one that clears it.
    _escalating->setValue(true);
    std::weak_ptr<MeetingJoinManager> weakSelf = weak_from_this();
    auto answer = [weakSelf, onSucceed, onFail](std::optional<simservice::JoinRefusal> refusal) {
        auto self = weakSelf.lock();
        // Cleared before the callbacks, so that either of them can start another request right
        // away. If the manager has gone meanwhile, the caller still gets its answer.
        if (self)
            self->_escalating->setValue(false);
        if (!refusal) {
            if (onSucceed)
                onSucceed();
        } else if (onFail) {
            onFail(failureReason(*refusal));
        }
    };
    if (withToken)
        _meetingSession->live()->escalateWithToken(*token, answer);
    else
        _meetingSession->live()->escalate(passcode, answer);
}

} // namespace clientcore
