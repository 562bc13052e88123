/*
 * Stores the upcoming meetings as one JSON document and reads them back in list order. A load may
 * also write: when entries still hold passcodes, these are erased and the document is saved again.
 * An entry that does not read is left out of the result but stays in the document.
 */
#include "frameworks/common/PersistedUpcomingMeetingManager.h"

#include "frameworks/common/PersistenceManager.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace common {

PersistedUpcomingMeetingManager::PersistedUpcomingMeetingManager(
    std::shared_ptr<PersistenceManagerProtocol> persistence)
    : _persistence(std::move(persistence))
{
    foundation::precondition(_persistence != nullptr,
                             "PersistedUpcomingMeetingManager: a persistence is required");
}

std::vector<UpcomingMeeting> PersistedUpcomingMeetingManager::loadUpcomingMeetings()
{
    std::vector<UpcomingMeeting> meetings;
    auto document = _persistence->load(kDocumentName);
    if (!document)
        return meetings;
    // Indexing a mutable JSON object adds a missing key, and indexing a text or number throws, so
    // both cases are ruled out before the list is looked up.
    if (!document->is_object() || !document->contains("meetings") || !(*document)["meetings"].is_array()) {
        LOG_ERROR("The saved upcoming meetings have no list of meetings; they are ignored");
        return meetings;
    }
    bool heldPasscodes = false;
    for (auto& entry : (*document)["meetings"]) {
        if (auto meeting = UpcomingMeeting::fromJson(entry))
            meetings.push_back(std::move(*meeting));
        else
            LOG_WARNING("A saved upcoming meeting does not read; it is dropped");
        // Erasing comes after the entry was read, so this load still returns its passcode. Erasing
        // by key throws on anything but an object, hence the check first; the count it returns, 0
        // or 1, tells whether the document changed.
        if (entry.is_object() && entry.erase("passcode") > 0)
            heldPasscodes = true;
    }
    if (heldPasscodes && _persistence->save(kDocumentName, *document))
        LOG_INFO("The saved upcoming meetings held passcodes; they are saved without them now");
    return meetings;
}

void PersistedUpcomingMeetingManager::saveUpcomingMeetings(const std::vector<UpcomingMeeting>& meetings)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& meeting : meetings)
        list.push_back(meeting.toJson());
    _persistence->save(kDocumentName, {{"version", 1}, {"meetings", list}});
}

} // namespace common
