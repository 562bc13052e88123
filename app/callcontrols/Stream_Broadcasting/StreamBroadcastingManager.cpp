/*
 * Tracks which destination the meeting's live stream goes to, and starts or stops that stream.
 * Data flows one way: the live state's current stream feeds a derived destination, and a change
 * there is compared with the last reported value and raised as a started or stopped event.
 * Starting only opens a page in the browser and remembers the destination. Stopping asks the
 * gateway for a token, then uses it to end the stream. The session is held weakly, so each entry
 * point locks it and gives up when it is gone.
 */
#include "app/callcontrols/Stream_Broadcasting/StreamBroadcastingManager.h"

#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/QACError.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/api/SocialMediaGatewayService.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

// Error callbacks may come without an error, so the log text needs a fallback.
std::string describe(const std::optional<api::QACError>& error)
{
    return error ? error->description() : std::string("unknown error");
}

// Letters, digits, hyphens and dots pass; "media.example.com" is accepted, while
// "media.example.com:8443", "a/b" and the empty string are refused. The character is taken as
// unsigned because std::isalnum is undefined for negative values.
bool isPlainHostName(const std::string& host)
{
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.';
    });
}

std::string lowercased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The text must be longer than the suffix, so equality does not count as a match; that also keeps
// the subtraction from wrapping below zero.
bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// The wiring lives here and not in the constructor because the callbacks need a weak pointer to
// the manager, which exists only once a shared pointer owns it. Objects built by calling the
// constructor directly have null property members.
std::shared_ptr<StreamBroadcastingManager> StreamBroadcastingManager::create(
    std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
    std::shared_ptr<common::WorkspaceProtocol> workspace,
    std::shared_ptr<clientcore::LiveMeetingStateManagerProtocol> liveMeetingStateManager,
    std::shared_ptr<api::SocialMediaGatewayServiceProtocol> socialMediaGatewayService,
    std::optional<std::string> startPageHostSetting)
{
    auto manager = std::make_shared<StreamBroadcastingManager>(
        std::move(meetingSession), std::move(workspace), std::move(liveMeetingStateManager),
        std::move(socialMediaGatewayService), std::move(startPageHostSetting));
    std::weak_ptr<StreamBroadcastingManager> weak = manager;
    auto parent = manager->_liveMeetingStateManager->currentSocialMediaStream();
    // A local value stands for 3 ms only, before the meeting's live state wins again.
    manager->_liveBroadcastStream =
        std::make_shared<talvo::TentativeProperty<std::optional<clientcore::SocialMediaStream>>>(parent, 3);
    // The derived value depends on the live state's stream alone. A change of the meeting's
    // features or of the remembered destination does not recompute it; both are read at the next
    // change of the stream. The manager owns this property, so a strong capture of the manager
    // here would form a cycle.
    manager->_broadcastDestination = talvo::DerivedProperty<std::optional<BroadcastDestination>>::create(
        talvo::Dependencies{parent}, [weak, parent]() -> std::optional<BroadcastDestination> {
            auto self = weak.lock();
            if (!self)
                return std::nullopt;
            return self->destinationFor(parent->value());
        });
    // Tied to the manager's own lifetime member, so the subscription does not outlast it.
    manager->_broadcastDestination->onChange(manager->_lifetime, [weak] {
        if (auto self = weak.lock())
            self->destinationChanged();
    });
    return manager;
}

StreamBroadcastingManager::StreamBroadcastingManager(
    std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
    std::shared_ptr<common::WorkspaceProtocol> workspace,
    std::shared_ptr<clientcore::LiveMeetingStateManagerProtocol> liveMeetingStateManager,
    std::shared_ptr<api::SocialMediaGatewayServiceProtocol> socialMediaGatewayService,
    std::optional<std::string> startPageHostSetting)
    : _meetingSession(std::move(meetingSession))
    , _workspace(std::move(workspace))
    , _liveMeetingStateManager(std::move(liveMeetingStateManager))
    , _socialMediaGatewayService(std::move(socialMediaGatewayService))
    , _startPageHostSetting(std::move(startPageHostSetting))
{
    // A function-local static registers the class once, however many managers are built. The names
    // are plain strings, so renaming a member means changing its string here as well.
    static const bool reflected = foundation::reflectClass(
        "StreamBroadcastingManager",
        foundation::StoredProperties<StreamBroadcastingManager>()
            .add("startPageHostSetting", &StreamBroadcastingManager::_startPageHostSetting)
            .add("broadcastDestination", &StreamBroadcastingManager::_broadcastDestination)
            .add("liveBroadcastStream", &StreamBroadcastingManager::_liveBroadcastStream)
            .add("mostRecentStartedDestination", &StreamBroadcastingManager::_mostRecentStartedDestination)
            .add("broadcastDestinationPreviousValue",
                 &StreamBroadcastingManager::_broadcastDestinationPreviousValue));
    (void)reflected;
}

