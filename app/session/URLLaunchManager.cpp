/*
 * Carries out an already split launch URL through the injected services. `onUrlLaunch` picks one
 * handler by action; the two join handlers check the meeting ID and the cluster address, make the
 * time-zero record and hand a `ZelkJoinInformation` to the join manager, whose success callback
 * raises an event. The other handlers raise a screen event or pass the query on. Nothing is
 * remembered from one launch to the next, so the refusal of a second join rests on the meeting
 * state read at that moment.
 */
#include "app/session/URLLaunchManager.h"
#include "app/services/AppAnalyticsEvent.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"

#include "app/session/LaunchURL.h"
#include "app/session/NonstandardBase32Decoder.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/TextHelpers.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextCompare.h"

namespace app {

namespace {

constexpr std::string_view kMenuletSource = "menulet";

// Tells an absent key from an empty value: `source=` gives an empty string, so a caller's
// `value_or` fallback applies just when the key is missing.
std::optional<std::string> value(const std::map<std::string, std::string>& params, const std::string& key)
{
    const auto it = params.find(key);
    if (it == params.end())
        return std::nullopt;
    return it->second;
}

// Keeps empty pieces, so positions stay meaningful: "id//x" gives "id", "" and "x", and "id/"
// gives "id" and "". Text without a slash comes back as one piece.
std::vector<std::string> splitAtSlashes(const std::string& text)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        const auto slash = text.find('/', start);
        pieces.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            return pieces;
        start = slash + 1;
    }
}

} // namespace

std::shared_ptr<URLLaunchManager> URLLaunchManager::create(Services services)
{
    // The services are checked before they are moved from. The handlers dereference the checked
    // ones without testing them again, while the two optional ones are tested where they are used.
    const auto& s = services;
    foundation::precondition(
        s.base32Decoder && s.zelkMeetingJoinManager && s.meetingJoinManager &&
            s.outOfMeetingClusterProvider && s.userSession && s.userSessionManager && s.zelkRoomJoinManager &&
            s.googleAuthManager && s.o365AuthManager && s.applicationState && s.analyticsUtil &&
            s.analytics && s.roomManager,
        "URLLaunchManager needs every one of its services but the calendar screens' and the "
        "first-join record");
    // A `shared_ptr` has to own the manager, because `raiseJoinedOnSuccess` relies on
    // `weak_from_this`.
    return std::shared_ptr<URLLaunchManager>(new URLLaunchManager(std::move(services)));
}

URLLaunchManager::URLLaunchManager(Services services)
    : _services(std::move(services))
{
}

bool URLLaunchManager::meetingAlreadyRunning() const
{
    return _services.meetingJoinManager->meetingState()->value() != clientcore::MeetingState::idle;
}

void URLLaunchManager::onUrlLaunch(const std::string& action, const std::string& data, const Params& params)
{
    _services.applicationState->unminimizeApplication();
    // "open" has an empty branch of its own so that it is not logged as unhandled.
    if (action == "meeting")
        handleMeetingLaunch(data);
    else if (action == "meet")
        handleNewMeetingLaunch(data, params);
    else if (action == "dashboard")
        handleDashboardAction(data, params);
    else if (action == "oauth")
        handleOauthAction(data, params);
    else if (action == "preferences")
        _events.showPreferences.trigger();
    else if (action == "open")
        return;
    else if (action == "google_calendar_extension_detection")
        handleGoogleCalendarExtensionDetection(params);
    else if (action == "end")
        handleEndAction();
    else
        LOG_DEBUG("Unhandled url launch action: {}", action);
}

// The callback holds the manager weakly: a join in progress does not keep it alive, and a join
// that succeeds after the manager is gone raises nothing.
std::function<void()> URLLaunchManager::raiseJoinedOnSuccess()
{
    return [weakSelf = weak_from_this()] {
        if (auto self = weakSelf.lock())
            self->_events.joinedMeetingFromProtocolLaunch.trigger();
    };
}

