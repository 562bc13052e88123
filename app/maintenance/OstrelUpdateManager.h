#pragma once

#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/ZelkUserToken.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace api {
class UserAuthenticationServiceProtocol;
}
namespace basecore {
class Analytics;
class UserDefaultsProtocol;
class UserSessionProtocol;
} // namespace basecore
namespace common {
class FileManagerProtocol;
}

namespace app {

class AnalyticsUtilProtocol;
class ZelkMeetingJoinManagerProtocol;

// Declares nothing: the container registers the migration under it.
class OstrelUpdateManagerProtocol {
public:
    virtual ~OstrelUpdateManagerProtocol() = default;
};

// The first start after the installer replaced the previous-generation application: the state file it
// left behind says who was signed in and which meeting it was in. When the defaults flag
// "launchedAfterUpdateFromOstrel" is set, `create` clears it, reads the file once, deletes it (also
// when it is unreadable: it may hold tokens), puts the session back and rejoins the meeting.
//
// Both clusters must be https and one of the service's own. The session's tokens are adopted only
// once the service has confirmed that the access token is the file's user's; the rejoin waits for
// that answer, so that it happens as the restored user. Tokens are never logged. Main thread only.
class OstrelUpdateManager final : public OstrelUpdateManagerProtocol,
                                  public std::enable_shared_from_this<OstrelUpdateManager> {
public:
    struct Services {
        std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults; // used inside `create` only
        std::shared_ptr<common::FileManagerProtocol> fileManager;
        std::shared_ptr<basecore::UserSessionProtocol> userSession;
        std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager;
        std::shared_ptr<AnalyticsUtilProtocol> analyticsUtil;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<api::UserAuthenticationServiceProtocol> userAuthenticationService;
    };

    // The previous generation's update-state file:
    // $XDG_DATA_HOME/velmora/desktop/ostrel_zelk_update_state.json.
    static std::filesystem::path defaultUpdateStateFile();

    // Runs the migration (when the flag is set) before it returns.
    static std::shared_ptr<OstrelUpdateManager> create(Services services,
                                                       std::filesystem::path updateStateFile);
    static std::shared_ptr<OstrelUpdateManager> create(Services services);

    // Whether a session check is still awaited (and with it the rejoin, if any).
    bool waitingForSessionCheck() const { return _waitingForSessionCheck; }

private:
    struct SessionInfo {
        std::int64_t userID = 0;
        basecore::UserToken token;
        basecore::Cluster cluster;
    };
    struct MeetingInfo {
        std::map<std::string, std::string> values;
        basecore::Cluster cluster;
    };

    explicit OstrelUpdateManager(Services services);
    void migrate(const std::shared_ptr<basecore::UserDefaultsProtocol>& defaults,
                 const std::filesystem::path& file);

    std::optional<std::map<std::string, std::string>> loadJSON(const std::filesystem::path& file) const;
    static std::optional<SessionInfo> loadUserSessionInfo(const std::map<std::string, std::string>& json);
    static std::optional<MeetingInfo> loadMeetingInfo(const std::map<std::string, std::string>& json);
    void deleteFile(const std::filesystem::path& file) const;
    void checkAndRestoreSession(SessionInfo session, std::optional<MeetingInfo> meeting);
    void restoreSession(const SessionInfo& session);
    void joinMeeting(const MeetingInfo& meeting);

    Services _services;
    bool _waitingForSessionCheck = false;
};

} // namespace app
