#include "app/maintenance/OstrelUpdateManager.h"

#include "app/join/MeetingStartSources.h"
#include "app/join/ZelkJoinInformation.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/services/AnalyticsUtil.h"
#include "app/session/LaunchURL.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/TemporaryClusterProvider.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StandardPaths.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

// The most the previous generation's update-state file may weigh.
constexpr std::uintmax_t kMaximumUpdateStateBytes = 64 * 1024;

constexpr std::string_view kLaunchedAfterUpdateFromOstrel =
    common::CommonUserDefaultsKeys::LaunchedAfterUpdateFromOstrel;

// A value of the file as it may go into a log line: no line breaks or other control characters.
std::string printable(std::string_view text)
{
    std::string shown;
    for (const char c : text)
        shown.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    return shown;
}

std::optional<std::string> value(const std::map<std::string, std::string>& json, const char* key)
{
    const auto found = json.find(key);
    if (found == json.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::int64_t> decimalInteger(const std::string& text)
{
    std::int64_t number = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

// A cluster the file may name: an https URL of one of the service's own hosts.
std::optional<basecore::Cluster> clusterOf(const std::string& text)
{
    const auto url = foundation::URL::fromString(text);
    if (!url || url->scheme() != std::optional<std::string>("https") || !isAllowedMeetingApi(*url))
        return std::nullopt;
    return basecore::Cluster::withWebURL(*url);
}

} // namespace

std::filesystem::path OstrelUpdateManager::defaultUpdateStateFile()
{
    return foundation::StandardPaths::dataHome() / "velmora" / "desktop" / "ostrel_zelk_update_state.json";
}

std::shared_ptr<OstrelUpdateManager> OstrelUpdateManager::create(Services services)
{
    static const auto file = defaultUpdateStateFile();
    return create(std::move(services), file);
}

std::shared_ptr<OstrelUpdateManager> OstrelUpdateManager::create(Services services,
                                                                 std::filesystem::path updateStateFile)
{
    auto defaults = std::move(services.userDefaults);
    std::shared_ptr<OstrelUpdateManager> manager(new OstrelUpdateManager(std::move(services)));
    manager->migrate(defaults, updateStateFile);
    return manager;
}

OstrelUpdateManager::OstrelUpdateManager(Services services)
    : _services(std::move(services))
{
    static const bool reflected = foundation::reflectClass(
        "OstrelUpdateManager", foundation::StoredProperties<OstrelUpdateManager>().add(
                                   "waitingForSessionCheck", &OstrelUpdateManager::_waitingForSessionCheck));
    (void)reflected;
}

void OstrelUpdateManager::migrate(const std::shared_ptr<basecore::UserDefaultsProtocol>& defaults,
                                  const std::filesystem::path& file)
{
    if (!defaults->boolForKey(kLaunchedAfterUpdateFromOstrel))
        return;
    LOG_INFO("Launched after update from Ostrel");
    // Cleared before the file is looked at: one attempt per upgrade, whatever the file holds.
    defaults->set(foundation::PropertyValue(false), kLaunchedAfterUpdateFromOstrel);

    const auto json = loadJSON(file);
    // The file goes whatever it held: an unreadable one may still carry the previous session's tokens.
    deleteFile(file);
    if (!json) {
        LOG_INFO("Could not load Ostrel update json");
        return;
    }
    auto session = loadUserSessionInfo(*json);
    auto meeting = loadMeetingInfo(*json);
    if (session) {
        checkAndRestoreSession(std::move(*session), std::move(meeting));
        return;
    }
    if (meeting)
        joinMeeting(*meeting);
}

std::optional<std::map<std::string, std::string>>
OstrelUpdateManager::loadJSON(const std::filesystem::path& file) const
{
    // The state file holds a few short values: one of another kind or beyond a small size is not read,
    // so a large or special file cannot hold up the first window.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!error && std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status) ||
            std::filesystem::file_size(file, error) > kMaximumUpdateStateBytes || error) {
            LOG_WARNING("The Ostrel update json is not a plain file of at most {} bytes; it is not read",
                        kMaximumUpdateStateBytes);
            return std::nullopt;
        }
    }
    const auto json = _services.fileManager->jsonContents(file);
    if (!json || !json->is_object())
        return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, item] : json->items()) {
        if (!item.is_string())
            return std::nullopt;
        values[key] = item.get<std::string>();
    }
    return values;
}

