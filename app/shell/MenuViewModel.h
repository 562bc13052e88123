#pragma once

#include "app/services/UpdateManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"

#include <memory>
#include <string>

namespace basecore {
class Resolver;
class UserSessionProtocol;
} // namespace basecore
namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace common {
class WorkspaceProtocol;
}

namespace app {

class UserSessionManagerProtocol;

// The model behind the application menu's items: whether sign-out and check-for-updates are enabled,
// the check-for-updates title, and what the items do. There is no meeting while the meeting core's
// state is idle.
//   signOutEnabled: a user is signed in and there is no meeting.
//   checkForUpdatesEnabled: no meeting, and no update in progress or the one in progress is ready.
//   checkForUpdatesText: "Check for updates..." with no update in progress; in progress,
//     "Checking for updates..." while searching, "Restart to install update" when ready, else
//     "Downloading update...".
// Without an update manager (none registered) the item stays disabled with its first title; without a
// user-session manager signing out does nothing but log. Main thread.
class MenuViewModel final {
public:
    static constexpr const char* kSupportSite = "https://support.corvana.example";
    static constexpr const char* kSupportCenterPath = "/knowledge/corvana-app-overview";
    static constexpr const char* kContactPath = "/contact";

    // Resolves its services from the app-scope container reached through the application delegate.
    static std::shared_ptr<MenuViewModel> create();
    // Resolves its services from `resolver`: the session, the join manager and the workspace must be
    // registered.
    explicit MenuViewModel(basecore::Resolver& resolver);
    MenuViewModel(std::shared_ptr<basecore::UserSessionProtocol> userSession,
                  std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                  std::shared_ptr<UserSessionManagerProtocol> userSessionManager,
                  std::shared_ptr<UpdateManagerProtocol> updateManager,
                  std::shared_ptr<common::WorkspaceProtocol> workspace);

    std::shared_ptr<const talvo::Property<bool>> signOutEnabled() const { return _signOutEnabled; }
    std::shared_ptr<const talvo::Property<bool>> checkForUpdatesEnabled() const
    {
        return _checkForUpdatesEnabled;
    }
    std::shared_ptr<const talvo::Property<std::string>> checkForUpdatesText() const
    {
        return _checkForUpdatesText;
    }

    void signOut();
    void handleUpdates();
    void openSupportCenter();
    void openContactPage();

    // The title for an update in progress (or not) with that status.
    static std::string checkForUpdatesTitle(bool inProgress, UpdateStatuses status);

private:
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<UserSessionManagerProtocol> _userSessionManager;
    std::shared_ptr<UpdateManagerProtocol> _updateManager;
    std::shared_ptr<common::WorkspaceProtocol> _workspace;
    std::shared_ptr<const talvo::Property<bool>> _signOutEnabled;
    std::shared_ptr<const talvo::Property<bool>> _checkForUpdatesEnabled;
    std::shared_ptr<const talvo::Property<std::string>> _checkForUpdatesText;
};

} // namespace app