void URLLaunchManager::handleMeetingLaunch(const std::string& data)
{
    LOG_INFO("Handling meeting launch");
    // The decoded payload holds the passcode: it is never logged.
    const std::string decoded = _services.base32Decoder->decode(data);
    // The depth is measured on the raw text, before parsing, so that deeply nested input never
    // reaches the parser. This refusal and the next two are silent.
    if (foundation::jsonNestingDepth(decoded) > foundation::kMaximumJsonDepth)
        return;
    const auto json = foundation::parseJson(decoded);
    if (!json)
        return;
    const auto object = foundation::JsonObjectReader::make(json.value());
    if (!object)
        return;
    const auto& payload = object.value();

    // A missing passcode becomes an empty one and the join goes on; a missing meeting ID or
    // address ends the launch.
    const std::string passcode = payload.attempt<std::string>("role_passcode").value_or("");
    const auto givenMeetingID = payload.attempt<std::string>("meeting_id");
    const auto meetingAPI = payload.attempt<std::string>("meeting_api");
    if (!givenMeetingID || !meetingAPI)
        return;
    const auto meetingID = basecore::meetingIDDigits(*givenMeetingID);
    if (!meetingID) {
        LOG_WARNING("Meeting launch refused: its meeting ID is not a number");
        return;
    }
    // This address decides which cluster the join talks to, so it must pass the allow check before
    // a `Cluster` is made from it.
    const auto apiURL = foundation::URL::fromString(*meetingAPI);
    if (!apiURL || !isAllowedMeetingApi(*apiURL))
        return;
    auto cluster = basecore::Cluster::withWebURL(*apiURL);

    // This check follows the parsing, so a malformed payload raises no event even during a
    // meeting. It precedes the steps below, so a refused launch neither brings the app forward nor
    // leaves an analytics record.
    if (meetingAlreadyRunning()) {
        _events.meetingAlreadyRunning.trigger();
        return;
    }
    _services.applicationState->activateIgnoringOtherApps();

    // The payload's source goes to the time-zero record, in lower case; the join itself carries
    // `protocolLaunch` whatever the payload says.
    const std::string source = payload.attempt<std::string>("source").value_or("browser");
    if (const auto connectionID = payload.attempt<std::string>("mixpanel_connection_id"))
        _services.analytics->registerSuperProperties(
            {basecore::AnalyticsProperty("connection_id", *connectionID)});
    _services.analyticsUtil->trackMeetingTimeZero(*meetingID, foundation::Text::lowercased(source));

    // The null test comes first, so without the first-join record this is false and the phone and
    // room-system modes below are not granted.
    const bool joinedWithAudioVideoBefore =
        _services.firstTimeMeetingJoinManager &&
        _services.firstTimeMeetingJoinManager->hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore()
            ->value();
    // A mode that is absent, unknown or not granted leaves the user's audio preference in force.
    // For example, "join_roomsystem" from someone who has not yet joined with audio and video
    // stays `useAudioPreference`, while "join_presentation" needs no earlier join.
    ZelkJoinMode joinMode = ZelkJoinMode::useAudioPreference;
    const auto receivedMode = payload.attempt<std::string>("join_mode");
    if (receivedMode == "join_presentation")
        joinMode = ZelkJoinMode::screenShareOnly;
    else if (receivedMode == "join_computer_phone" && joinedWithAudioVideoBefore)
        joinMode = ZelkJoinMode::phone;
    else if (receivedMode == "join_roomsystem" && joinedWithAudioVideoBefore)
        joinMode = ZelkJoinMode::roomSystem;

    ZelkJoinInformation information{
        .meetingTitle = std::nullopt,
        .meetingID = *meetingID,
        .passcode = passcode,
        .name = _services.userSession->fullName()->value(),
        .cluster = std::move(cluster),
        .joinMode = joinMode,
        .source = clientcore::MeetingStartSource::protocolLaunch(),
        .meetingEnterpriseID = payload.attempt<std::int64_t>("enterprise_id"),
    };
    // The join is handed over first and the delay is skipped afterwards, just for a mode the URL
    // named and was granted. A request that fell back to the audio preference keeps the delay.
    _services.zelkMeetingJoinManager->joinMeeting(std::move(information), raiseJoinedOnSuccess());
    if (joinMode != ZelkJoinMode::useAudioPreference)
        _services.zelkMeetingJoinManager->skipJoinDelay();
}

