#pragma once

#include "frameworks/common/RecentMeeting.h"

#include "frameworks/basecore/KeychainManager.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class DispatchQueue;
}

namespace common {

class PersistenceManagerProtocol;

// The recent meetings as saved between runs, shared by both programs: the list in the document
// "recent-meetings", and each meeting's passcode apart from it, as an item of the user's keychain.
class PersistedRecentMeetingManagerProtocol {
public:
    virtual ~PersistedRecentMeetingManagerProtocol() = default;
    // The saved list, oldest first; entries that do not read are dropped (logged), the rest kept.
    virtual std::vector<RecentMeeting> loadRecentMeetings() = 0;
    virtual void saveRecentMeetings(const std::vector<RecentMeeting>& meetings) = 0;

    // The kept passcode of a meeting ID (spaces and dashes do not count); none when there is none or
    // the keychain does not answer.
    virtual std::optional<std::string> loadPasscode(const std::string& meetingID) = 0;
    // Keeps the passcode of a meeting ID, replacing any earlier one; an empty one removes it.
    virtual void savePasscode(const std::string& meetingID, const std::string& passcode) = 0;
    virtual void removePasscode(const std::string& meetingID) = 0;
};

// The list is a JSON file of the persistence; the passcodes are keychain items of the service
// "com.corvananet.zelk", one per meeting ID (`passcodeItem`). A list an earlier version saved with the
// passcodes in it is rewritten without them when it is first loaded, its passcodes moved into the
// keychain (or dropped when the keychain does not answer) and nothing else of it changed.
//
// The keychain answers over D-Bus and may be slow while the keyring is busy, so passcodes are saved and
// removed on a serial queue of the manager's own, in the order asked; a load waits for what was asked
// before it, and the manager waits for all of it when it goes. Without a keychain that answers no
// passcode is kept: the first failure is logged, the later ones are not. Main thread only.
class PersistedRecentMeetingManager final : public PersistedRecentMeetingManagerProtocol {
public:
    static constexpr const char* kDocumentName = "recent-meetings";

    static basecore::KeychainItem passcodeItem(const std::string& meetingID);

    PersistedRecentMeetingManager(std::shared_ptr<PersistenceManagerProtocol> persistence,
                                  std::shared_ptr<basecore::KeychainManager> keychain);
    ~PersistedRecentMeetingManager() override;
    PersistedRecentMeetingManager(const PersistedRecentMeetingManager&) = delete;
    PersistedRecentMeetingManager& operator=(const PersistedRecentMeetingManager&) = delete;

    std::vector<RecentMeeting> loadRecentMeetings() override;
    void saveRecentMeetings(const std::vector<RecentMeeting>& meetings) override;

    std::optional<std::string> loadPasscode(const std::string& meetingID) override;
    void savePasscode(const std::string& meetingID, const std::string& passcode) override;
    void removePasscode(const std::string& meetingID) override;

    // Waits until every passcode saved or removed so far has reached the keychain (or failed).
    void waitForKeychain() const;

private:
    // Takes the passcodes out of a saved list, into the keychain; true when there were any.
    bool movePasscodesOutOf(nlohmann::json& list);
    // Logs the keychain's first failure; the later ones would say the same.
    void keychainFailed(const foundation::ErrorValue& error) const;

    std::shared_ptr<PersistenceManagerProtocol> _persistence;
    std::shared_ptr<basecore::KeychainManager> _keychain;
    std::unique_ptr<foundation::DispatchQueue> _keychainQueue;
    mutable std::atomic<bool> _toldKeychainFailed{false};
};

} // namespace common