// Maps a live stream to a destination, or to none when there is no stream, the consumer is
// unfamiliar or the session is gone. None from any of these causes looks the same to
// destinationChanged, which reports a stop if a destination was known before.
std::optional<BroadcastDestination>
StreamBroadcastingManager::destinationFor(const std::optional<clientcore::SocialMediaStream>& stream)
{
    if (!stream)
        return std::nullopt;
    if (stream->consumer != kFacebookConsumer) {
        LOG_WARNING(
            "Unknown broadcast stream destination {} from Live Meeting smStreams[x].consumer API response",
            stream->consumer);
        return std::nullopt;
    }
    // One consumer name serves both destinations: the meeting's features tell them apart when only one
    // is on; otherwise the last start from here, else Facebook Live.
    auto session = _meetingSession.lock();
    if (!session)
        return std::nullopt;
    const auto& features = session->features();
    // Unequal flags mean exactly one feature is on, and that one decides: with only
    // workplaceStreaming on, the answer is workplace even if the last start from here was
    // facebookLive. Equal flags, both on or both off, fall through to the remembered start.
    if (features.facebookStreaming != features.workplaceStreaming)
        return features.facebookStreaming ? BroadcastDestination::facebookLive
                                          : BroadcastDestination::workplace;
    return _mostRecentStartedDestination.value_or(BroadcastDestination::facebookLive);
}

// Turns changes of the derived value into events by comparing with the last value handled. None to
// facebookLive raises started, facebookLive to none raises stopped with facebookLive, and a direct
// switch from facebookLive to workplace raises only started with workplace.
void StreamBroadcastingManager::destinationChanged()
{
    const auto current = _broadcastDestination->value();
    const auto previous = _broadcastDestinationPreviousValue;
    if (current == previous)
        return;
    auto session = _meetingSession.lock();
    // A session that has gone away counts as not being a moderator, so the event is still raised.
    const bool isModerator = session && session->selfIsModerator();
    if (!current) {
        if (previous)
            _events.broadcastStopped.trigger({*previous, isModerator});
    } else {
        _events.broadcastStarted.trigger({*current, isModerator});
    }
    // Stored after the events, because the stopped event has to carry the destination that has
    // just ended.
    _broadcastDestinationPreviousValue = current;
}

// Needs a live session, the moderator role and a known gateway address. It does not look at
// whether a stream is running; stopBroadcasting checks that separately.
bool StreamBroadcastingManager::isAllowedToStopBroadcast() const
{
    auto session = _meetingSession.lock();
    return session && session->selfIsModerator() && session->socialMediaGatewayBaseURL().has_value();
}

// Starting needs everything stopping needs plus the destination's own feature flag, so a moderator
// can still stop a stream after the feature is turned off.
bool StreamBroadcastingManager::isAllowedToBroadcast(BroadcastDestination destination) const
{
    auto session = _meetingSession.lock();
    if (!session)
        return false;
    const auto& features = session->features();
    const bool enabled = destination == BroadcastDestination::facebookLive ? features.facebookStreaming
                                                                           : features.workplaceStreaming;
    return enabled && isAllowedToStopBroadcast();
}

// Picks the host from the setting or, when that is absent or empty, from the session's download
// host. Either way the result is lowercase and passes isPlainHostName, so startPageURL can join it
// into an address. Each refusal after the session check logs its reason.
std::optional<std::string> StreamBroadcastingManager::startPageHost() const
{
    auto session = _meetingSession.lock();
    if (!session)
        return std::nullopt;
    const auto own = session->softwareDownloadHost();
    if (!_startPageHostSetting || _startPageHostSetting->empty()) {
        if (!own || !isPlainHostName(*own)) {
            LOG_WARNING("Live stream: the service has no software-download host; the broadcast start page is "
                        "not opened");
            return std::nullopt;
        }
        return lowercased(*own);
    }
    // The setting names a host, or an HTTPS address of one (nothing else).
    std::string host = *_startPageHostSetting;
    // Without "://" the text is taken as a bare host and goes straight to the host checks, so
    // "example.com/x" is refused there by its slash.
    if (host.find("://") != std::string::npos) {
        auto url = foundation::URL::fromString(host);
        if (!url || lowercased(url->scheme().value_or("")) != "https") {
            LOG_WARNING(
                "Live stream: the start page's host setting is not an HTTPS address; the broadcast start "
                "page is not opened");
            return std::nullopt;
        }
        const auto& path = url->percentEncodedPath();
        if (url->query() || !(path.empty() || path == "/")) {
            LOG_WARNING("Live stream: the start page's host setting names more than a host; the broadcast "
                        "start page is not opened");
            return std::nullopt;
        }
        host = url->host().value_or("");
    }
    host = lowercased(host);
    if (!isPlainHostName(host)) {
        LOG_WARNING(
            "Live stream: the start page's host setting is not a host name; the broadcast start page is "
            "not opened");
        return std::nullopt;
    }
    // Only the service's own hosts: its download host or a host of its web domain.
    bool ours = own && host == lowercased(*own);
    if (auto cluster = session->cluster()) {
        if (auto web = cluster->webURL().host())
            ours = ours || host == lowercased(*web) || endsWith(host, "." + lowercased(*web));
    }
    if (!ours) {
        LOG_WARNING("Live stream: the start page's host setting names a host that is not the service's; the "
                    "broadcast start page is not opened");
        return std::nullopt;
    }
    return host;
}