void URLLaunchManager::handleNewMeetingLaunch(const std::string& data, const Params& params)
{
    // Here the check comes before the data is read, so even a malformed meet URL raises the event
    // during a meeting.
    if (meetingAlreadyRunning()) {
        _events.meetingAlreadyRunning.trigger();
        return;
    }
    const std::string source = value(params, "source").value_or("undefined");
    const bool isMenulet = source == kMenuletSource;
    const auto title = value(params, "meeting_title");

    if (data == "personal") {
        // The menulet's personal join has a start source of its own, which is also what the
        // time-zero record shows. For others the two differ: `source=Browser` is recorded as
        // "browser" while the join carries `protocolLaunch`.
        const auto startSource = isMenulet ? MeetingStartSources::menuletPersonalMeeting()
                                           : clientcore::MeetingStartSource::protocolLaunch();
        // Before sign-in, or before the room has loaded, the room's meeting ID is unknown: the room
        // join waits for it (or does nothing when nobody is signed in), and the time-zero record,
        // which needs the ID, is left out.
        if (const auto& roomID = _services.roomManager->meetingID()->value()) {
            _services.analyticsUtil->trackMeetingTimeZero(
                *roomID, isMenulet ? startSource.rawValue() : foundation::Text::lowercased(source));
        } else {
            LOG_INFO("Personal meeting launch before the personal meeting ID is known");
        }
        // No success callback is passed, so joining the personal room does not raise
        // `joinedMeetingFromProtocolLaunch`.
        _services.zelkRoomJoinManager->joinRoom(ZelkJoinMode::useAudioPreference, startSource);
        return;
    }
    if (!data.starts_with("id/"))
        return;

    // The prefix test guarantees a first piece "id" and a second one, which may be empty, as in
    // "id//x". Just the second piece is used, for the meeting ID.
    const auto pieces = splitAtSlashes(data);
    if (pieces.size() < 2 || pieces[1].empty()) {
        LOG_INFO("Invalid simple meeting request");
        return;
    }
    const auto givenMeetingID = basecore::meetingIDDigits(pieces[1]);
    if (!givenMeetingID) {
        // The value comes from the URL: the fact is logged, not the text.
        LOG_WARNING("Meeting launch refused: its meeting ID is not a number");
        return;
    }
    // The out-of-meeting cluster is used just when the query names none. A named cluster that is
    // no URL or is not allowed refuses the launch instead of falling back, so the user does not
    // end up on a different cluster from the one asked for.
    std::optional<basecore::Cluster> cluster;
    if (const auto clusterText = value(params, "cluster")) {
        const auto url = foundation::URL::fromString(*clusterText);
        if (!url || !isAllowedMeetingApi(*url)) {
            // The value comes from the query: the fact is logged, not the text.
            LOG_INFO("Invalid cluster in meeting launch");
            return;
        }
        cluster = basecore::Cluster::withWebURL(*url);
    } else {
        cluster = _services.outOfMeetingClusterProvider->cluster()->value();
    }
    const std::string& meetingID = *givenMeetingID;
    // The passcode is all that follows the ID: a passcode segment may hold "/" (sent escaped, read
    // decoded), which must not cut it short.
    const auto passcodeStart = std::string("id/").size() + pieces[1].size() + 1;
    // For "id/123/ab/c" the start is 3 + 3 + 1 = 7 and the passcode is "ab/c". "id/123" and
    // "id/123/" are no longer than 7 characters, so both give an empty passcode. The offset uses
    // the length of the ID as written in the URL, not that of the checked ID.
    const std::string passcode = data.size() > passcodeStart ? data.substr(passcodeStart) : std::string();
    // Called after the last refusal, so a launch that is turned away leaves no time-zero record.
    auto startSource =
        trackMeetingTimeZeroEvent(meetingID, value(params, "meeting_source"), isMenulet, source);

    ZelkJoinInformation information{
        .meetingTitle = title,
        .meetingID = meetingID,
        .passcode = passcode,
        .name = _services.userSession->fullName()->value(),
        .cluster = std::move(*cluster),
        .joinMode = ZelkJoinMode::useAudioPreference,
        .source = std::move(startSource),
        .meetingEnterpriseID = std::nullopt,
    };
    _services.zelkMeetingJoinManager->joinMeeting(std::move(information), raiseJoinedOnSuccess());
}

