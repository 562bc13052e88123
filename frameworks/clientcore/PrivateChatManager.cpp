#include "frameworks/clientcore/PrivateChatManager.h"

#include "platform/foundation/Time.h"

#include <algorithm>

namespace clientcore {

PrivateChatManager::PrivateChatManager(std::shared_ptr<const talvo::Property<ParticipantList>> roster,
                                       std::string selfGUID, std::string selfName, bool available)
    : _roster(std::move(roster))
    , _selfGUID(std::move(selfGUID))
    , _selfName(std::move(selfName))
    , _available(std::make_shared<talvo::StoredProperty<bool>>(available))
{
}

PrivateChatManager::Conversation&
PrivateChatManager::conversationWith(const std::shared_ptr<Participant>& participant)
{
    auto found = _conversations.find(participant.get());
    if (found != _conversations.end())
        return found->second;
    auto partners = _partners->value();
    partners.push_back(participant);
    _partners->setValue(std::move(partners));
    Conversation conversation{std::make_shared<talvo::StoredProperty<ChatMessages>>(ChatMessages{}),
                              std::make_shared<talvo::StoredProperty<int>>(0)};
    return _conversations.emplace(participant.get(), std::move(conversation)).first->second;
}

std::shared_ptr<const talvo::Property<ChatMessages>>
PrivateChatManager::conversation(const std::shared_ptr<Participant>& participant) const
{
    auto found = _conversations.find(participant.get());
    return found == _conversations.end() ? nullptr : found->second.messages;
}

std::shared_ptr<const talvo::Property<int>>
PrivateChatManager::unreadCount(const std::shared_ptr<Participant>& participant) const
{
    auto found = _conversations.find(participant.get());
    return found == _conversations.end() ? nullptr : found->second.unread;
}

void PrivateChatManager::send(const std::string& text, const std::shared_ptr<Participant>& participant)
{
    if (text.empty() || !participant || !_available->value())
        return;
    auto& conversation = conversationWith(participant);
    auto list = conversation.messages->value();
    list.push_back(
        std::make_shared<const ChatMessage>(_selfGUID, _selfName, true, text, foundation::wallClockNow()));
    conversation.messages->setValue(std::move(list));
}

void PrivateChatManager::clearUnread(const std::shared_ptr<Participant>& participant)
{
    auto found = _conversations.find(participant.get());
    if (found == _conversations.end())
        return;
    found->second.unread->setValue(0);
    recountUnread();
}

void PrivateChatManager::received(const std::shared_ptr<Participant>& from,
                                  std::shared_ptr<const ChatMessage> message)
{
    auto& conversation = conversationWith(from);
    auto list = conversation.messages->value();
    list.push_back(message);
    conversation.messages->setValue(std::move(list));
    conversation.unread->setValue(conversation.unread->value() + 1);
    recountUnread();
    _events.newChatMessageRecieved.trigger(PrivateChatNotification{from, message});
}

void PrivateChatManager::recountUnread()
{
    int total = 0;
    for (const auto& [participant, conversation] : _conversations)
        total += conversation.unread->value();
    _unreadTotal->setValue(total);
}

} // namespace clientcore
