/*
 * Keeps the list of recent meetings in a JSON document and their passcodes in the keychain, joined
 * only by the digits of the meeting ID. Loading the list also moves passcodes still found in the
 * document into the keychain and then rewrites the document. All keychain work goes through one
 * serial queue: saves and removals are queued and return at once, while reads and the move wait
 * for their turn and so see what was asked before them.
 */
#include "frameworks/common/PersistedRecentMeetingManager.h"

#include "frameworks/common/PersistenceManager.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace common {

basecore::KeychainItem PersistedRecentMeetingManager::passcodeItem(const std::string& meetingID)
{
    // Only the digits count, so "123 456-789" and "123456789" lead to the same item,
    // "recentMeetingPasscode.123456789".
    const auto digits = meetingIDDigits(meetingID);
    return {"com.corvananet.zelk", "recentMeetingPasscode." + digits,
            "Corvana recent meeting passcode (" + digits + ")"};
}

PersistedRecentMeetingManager::PersistedRecentMeetingManager(
    std::shared_ptr<PersistenceManagerProtocol> persistence,
    std::shared_ptr<basecore::KeychainManager> keychain)
    : _persistence(std::move(persistence))
    , _keychain(std::move(keychain))
    , _keychainQueue(std::make_unique<foundation::DispatchQueue>("com.corvananet.zelk.recent-passcodes"))
{
    foundation::precondition(_persistence != nullptr && _keychain != nullptr,
                             "PersistedRecentMeetingManager: a persistence and a keychain are required");
}

PersistedRecentMeetingManager::~PersistedRecentMeetingManager()
{
    // Queued jobs use `this` and its keychain, so they must finish before the members are
    // destroyed.
    waitForKeychain();
}

void PersistedRecentMeetingManager::waitForKeychain() const
{
    // The queue is serial, so an empty job that has run proves that the jobs queued before it are
    // done.
    _keychainQueue->sync([] {});
}

std::vector<RecentMeeting> PersistedRecentMeetingManager::loadRecentMeetings()
{
    std::vector<RecentMeeting> meetings;
    auto document = _persistence->load(kDocumentName);
    if (!document)
        return meetings;
    // This points into the document rather than copying the list, so passcodes erased through it
    // are also gone from the document that is saved below. Other fields are written back as they
    // were read.
    auto* list = document->is_object() && document->contains("meetings") ? &(*document)["meetings"] : nullptr;
    if (!list || !list->is_array()) {
        LOG_ERROR("The saved recent meetings have no list of meetings; they are ignored");
        return meetings;
    }
    // Written atomically: a list that could not be rewritten keeps its passcodes and is tried again.
    if (movePasscodesOutOf(*list) && _persistence->save(kDocumentName, *document))
        LOG_INFO("The saved recent meetings hold no passcodes any more");
    for (const auto& entry : *list) {
        if (auto meeting = RecentMeeting::fromJson(entry))
            meetings.push_back(std::move(*meeting));
        else
            LOG_WARNING("A saved recent meeting does not read; it is dropped");
    }
    return meetings;
}

// True means that the list was changed and needs saving, not that the keychain took the passcodes:
// one it refuses is erased from the list all the same.
bool PersistedRecentMeetingManager::movePasscodesOutOf(nlohmann::json& list)
{
    // What an entry held in the clear, by meeting ID. An entry that does not read is dropped from the
    // list when loaded, so its passcode is dropped too rather than kept for nothing.
    std::vector<std::pair<std::string, std::string>> found;
    bool any = false;
    for (auto& entry : list) {
        if (!entry.is_object() || !entry.contains("passcode"))
            continue;
        any = true;
        // This refers into the entry, so the text has to be copied into `found` before the erase
        // below ends it.
        const auto& passcode = entry["passcode"];
        if (auto meeting = RecentMeeting::fromJson(entry);
            meeting && !meetingIDDigits(meeting->meetingID).empty() && passcode.is_string() &&
            !passcode.get_ref<const std::string&>().empty())
            found.emplace_back(meeting->meetingID, passcode.get<std::string>());
        entry.erase("passcode");
    }
    if (!any)
        return false;

    std::size_t moved = 0;
    // Waiting here is needed, as the job uses the locals `found` and `moved` by reference. It also
    // puts these passcodes behind any save or removal queued earlier.
    _keychainQueue->sync([&] {
        for (const auto& [meetingID, passcode] : found) {
            if (auto error = _keychain->savePassword(passcodeItem(meetingID), passcode))
                keychainFailed(*error);
            else
                ++moved;
        }
    });
    // Dropped counts only passcodes the keychain refused. With three entries, one of them holding
    // an empty passcode and one refused, `found` has 2 and this logs 1 moved, 1 dropped.
    LOG_INFO("The saved recent meetings held passcodes: {} moved into the keychain, {} dropped", moved,
             found.size() - moved);
    return true;
}

void PersistedRecentMeetingManager::saveRecentMeetings(const std::vector<RecentMeeting>& meetings)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& meeting : meetings)
        list.push_back(meeting.toJson());
    _persistence->save(kDocumentName, {{"version", 1}, {"meetings", list}});
}

std::optional<std::string> PersistedRecentMeetingManager::loadPasscode(const std::string& meetingID)
{
    // Without this check, IDs with no digits would all share the one item whose name ends in
    // nothing.
    if (meetingIDDigits(meetingID).empty())
        return std::nullopt;
    std::optional<std::string> passcode;
    _keychainQueue->sync([&] {
        // There are three outcomes: a failed read, which is reported, no item, and a text. The
        // first two and an empty text leave the result without a passcode.
        auto read = _keychain->readPassword(passcodeItem(meetingID));
        if (!read)
            keychainFailed(read.error());
        else if (read.value() && !read.value()->empty())
            passcode = *read.value();
    });
    return passcode;
}

void PersistedRecentMeetingManager::savePasscode(const std::string& meetingID, const std::string& passcode)
{
    if (passcode.empty()) {
        removePasscode(meetingID);
        return;
    }
    if (meetingIDDigits(meetingID).empty())
        return;
    // The job may run after the caller's strings are gone, so it owns copies of the item and the
    // passcode. `this` stays valid because the destructor waits for the queue.
    _keychainQueue->async([this, item = passcodeItem(meetingID), passcode] {
        if (auto error = _keychain->savePassword(item, passcode))
            keychainFailed(*error);
    });
}

void PersistedRecentMeetingManager::removePasscode(const std::string& meetingID)
{
    if (meetingIDDigits(meetingID).empty())
        return;
    _keychainQueue->async([this, item = passcodeItem(meetingID)] {
        if (auto error = _keychain->deletePassword(item))
            keychainFailed(*error);
    });
}

void PersistedRecentMeetingManager::keychainFailed(const foundation::ErrorValue& error) const
{
    // The exchange sets the flag and returns its old value in one step, so even failures on two
    // threads at once give a single log line.
    if (_toldKeychainFailed.exchange(true))
        return;
    LOG_WARNING("The keychain does not answer ({}): no passcode of a recent meeting is kept, and joining "
                "one asks for its passcode",
                error.description());
}

} // namespace common
