#include "frameworks/common/PersistedRecentMeetingManager.h"

#include "frameworks/common/PersistenceManager.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace common {

PersistedRecentMeetingManager::PersistedRecentMeetingManager(
    std::shared_ptr<PersistenceManagerProtocol> persistence)
    : _persistence(std::move(persistence))
{
    foundation::precondition(_persistence != nullptr,
                             "PersistedRecentMeetingManager: a persistence is required");
}

std::vector<RecentMeeting> PersistedRecentMeetingManager::loadRecentMeetings()
{
    std::vector<RecentMeeting> meetings;
    auto document = _persistence->load(kDocumentName);
    if (!document)
        return meetings;
    const auto* list =
        document->is_object() && document->contains("meetings") ? &(*document)["meetings"] : nullptr;
    if (!list || !list->is_array()) {
        LOG_ERROR("The saved recent meetings have no list of meetings; they are ignored");
        return meetings;
    }
    for (const auto& entry : *list) {
        if (auto meeting = RecentMeeting::fromJson(entry))
            meetings.push_back(std::move(*meeting));
        else
            LOG_WARNING("A saved recent meeting does not read; it is dropped");
    }
    return meetings;
}

void PersistedRecentMeetingManager::saveRecentMeetings(const std::vector<RecentMeeting>& meetings)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& meeting : meetings)
        list.push_back(meeting.toJson());
    _persistence->save(kDocumentName, {{"version", 1}, {"meetings", list}});
}

} // namespace common