// The record and the returned source are chosen together. With source "menulet" and meeting source
// "google", both use `menuletGoogle`. With source "menulet" and an unlisted meeting source,
// "menulet" is recorded and `protocolLaunch` returned. For other sources `meetingSource` is
// ignored.
clientcore::MeetingStartSource
URLLaunchManager::trackMeetingTimeZeroEvent(const std::string& meetingID,
                                            const std::optional<std::string>& meetingSource, bool isMenulet,
                                            const std::string& source)
{
    std::optional<clientcore::MeetingStartSource> menuletSource;
    if (isMenulet && meetingSource) {
        if (*meetingSource == "google")
            menuletSource = MeetingStartSources::menuletGoogle();
        else if (*meetingSource == "outlook")
            menuletSource = MeetingStartSources::menuletOutlook();
        else if (*meetingSource == "corvana")
            menuletSource = MeetingStartSources::menuletCorvana();
        else if (*meetingSource == "recent")
            menuletSource = MeetingStartSources::menuletRecent();
    }
    if (menuletSource) {
        _services.analyticsUtil->trackMeetingTimeZero(meetingID, menuletSource->rawValue());
        return *menuletSource;
    }
    _services.analyticsUtil->trackMeetingTimeZero(meetingID, foundation::Text::lowercased(source));
    return clientcore::MeetingStartSource::protocolLaunch();
}

void URLLaunchManager::handleDashboardAction(const std::string& data, const Params& params)
{
    if (meetingAlreadyRunning()) {
        _events.meetingAlreadyRunning.trigger();
        return;
    }
    if (data == "enterMeetingId") {
        // An absent source compares unequal, so the click is counted just for the menulet; the
        // event below is raised either way.
        if (value(params, "source") == kMenuletSource)
            _services.analytics->track(AppAnalyticsEvent::menuletJoinByMeetingIdClicked);
        _events.focusMeetingId.trigger();
    } else if (data == "signIn") {
        _events.showSignIn.trigger();
    }
}

// There is no running-meeting check here, so a sign-in answer that arrives during a meeting is
// still handed on. Data that matches none of the three names is dropped.
void URLLaunchManager::handleOauthAction(const std::string& data, const Params& params)
{
    if (data == "google")
        _services.googleAuthManager->handleGoogleCallback(params);
    else if (data == "o365")
        _services.o365AuthManager->handleO365Callback(params);
    else if (data == "sso")
        _services.userSessionManager->handleSSOResponseParams(params);
}

void URLLaunchManager::handleGoogleCalendarExtensionDetection(const Params& params)
{
    if (!_services.calendarAuthUIManager) {
        LOG_DEBUG("No calendar screens in this build for the calendar extension check");
        return;
    }
    // Just the exact text "true" counts: "1", "True" and a missing key all read as false. The user
    // agent is passed on as absent when the query has none.
    const bool has = value(params, "browserHasGoogleCalendarExtension") == "true";
    const bool supports = value(params, "browserSupportsGoogleCalendarExtension") == "true";
    _services.calendarAuthUIManager->onGoogleCalendarExtensionInstallationStatus(
        has, supports, value(params, "browserUserAgent"));
}

void URLLaunchManager::handleEndAction()
{
    // Without a current session there is nothing to leave, and the launch has no further effect.
    if (auto session = _services.meetingJoinManager->currentMeetingSession()->value())
        _services.meetingJoinManager->leave(session, std::nullopt);
}

} // namespace app