std::optional<OstrelUpdateManager::SessionInfo>
OstrelUpdateManager::loadUserSessionInfo(const std::map<std::string, std::string>& json)
{
    const auto userID = value(json, "userId");
    const auto userToken = value(json, "userToken");
    const auto refreshToken = value(json, "refreshToken");
    const auto userCluster = value(json, "userCluster");
    if (!userID || !userToken || !refreshToken || !userCluster) {
        LOG_INFO("User session info not found in Ostrel update json");
        return std::nullopt;
    }
    const auto id = decimalInteger(*userID);
    if (!id) {
        LOG_WARNING("Invalid userId: {}", printable(*userID));
        return std::nullopt;
    }
    auto cluster = clusterOf(*userCluster);
    if (!cluster) {
        LOG_WARNING("Invalid userCluster: {}", printable(*userCluster));
        return std::nullopt;
    }
    return SessionInfo{*id, basecore::UserToken{*userToken, *refreshToken}, std::move(*cluster)};
}

std::optional<OstrelUpdateManager::MeetingInfo>
OstrelUpdateManager::loadMeetingInfo(const std::map<std::string, std::string>& json)
{
    const auto meetingID = value(json, "meetingId");
    const auto meetingApi = value(json, "meetingApi");
    if (!meetingID || !meetingApi) {
        LOG_INFO("Meeting info not found in Ostrel update json");
        return std::nullopt;
    }
    auto cluster = clusterOf(*meetingApi);
    if (!cluster) {
        LOG_WARNING("Invalid meetingApi: {}", printable(*meetingApi));
        return std::nullopt;
    }
    return MeetingInfo{json, std::move(*cluster)};
}

void OstrelUpdateManager::deleteFile(const std::filesystem::path& file) const
{
    if (_services.fileManager->fileExists(file))
        (void)_services.fileManager->removeItem(file);
}

void OstrelUpdateManager::checkAndRestoreSession(SessionInfo session, std::optional<MeetingInfo> meeting)
{
    _waitingForSessionCheck = true;
    const auto accessToken = session.token.token.value_or(std::string());
    auto provider = std::make_shared<basecore::TemporaryClusterProvider>(session.cluster.serviceURL());
    std::weak_ptr<OstrelUpdateManager> weakSelf = weak_from_this();
    auto finish = [weakSelf, meeting](bool) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        self->_waitingForSessionCheck = false;
        if (meeting)
            self->joinMeeting(*meeting);
    };
    _services.userAuthenticationService->getUserIDForAccessToken(
        accessToken, provider,
        [weakSelf, session, finish](std::int64_t userID) {
            if (auto self = weakSelf.lock()) {
                if (userID == session.userID) {
                    self->restoreSession(session);
                } else {
                    LOG_WARNING("The Ostrel session's token belongs to another user; the session is not "
                                "restored");
                }
            }
            finish(true);
        },
        [finish](std::optional<api::QACError>) {
            LOG_WARNING("The service refused the Ostrel session's token; the session is not restored");
            finish(false);
        });
}

void OstrelUpdateManager::restoreSession(const SessionInfo& session)
{
    auto& userSession = *_services.userSession;
    userSession.setUserID(session.userID);
    userSession.setUserToken(std::make_shared<basecore::ZelkUserToken>(session.token));
    userSession.setCluster(session.cluster);
    LOG_INFO("Updated user session from Ostrel update json");
}

void OstrelUpdateManager::joinMeeting(const MeetingInfo& meeting)
{
    const auto& values = meeting.values;
    const auto meetingID = *value(values, "meetingId");
    // Registered before the time-zero record, which makes a connection ID only when none is registered.
    if (const auto connectionID = value(values, "mixpanelConnectionId"))
        _services.analytics->registerSuperProperties(
            {basecore::AnalyticsProperty("connection_id", *connectionID)});
    _services.analyticsUtil->trackMeetingTimeZero(meetingID, MeetingStartSources::ostrelUpgrade().rawValue());

    const auto joinMode = value(values, "join_mode") == std::optional<std::string>("join_presentation")
                              ? ZelkJoinMode::screenShareOnly
                              : ZelkJoinMode::useAudioPreference;
    ZelkJoinInformation information{
        std::nullopt,    meetingID, value(values, "meetingPasscode"),     std::nullopt,
        meeting.cluster, joinMode,  MeetingStartSources::ostrelUpgrade(), std::nullopt};
    _services.zelkMeetingJoinManager->joinMeeting(std::move(information), [] {});
}

} // namespace app
