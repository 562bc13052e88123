/*
 * Turns the private chat and roster managers' data into the rows of the direct-message list
 * through a chain of derived properties. The open participants and the conversation partners merge
 * into one listed set; each change of that set renews the watches on its members and rebuilds
 * sorted row entries. The search text then filters those entries, and the visibility flags and the
 * empty-list text follow from the entries and the search. Rows take their name, preview and badge
 * from live properties of their own. A list model must come from create(), because the watching
 * starts there and not in the constructor.
 */
#include "app/chat/DirectMessages/DirectMessageListViewModel.h"

#include "app/chat/ChatText.h"
#include "app/services/InMeetingUIServices.h"
#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/sidepanel/Roster/RosterPanelViewModel.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/RegularExpression.h"

#include <algorithm>

namespace app {

using clientcore::Participant;
using clientcore::ParticipantList;

namespace {

// Gives null both when the manager has no conversation for the participant and when the
// conversation is empty, so the sorting treats the two cases alike. The newest message is taken to
// be the last element.
std::shared_ptr<const clientcore::ChatMessage>
lastMessage(const clientcore::PrivateChatManagerProtocol& manager,
            const std::shared_ptr<Participant>& participant)
{
    auto conversation = manager.conversation(participant);
    if (!conversation || conversation->value().empty())
        return nullptr;
    return conversation->value().back();
}

} // namespace

// --- DirectMessageParticipantEntry ------------------------------------------------------------------

std::shared_ptr<DirectMessageParticipantEntry>
DirectMessageParticipantEntry::create(std::shared_ptr<Participant> participant,
                                      const std::shared_ptr<DirectMessageListViewModel>& parentModel)
{
    // The subscription is made here and not in the constructor, because a weak pointer to the
    // entry exists only once a shared pointer owns it. The callback must stay weak: a strong one
    // would keep the entry, and with it the lifetime that ends the subscription, alive after a
    // rebuild has dropped the row.
    auto entry = std::make_shared<DirectMessageParticipantEntry>(std::move(participant), parentModel);
    std::weak_ptr<DirectMessageParticipantEntry> weakEntry = entry;
    parentModel->events().scrolled.subscribe(entry->_lifetime, [weakEntry] {
        if (auto strong = weakEntry.lock())
            strong->_events.scrolled.trigger();
    });
    return entry;
}

DirectMessageParticipantEntry::DirectMessageParticipantEntry(
    std::shared_ptr<Participant> participant, const std::shared_ptr<DirectMessageListViewModel>& parentModel)
    : _parentModel(parentModel)
    , _participant(std::move(participant))
{
    // From here on use _participant; the parameter has been moved from and is empty. A missing
    // name gives the default name, while a name that is present but empty stays empty.
    _name = talvo::derive(_participant->name(), [](const std::optional<std::string>& name) {
        return name.value_or(RosterPanelEntry::defaultName());
    });
    // Someone has left when the roster's list no longer holds the same object; the pointers are
    // compared, not names. The lambda keeps its own copy of the pointer, so it does not depend on
    // this entry being alive.
    _participantLeftMeeting =
        talvo::derive(parentModel->rosterManager()->participants(),
                      [participant = _participant](const ParticipantList& present) {
                          return std::find(present.begin(), present.end(), participant) == present.end();
                      });
    const auto& privateChat = parentModel->privateChatManager();
    // The notice takes precedence over any messages: with three messages and left true, the row
    // shows the notice. With no messages and left false the preview is an empty string, which the
    // cell answers by collapsing the preview line.
    _previewMessage = talvo::derive(
        privateChat->conversation(_participant), _participantLeftMeeting,
        [](const clientcore::ChatMessages& messages, bool left) {
            if (left)
                return foundation::localized("User has left the meeting",
                                             "A notification that this user no longer is in the meeting.");
            return messages.empty() ? std::string() : joinLines(messages.back()->messageText);
        });
    // The badge text and its visibility come from the same count and so cannot disagree about the
    // source: 0 hides the badge, 3 shows it.
    auto unread = privateChat->unreadCount(_participant);
    _unreadMessageCount = talvo::derive(unread, &unreadBadgeText);
    _badgeContainerVisible = talvo::derive(unread, [](int count) { return count != 0; });
}

void DirectMessageParticipantEntry::select()
{
    // The row refers to its list weakly because the list's entries own the rows; a strong pointer
    // would form a cycle and neither side would be freed.
    if (auto parent = _parentModel.lock())
        parent->chatUIManager()->switchToDM(_participant);
}

// --- DirectMessageListViewModel ---------------------------------------------------------------------

std::shared_ptr<DirectMessageListViewModel> DirectMessageListViewModel::create(basecore::Resolver& container)
{
    auto model = std::make_shared<DirectMessageListViewModel>(
        container.resolveRequired<clientcore::PrivateChatManagerProtocol>(),
        container.resolveRequired<clientcore::RosterManagerProtocol>(),
        container.resolveRequired<ChatUIManagerProtocol>());
    // This has to follow make_shared: start() calls weak_from_this(), which yields an empty
    // pointer while the constructor is still running, and the update callback would then do
    // nothing.
    model->start();
    return model;
}

// The order of the assignments matters, as each derived property takes earlier ones as its
// sources: _listed needs forChat, _arrangedEntries needs _entries, and _noParticipantsVisible
// needs _arrangedEntries. _searchString is ready beforehand through its initializer in the class.
DirectMessageListViewModel::DirectMessageListViewModel(
    std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChatManager,
    std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
    std::shared_ptr<ChatUIManagerProtocol> chatUIManager)
    : _privateChatManager(std::move(privateChatManager))
    , _rosterManager(std::move(rosterManager))
    , _chatUIManager(std::move(chatUIManager))
{
    // The local participant is read at each recalculation, not followed.
    auto forChat = talvo::derive(_privateChatManager->participants(),
                                 [roster = _rosterManager](const ParticipantList& participants) {
                                     // When there is no local participant yet, nobody is left out.
                                     const auto self = roster->selfParticipant()->value();
                                     ParticipantList result;
                                     for (const auto& participant : participants)
                                         if (!self || participant != self)
                                             result.push_back(participant);
                                     return result;
                                 });
    // Open participants come first, then the partners not already present: {A, B} and {B, C} give
    // {A, B, C}. The search runs over the growing result, so a partner given twice is added once.
    // This order is provisional, since rebuildEntries() sorts a copy.
    _listed = talvo::derive(forChat, _privateChatManager->conversationPartners(),
                            [](const ParticipantList& open, const ParticipantList& partners) {
                                ParticipantList result = open;
                                for (const auto& partner : partners)
                                    if (std::find(result.begin(), result.end(), partner) == result.end())
                                        result.push_back(partner);
                                return result;
                            });
    // Entries are compared by identity, so every rebuild is a change.
    _entries = std::make_shared<talvo::StoredProperty<DirectMessageParticipantEntries>>(
        DirectMessageParticipantEntries{}, talvo::Equality<DirectMessageParticipantEntries>());
    // The filter reads each name but follows just the entries and the search text. A changed name
    // still reaches it, because watchListed() answers with a rebuild that replaces _entries.
    _arrangedEntries = talvo::DerivedProperty<DirectMessageParticipantEntries>::createWithEquality(
        {}, _entries, _searchString,
        [](const DirectMessageParticipantEntries& entries, const std::optional<std::string>& search) {
            DirectMessageParticipantEntries result;
            for (const auto& entry : entries)
                if (matchesSearch(entry->name()->value(), search))
                    result.push_back(entry);
            return result;
        });
    // This looks at the unfiltered entries, so a search without matches does not hide the field
    // the user is typing in. With five entries and no match, both this flag and
    // _noParticipantsVisible are true.
    _searchVisible = talvo::derive(
        _entries, [](const DirectMessageParticipantEntries& entries) { return !entries.empty(); });
    _noParticipantsVisible = talvo::derive(
        _arrangedEntries, [](const DirectMessageParticipantEntries& entries) { return entries.empty(); });
    // The wording depends on the search alone. A search of blanks is stored as an empty string by
    // setSearchString() and so gives the second text.
    _noParticipantsText = talvo::derive(_searchString, [](const std::optional<std::string>& search) {
        return search && !search->empty()
                   ? foundation::localized("No matches found", "Search returned no matches")
                   : foundation::localized("No one available", "No participants available for chat");
    });
    _searchIconVisible = talvo::derive(
        _searchString, [](const std::optional<std::string>& search) { return search && !search->empty(); });
}

void DirectMessageListViewModel::start()
{
    // The updater belongs to this model, so a strong capture would make the model keep itself
    // alive.
    std::weak_ptr<DirectMessageListViewModel> weakSelf = weak_from_this();
    _updater.keepUpToDate({_listed}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->watchListed();
    });
}

