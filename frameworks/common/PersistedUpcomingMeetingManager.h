#pragma once

#include "frameworks/common/UpcomingMeeting.h"

#include <memory>
#include <vector>

namespace common {

class PersistenceManagerProtocol;

// The upcoming meetings as last loaded (the document "upcoming-meetings"), so that a start shows them
// before the first refresh ends, and the other program reads them. Their passcodes are not saved: the
// next refresh brings them back. A list an earlier version saved with passcodes is rewritten without
// them when it is loaded; that load still gives them.
class PersistedUpcomingMeetingManagerProtocol {
public:
    virtual ~PersistedUpcomingMeetingManagerProtocol() = default;
    virtual std::vector<UpcomingMeeting> loadUpcomingMeetings() = 0;
    virtual void saveUpcomingMeetings(const std::vector<UpcomingMeeting>& meetings) = 0;
};

class PersistedUpcomingMeetingManager final : public PersistedUpcomingMeetingManagerProtocol {
public:
    static constexpr const char* kDocumentName = "upcoming-meetings";

    explicit PersistedUpcomingMeetingManager(std::shared_ptr<PersistenceManagerProtocol> persistence);

    std::vector<UpcomingMeeting> loadUpcomingMeetings() override;
    void saveUpcomingMeetings(const std::vector<UpcomingMeeting>& meetings) override;

private:
    std::shared_ptr<PersistenceManagerProtocol> _persistence;
};

} // namespace common
