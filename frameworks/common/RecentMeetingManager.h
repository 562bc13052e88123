#pragma once

#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/RecentMeeting.h"

#include "frameworks/basecore/Cluster.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class UserSessionProtocol;
}

namespace common {

class PersistedRecentMeetingManagerProtocol;

// The meetings the user joined, most recent last, kept between runs and in step between the programs.
class RecentMeetingManagerProtocol {
public:
    virtual ~RecentMeetingManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<std::vector<RecentMeeting>>> recentMeetings() const = 0;
    // Records a joined meeting now. A meeting already in the list (same ID, ignoring spaces and dashes,
    // and same cluster) moves to the end with the new details.
    virtual void addRecentMeeting(const std::string& meetingID, const std::string& passcode,
                                  const std::optional<basecore::Cluster>& cluster,
                                  const std::string& title) = 0;
    virtual void resetMeetings() = 0;
};

class RecentMeetingManager final : public RecentMeetingManagerProtocol,
                                   public std::enable_shared_from_this<RecentMeetingManager> {
public:
    // The list keeps this many; older ones drop off the front.
    static constexpr std::size_t kMaximumCount = 50;

    static std::shared_ptr<RecentMeetingManager>
    create(std::shared_ptr<PersistedRecentMeetingManagerProtocol> persistence,
           std::shared_ptr<basecore::UserSessionProtocol> userSession,
           std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager);

    std::shared_ptr<const talvo::Property<std::vector<RecentMeeting>>> recentMeetings() const override
    {
        return _recentMeetings;
    }
    void addRecentMeeting(const std::string& meetingID, const std::string& passcode,
                          const std::optional<basecore::Cluster>& cluster, const std::string& title) override;
    void resetMeetings() override;

    RecentMeetingManager(std::shared_ptr<PersistedRecentMeetingManagerProtocol> persistence,
                         std::shared_ptr<basecore::UserSessionProtocol> userSession,
                         std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager);

private:
    void store(std::vector<RecentMeeting> meetings);

    std::shared_ptr<PersistedRecentMeetingManagerProtocol> _persistence;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<InterAppCommunicationManagerProtocol> _interApp;
    std::shared_ptr<talvo::StoredProperty<std::vector<RecentMeeting>>> _recentMeetings;
    InterAppObservation _observation;
};

} // namespace common
