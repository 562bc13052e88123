#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class RoomManagerProtocol;
class UserSessionProtocol;
} // namespace basecore

namespace common {
class CustomBrandingMonitorProtocol;
class RecentMeetingManagerProtocol;
class UpcomingMeetingManagerProtocol;
class WorkspaceProtocol;
struct RecentMeeting;
struct UpcomingMeeting;
} // namespace common

namespace kit {
class Image;
class MenuItem;
class StatusItem;
} // namespace kit

namespace menulet {

class ContainerProvider;
class LaunchAppManager;

// The helper's one status item and its menu, top to bottom: "Start Personal Meeting (<ID>)" (signed
// in) or "Sign In..." (signed out); a separator; today's meetings under "Today's Meetings", or "No
// Upcoming Meetings" (signed in only); a separator and "Recent Meetings" with its submenu (signed in);
// a separator, "Join by Meeting ID", a separator, "Open Corvana" and "Open Corvana Preferences…".
//
// Built once; afterwards the items are shown and hidden, and the two meeting sections rebuilt in place,
// as the session, the personal meeting ID, the two meeting lists and the branding change. Every action
// opens a qvxb URL that Corvana handles. Main thread.
class Menulet final : public std::enable_shared_from_this<Menulet> {
public:
    static constexpr int kMeetingInsertionIndex = 3;
    // The room the calendar icon of a meeting entry takes, in characters.
    static constexpr int kCharactersRepresentedByCalendarIcon = 2;

    // Resolves its six services from the provider's container (a missing one stops the program), shows
    // the status item and builds the menu.
    static std::shared_ptr<Menulet> create(const ContainerProvider& provider);
    ~Menulet();

    const std::shared_ptr<kit::StatusItem>& statusItem() const { return _statusItem; }
    // The characters of the personal meeting entry's title: the budget of the meeting titles.
    long maxMenuletItemChar() const { return _maxMenuletItemChar; }

    // Hands a meeting to Corvana through its join URL, tagged with its calendar ("google", "outlook",
    // "o365" or "corvana"; "recent" for a recent meeting).
    void join(const common::UpcomingMeeting& meeting);
    void join(const common::RecentMeeting& meeting);
    static std::string meetingSource(const common::UpcomingMeeting& meeting);

    // The fixed actions' URLs.
    static constexpr const char* kJoinMyMeetingURL = "qvxb://meet/personal?source=menulet";
    static constexpr const char* kSignInURL = "qvxb://dashboard/signIn?source=menulet";
    static constexpr const char* kJoinByMeetingIDURL = "qvxb://dashboard/enterMeetingId?source=menulet";
    static constexpr const char* kOpenCorvanaURL = "qvxb://open?source=menulet";
    static constexpr const char* kOpenSettingsURL = "qvxb://preferences?source=menulet";

    // The title of a today's entry ("<title> (<time>)") and of a recent entry, cut to the budget.
    static std::string meetingItemTitle(const common::UpcomingMeeting& meeting, long maxChars);
    static std::string recentMeetingItemTitle(const common::RecentMeeting& meeting, long maxChars);

    Menulet(std::shared_ptr<LaunchAppManager> launchAppManager,
            std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager,
            std::shared_ptr<common::RecentMeetingManagerProtocol> recentMeetingManager,
            std::shared_ptr<basecore::UserSessionProtocol> userSession,
            std::shared_ptr<basecore::RoomManagerProtocol> roomManager,
            std::shared_ptr<common::CustomBrandingMonitorProtocol> customBrandingMonitor,
            std::shared_ptr<common::WorkspaceProtocol> workspace);

private:
    void build();
    std::shared_ptr<kit::MenuItem> actionItem(const std::string& title, const char* url);
    std::shared_ptr<kit::MenuItem> showWhenSignedIn(std::shared_ptr<kit::MenuItem> item, bool show);
    void updateMenulet(int meetingInsertionIndex);
    void updateCustomBranding();
    void updateUpcomingMeetingMenuItems(int meetingInsertionIndex);
    void updateRecentMeetingMenuItems();
    std::string personalMeetingTitle() const;
    void open(const char* url);

    std::shared_ptr<LaunchAppManager> _launchAppManager;
    std::shared_ptr<common::UpcomingMeetingManagerProtocol> _upcomingMeetingManager;
    std::shared_ptr<common::RecentMeetingManagerProtocol> _recentMeetingManager;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<basecore::RoomManagerProtocol> _roomManager;
    std::shared_ptr<common::CustomBrandingMonitorProtocol> _customBrandingMonitor;
    std::shared_ptr<common::WorkspaceProtocol> _workspace;
    std::shared_ptr<kit::StatusItem> _statusItem;
    std::vector<std::shared_ptr<kit::MenuItem>> _meetingMenuItems;
    std::vector<std::shared_ptr<kit::MenuItem>> _recentMeetingMenuItems;
    long _maxMenuletItemChar = 0;
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace menulet
