#pragma once

#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/RecentMeeting.h"

#include "frameworks/basecore/Cluster.h"
#include "frameworks/talvo/Lifetime.h"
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
// A meeting's passcode is kept apart from the list, in the user's keychain, while the meeting is in the
// list and the user stays signed in (or never signed in); it is read when the meeting is joined again.
class RecentMeetingManagerProtocol {
public:
    virtual ~RecentMeetingManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<std::vector<RecentMeeting>>> recentMeetings() const = 0;
    // Records a joined meeting now. A meeting already in the list (same ID, ignoring spaces and dashes,
    // and same cluster) moves to the end with the new details; an empty passcode forgets the one kept.
    virtual void addRecentMeeting(const std::string& meetingID, const std::string& passcode,
                                  const std::optional<basecore::Cluster>& cluster,
                                  const std::string& title) = 0;
    // The passcode to join a recent meeting with; none when it had none, when it is no longer kept or
    // when the keychain does not answer (the join then asks for it, as a new join does).
    virtual std::optional<std::string> passcode(const RecentMeeting& meeting) const = 0;
    // Empties the list and forgets its passcodes.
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
    std::optional<std::string> passcode(const RecentMeeting& meeting) const override;
    void resetMeetings() override;

    RecentMeetingManager(std::shared_ptr<PersistedRecentMeetingManagerProtocol> persistence,
                         std::shared_ptr<basecore::UserSessionProtocol> userSession,
                         std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager);

private:
    void store(std::vector<RecentMeeting> meetings);
    // Forgets the passcodes of these meetings, unless one of the list still has the same ID.
    void forgetPasscodes(const std::vector<RecentMeeting>& gone, const std::vector<RecentMeeting>& kept);

    std::shared_ptr<PersistedRecentMeetingManagerProtocol> _persistence;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<InterAppCommunicationManagerProtocol> _interApp;
    std::shared_ptr<talvo::StoredProperty<std::vector<RecentMeeting>>> _recentMeetings;
    InterAppObservation _observation;
    talvo::Lifetime _lifetime;
};

} // namespace common