void DirectMessageListViewModel::watchListed()
{
    // Without a fresh lifetime the old watches would pile up: someone who stayed listed through
    // three changes of the set would cause three rebuilds for one new message.
    _watchLifetime = talvo::Lifetime();
    std::weak_ptr<DirectMessageListViewModel> weakSelf = weak_from_this();
    auto rebuild = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->rebuildEntries();
    };
    // Names and conversations are watched because comesBefore() orders by both, and the search
    // reads the names.
    for (const auto& participant : _listed->value()) {
        participant->name()->onChange(_watchLifetime, rebuild);
        if (auto conversation = _privateChatManager->conversation(participant))
            conversation->onChange(_watchLifetime, rebuild);
    }
    // The set itself has just changed, so the rows are built now and not at the next change of a
    // watched value.
    rebuildEntries();
}

void DirectMessageListViewModel::rebuildEntries()
{
    // A copy, because the sort works in place and the pointers are moved out of it below.
    auto participants = _listed->value();
    std::sort(participants.begin(), participants.end(),
              [this](const std::shared_ptr<Participant>& a, const std::shared_ptr<Participant>& b) {
                  return comesBefore(a, b);
              });
    DirectMessageParticipantEntries entries;
    entries.reserve(participants.size());
    auto self = shared_from_this();
    for (auto& participant : participants)
        entries.push_back(DirectMessageParticipantEntry::create(std::move(participant), self));
    // The finished list is stored in one step, so followers of _entries do not see a partly filled
    // one. Every row is a new object, even for a participant who was listed before.
    _entries->setValue(std::move(entries));
}