// Gathers everything the page needs before building the address, so a missing piece yields none
// and never a page with blank parameters for the token or owner.
std::optional<foundation::URL> StreamBroadcastingManager::startPageURL(BroadcastDestination destination) const
{
    auto session = _meetingSession.lock();
    if (!session)
        return std::nullopt;
    const auto cluster = session->cluster();
    // An unrecognised cluster stops here because the env parameter below has to be chosen from the
    // cluster's type.
    const auto known = cluster ? cluster->knownType() : std::nullopt;
    if (!known) {
        LOG_WARNING("Unknown SMG environment for Brask cluster {}, the broadcast start page is not opened",
                    cluster ? cluster->description() : std::string("(none)"));
        return std::nullopt;
    }
    const auto host = startPageHost();
    if (!host)
        return std::nullopt;
    const auto token = session->meetingToken().token;
    if (!token || token->empty()) {
        LOG_WARNING("Live stream: the meeting has no meeting token; the broadcast start page is not opened");
        return std::nullopt;
    }
    const auto scheduled = session->scheduledMeeting();
    if (!scheduled || !scheduled->owner || !scheduled->owner->id) {
        LOG_WARNING("Live stream: the meeting's owner is not known; the broadcast start page is not opened");
        return std::nullopt;
    }
    auto page = foundation::URL::fromString("https://" + *host + kStartPagePath);
    if (!page) {
        LOG_ERROR("Live stream: the broadcast start page's address cannot be made; it is not opened");
        return std::nullopt;
    }
    // Only the production type maps to "live"; every other known type maps to "stage". For a
    // workplace stream on a production cluster the query carries env=live and fbw=true. The
    // meeting token travels in this address, so the address must stay out of the logs.
    return api::appendingQueryParams(
        *page, {{"env", *known == basecore::KnownClusterType::production ? "live" : "stage"},
                {"mid", session->meetingID()},
                {"mat", *token},
                {"uid", std::to_string(*scheduled->owner->id)},
                {"fbw", destination == BroadcastDestination::workplace ? "true" : "false"}});
}

void StreamBroadcastingManager::startBroadcasting(BroadcastDestination destination)
{
    auto page = startPageURL(destination);
    if (!page)
        return;
    LOG_INFO("Starting broadcast stream by opening the start page in the browser");
    _workspace->open(*page);
    // Remembered only once the page has been handed to the workspace. destinationFor falls back on
    // it when the features cannot tell the destinations apart.
    _mostRecentStartedDestination = destination;
}

// Runs two gateway requests in sequence, token first and then stop, and returns without waiting
// for either. A failure of either request is only logged.
void StreamBroadcastingManager::stopBroadcasting()
{
    if (!isAllowedToStopBroadcast()) {
        LOG_WARNING("Not allowed to stop broadcasting live stream, ignoring.");
        return;
    }
    const auto stream = _liveBroadcastStream->value();
    if (!stream) {
        LOG_INFO("No stream is currently being broadcast while attempting to stop broadcasting, skipping.");
        return;
    }
    // The identifier is copied out for the callback, which may run after the local stream value
    // has been cleared.
    const std::string streamID = stream->id;
    LOG_INFO("Stopping broadcast stream...");
    auto session = _meetingSession.lock();
    if (!session)
        return;
    auto meetingToken = session->meetingToken();
    const std::string meetingID = session->meetingID();
    // The token request takes its meeting from the token itself, so the session's current meeting
    // ID is written into this local copy.
    meetingToken.meetingID = meetingID;
    std::weak_ptr<StreamBroadcastingManager> weak = weak_from_this();
    // The callbacks hold the manager weakly. If it is destroyed before the token arrives, the stop
    // request is not sent.
    _socialMediaGatewayService->getGatewayToken(
        meetingToken,
        [weak, meetingID, streamID](std::string gatewayToken) {
            auto self = weak.lock();
            if (!self)
                return;
            self->_socialMediaGatewayService->stopStream(
                meetingID, streamID, gatewayToken, [] { LOG_INFO("Successfully stopped broadcast stream."); },
                [](std::optional<api::QACError> error) {
                    LOG_ERROR("Failed to stop broadcast stream: {}", describe(error));
                });
        },
        [](std::optional<api::QACError> error) {
            LOG_ERROR("Failed to get SMG token while stopping broadcast stream: {}", describe(error));
        });
    // Forgotten so that a later stream, possibly started elsewhere, is not attributed to this
    // one's destination.
    _mostRecentStartedDestination.reset();
    // Clears only the local view of the stream, so a repeated call during that time finds nothing
    // to stop. The derived destination follows the live state directly, so the stopped event waits
    // until the live state drops the stream.
    _liveBroadcastStream->setValue(std::nullopt);
}

} // namespace app
