/*
 * Keeps a message list and an unread count for each participant, plus a total over all of them.
 * Sent and received messages both append to the same list and make the participant a conversation
 * partner; only received ones raise the counts and fire the event. Conversations are never
 * removed, so they outlast the participant's stay in the roster.
 */
#include "frameworks/clientcore/PrivateChatManager.h"

#include "platform/foundation/Time.h"

#include <algorithm>

namespace clientcore {

PrivateChatManager::PrivateChatManager(
    std::shared_ptr<const talvo::Property<ParticipantList>> roster, std::string selfGUID,
    std::string selfName, bool available,
    std::function<void(const std::string&, const std::string&)> sendRequest)
    : _roster(std::move(roster))
    , _selfGUID(std::move(selfGUID))
    , _selfName(std::move(selfName))
    , _available(std::make_shared<talvo::StoredProperty<bool>>(available))
    , _sendRequest(std::move(sendRequest))
{
}

// Const because the getters create conversations too; the map is mutable for that. The stored
// shared_ptr keeps the raw key's address from being reused by another participant. References
// returned stay valid, as std::map does not move its entries on insertion.
PrivateChatManager::Conversation&
PrivateChatManager::conversationWith(const std::shared_ptr<Participant>& participant) const
{
    auto found = _conversations.find(participant.get());
    if (found != _conversations.end())
        return found->second.second;
    Conversation conversation{std::make_shared<talvo::StoredProperty<ChatMessages>>(ChatMessages{}),
                              std::make_shared<talvo::StoredProperty<int>>(0)};
    return _conversations.emplace(participant.get(), std::make_pair(participant, std::move(conversation)))
        .first->second.second;
}

void PrivateChatManager::addPartner(const std::shared_ptr<Participant>& participant)
{
    auto partners = _partners->value();
    if (std::find(partners.begin(), partners.end(), participant) != partners.end())
        return;
    partners.push_back(participant);
    _partners->setValue(std::move(partners));
}

std::shared_ptr<const talvo::Property<ChatMessages>>
PrivateChatManager::conversation(const std::shared_ptr<Participant>& participant) const
{
    if (!participant)
        return nullptr;
    return conversationWith(participant).messages;
}

std::shared_ptr<const talvo::Property<int>>
PrivateChatManager::unreadCount(const std::shared_ptr<Participant>& participant) const
{
    if (!participant)
        return nullptr;
    return conversationWith(participant).unread;
}

void PrivateChatManager::send(const std::string& text, const std::shared_ptr<Participant>& participant)
{
    if (text.empty() || !participant || !_available->value())
        return;
    auto& conversation = conversationWith(participant);
    auto list = conversation.messages->value();
    list.push_back(
        std::make_shared<const ChatMessage>(_selfGUID, _selfName, true, text, foundation::wallClockNow()));
    // The message is listed locally before the request goes out and does not depend on any reply.
    conversation.messages->setValue(std::move(list));
    addPartner(participant);
    if (_sendRequest)
        _sendRequest(participant->guid(), text);
}

// Looks up without creating, so clearing an unopened conversation, or a null participant, adds no
// entry.
void PrivateChatManager::clearUnread(const std::shared_ptr<Participant>& participant)
{
    auto found = _conversations.find(participant.get());
    if (found == _conversations.end())
        return;
    found->second.second.unread->setValue(0);
    recountUnread();
}

void PrivateChatManager::received(const std::shared_ptr<Participant>& from,
                                  std::shared_ptr<const ChatMessage> message)
{
    if (!from || !message || !_available->value())
        return;
    auto& conversation = conversationWith(from);
    auto list = conversation.messages->value();
    list.push_back(message);
    conversation.messages->setValue(std::move(list));
    addPartner(from);
    // Message, partner and counts are all in place before the event fires, so a listener reads a
    // consistent state.
    conversation.unread->setValue(conversation.unread->value() + 1);
    recountUnread();
    _events.newChatMessageRecieved.trigger(PrivateChatNotification{from, message});
}

// Sums anew instead of adjusting: counts of 2 and 1 give 3, and clearing the first gives 1.
void PrivateChatManager::recountUnread()
{
    int total = 0;
    for (const auto& [key, entry] : _conversations)
        total += entry.second.unread->value();
    _unreadTotal->setValue(total);
}

} // namespace clientcore