// Serves std::sort and so must stay a strict ordering: two equal timestamps give false both ways,
// which leaves their order open. With last messages at 200 for A and 100 for B and none for C, the
// order is A, B, C.
bool DirectMessageListViewModel::comesBefore(const std::shared_ptr<Participant>& a,
                                             const std::shared_ptr<Participant>& b) const
{
    const auto lastA = lastMessage(*_privateChatManager, a);
    const auto lastB = lastMessage(*_privateChatManager, b);
    if (lastA && lastB)
        return lastA->timestamp > lastB->timestamp;
    // Exactly one of the two has a message when this is true, and that one goes first.
    if (lastA || lastB)
        return static_cast<bool>(lastA);
    return RosterPanelViewModel::sortByName(*a, *b);
}

void DirectMessageListViewModel::setSearchString(const std::string& text)
{
    _searchString->setValue(trimSpacesAndTabs(text));
}

bool DirectMessageListViewModel::matchesSearch(const std::string& name,
                                               const std::optional<std::string>& search)
{
    if (!search || search->empty())
        return true;
    // The whole name has to match, so the pattern spells out what may surround the search text.
    // For "Ann Marie Lee" and "mar", the prefix takes "Ann ", the text matches "Mar" and the rest
    // takes "ie Lee"; "arie" fails, since it neither begins the name nor follows white space.
    // Escaping makes a typed "." or "(" stand for itself.
    const auto expression = foundation::RegularExpression::create(
        "(?i)(?:\\A|(?:.*\\s+))" + foundation::RegularExpression::escapedPattern(*search) + ".*");
    // If no expression could be created, the name does not pass.
    return expression && expression->matchesWholeText(name);
}

} // namespace app
