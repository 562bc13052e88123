#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class Resolver;
}
namespace clientcore {
class ChatMessage;
class Participant;
class PrivateChatManagerProtocol;
class RosterManagerProtocol;
} // namespace clientcore

namespace app {

class ChatUIManagerProtocol;
class DirectMessageListViewModel;

class DirectMessageParticipantEvents final {
public:
    basecore::Event scrolled;
};

// One row of the direct-message list: a participant's name, a one-line preview of the last private
// message (or the notice that the participant has left), and the unread badge.
class DirectMessageParticipantEntry final
    : public std::enable_shared_from_this<DirectMessageParticipantEntry> {
public:
    static std::shared_ptr<DirectMessageParticipantEntry>
    create(std::shared_ptr<clientcore::Participant> participant,
           const std::shared_ptr<DirectMessageListViewModel>& parentModel);

    const std::shared_ptr<clientcore::Participant>& participant() const { return _participant; }
    std::shared_ptr<const talvo::Property<std::string>> name() const { return _name; }
    std::shared_ptr<const talvo::Property<std::string>> previewMessage() const { return _previewMessage; }
    std::shared_ptr<const talvo::Property<bool>> participantLeftMeeting() const
    {
        return _participantLeftMeeting;
    }
    std::shared_ptr<const talvo::Property<std::string>> unreadMessageCount() const
    {
        return _unreadMessageCount;
    }
    std::shared_ptr<const talvo::Property<bool>> badgeContainerVisible() const
    {
        return _badgeContainerVisible;
    }
    const DirectMessageParticipantEvents& events() const { return _events; }

    // Opens the conversation with the row's participant, while the list model exists.
    void select();

    DirectMessageParticipantEntry(std::shared_ptr<clientcore::Participant> participant,
                                  const std::shared_ptr<DirectMessageListViewModel>& parentModel);

private:
    std::weak_ptr<DirectMessageListViewModel> _parentModel;
    std::shared_ptr<clientcore::Participant> _participant;
    std::shared_ptr<const talvo::Property<std::string>> _name;
    std::shared_ptr<const talvo::Property<bool>> _participantLeftMeeting;
    std::shared_ptr<const talvo::Property<std::string>> _previewMessage;
    std::shared_ptr<const talvo::Property<std::string>> _unreadMessageCount;
    std::shared_ptr<const talvo::Property<bool>> _badgeContainerVisible;
    DirectMessageParticipantEvents _events;
    talvo::Lifetime _lifetime;
};

using DirectMessageParticipantEntries = std::vector<std::shared_ptr<DirectMessageParticipantEntry>>;

class DirectMessageListViewModelEvents final {
public:
    basecore::Event scrolled;
};

// The direct-message list: everyone open to private chat but the local participant, together with
// everyone the user has a conversation with (people who left included), ordered by their last private
// message (latest first; people without one after, by name), filtered by the search text.
class DirectMessageListViewModel final : public std::enable_shared_from_this<DirectMessageListViewModel> {
public:
    // Resolves the private chat manager, the roster manager and the chat tab's manager (all required).
    static std::shared_ptr<DirectMessageListViewModel> create(basecore::Resolver& container);

    // Every listed participant's row, in list order; rebuilt whenever a name or a conversation of a
    // listed participant changes.
    std::shared_ptr<const talvo::Property<DirectMessageParticipantEntries>> entries() const
    {
        return _entries;
    }
    // The rows that pass the search, in list order: what the table shows.
    std::shared_ptr<const talvo::Property<DirectMessageParticipantEntries>> arrangedEntries() const
    {
        return _arrangedEntries;
    }
    std::shared_ptr<const talvo::Property<bool>> searchVisible() const { return _searchVisible; }
    std::shared_ptr<const talvo::Property<bool>> tableViewVisible() const { return _searchVisible; }
    std::shared_ptr<const talvo::Property<bool>> noParticipantsVisible() const
    {
        return _noParticipantsVisible;
    }
    std::shared_ptr<const talvo::Property<std::string>> noParticipantsText() const
    {
        return _noParticipantsText;
    }
    // Whether the search field's clear button shows (its "close" icon).
    std::shared_ptr<const talvo::Property<bool>> searchIconVisible() const { return _searchIconVisible; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> searchString() const
    {
        return _searchString;
    }
    const DirectMessageListViewModelEvents& events() const { return _events; }

    // Stores the text without spaces and tabs at its ends (line breaks stay).
    void setSearchString(const std::string& text);
    void currentlyScrolling() { _events.scrolled.trigger(); }

    // Whether a display name passes the search text: the text, ignoring case and taken literally,
    // begins the name or a part of it that follows white space. An empty search passes everything.
    static bool matchesSearch(const std::string& name, const std::optional<std::string>& search);
    // "Comes before" in list order.
    bool comesBefore(const std::shared_ptr<clientcore::Participant>& a,
                     const std::shared_ptr<clientcore::Participant>& b) const;

    const std::shared_ptr<clientcore::PrivateChatManagerProtocol>& privateChatManager() const
    {
        return _privateChatManager;
    }
    const std::shared_ptr<clientcore::RosterManagerProtocol>& rosterManager() const { return _rosterManager; }
    const std::shared_ptr<ChatUIManagerProtocol>& chatUIManager() const { return _chatUIManager; }

    DirectMessageListViewModel(std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChatManager,
                               std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
                               std::shared_ptr<ChatUIManagerProtocol> chatUIManager);

private:
    void start();
    void watchListed();
    void rebuildEntries();

    std::shared_ptr<clientcore::PrivateChatManagerProtocol> _privateChatManager;
    std::shared_ptr<clientcore::RosterManagerProtocol> _rosterManager;
    std::shared_ptr<ChatUIManagerProtocol> _chatUIManager;
    std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<clientcore::Participant>>>> _listed;
    std::shared_ptr<talvo::StoredProperty<DirectMessageParticipantEntries>> _entries;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _searchString =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::shared_ptr<const talvo::Property<DirectMessageParticipantEntries>> _arrangedEntries;
    std::shared_ptr<const talvo::Property<bool>> _searchVisible;
    std::shared_ptr<const talvo::Property<bool>> _noParticipantsVisible;
    std::shared_ptr<const talvo::Property<std::string>> _noParticipantsText;
    std::shared_ptr<const talvo::Property<bool>> _searchIconVisible;
    DirectMessageListViewModelEvents _events;
    // Ends the watches of the previous listed set.
    talvo::Lifetime _watchLifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
