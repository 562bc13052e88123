#pragma once

#include "frameworks/common/RecentMeeting.h"

#include <memory>
#include <vector>

namespace common {

class PersistenceManagerProtocol;

// The recent meetings as saved between runs (the document "recent-meetings"), shared by both programs.
class PersistedRecentMeetingManagerProtocol {
public:
    virtual ~PersistedRecentMeetingManagerProtocol() = default;
    // The saved list, oldest first; entries that do not read are dropped (logged), the rest kept.
    virtual std::vector<RecentMeeting> loadRecentMeetings() = 0;
    virtual void saveRecentMeetings(const std::vector<RecentMeeting>& meetings) = 0;
};

class PersistedRecentMeetingManager final : public PersistedRecentMeetingManagerProtocol {
public:
    static constexpr const char* kDocumentName = "recent-meetings";

    explicit PersistedRecentMeetingManager(std::shared_ptr<PersistenceManagerProtocol> persistence);

    std::vector<RecentMeeting> loadRecentMeetings() override;
    void saveRecentMeetings(const std::vector<RecentMeeting>& meetings) override;

private:
    std::shared_ptr<PersistenceManagerProtocol> _persistence;
};

} // namespace common
