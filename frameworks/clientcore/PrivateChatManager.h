#pragma once

#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace clientcore {

struct PrivateChatNotification {
    std::shared_ptr<Participant> participant;
    std::shared_ptr<const ChatMessage> message;
};

class PrivateChatManagerEvents final {
public:
    basecore::EventWithMetadata<PrivateChatNotification> newChatMessageRecieved;
};

// Private conversations with single participants. Every participant has a conversation from the start
// (empty until the first message), so a conversation the user opens is live at once.
class PrivateChatManagerProtocol {
public:
    virtual ~PrivateChatManagerProtocol() = default;
    // Who can be written to privately (present participants, the local one included).
    virtual std::shared_ptr<const talvo::Property<ParticipantList>> participants() const = 0;
    // Everybody one has a conversation with, including people who have left.
    virtual std::shared_ptr<const talvo::Property<ParticipantList>> conversationPartners() const = 0;
    virtual std::shared_ptr<const talvo::Property<int>> unreadTotal() const = 0;
    virtual const PrivateChatManagerEvents& events() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> privateChatAvailable() const = 0;
    // The conversation with that participant, oldest first; never null for a participant.
    virtual std::shared_ptr<const talvo::Property<ChatMessages>>
    conversation(const std::shared_ptr<Participant>& participant) const = 0;
    virtual std::shared_ptr<const talvo::Property<int>>
    unreadCount(const std::shared_ptr<Participant>& participant) const = 0;
    virtual void send(const std::string& text, const std::shared_ptr<Participant>& participant) = 0;
    virtual void clearUnread(const std::shared_ptr<Participant>& participant) = 0;
};

class PrivateChatManager final : public PrivateChatManagerProtocol {
public:
    // `sendRequest` carries a message (recipient's GUID, text) to the service.
    PrivateChatManager(std::shared_ptr<const talvo::Property<ParticipantList>> roster, std::string selfGUID,
                       std::string selfName, bool available,
                       std::function<void(const std::string&, const std::string&)> sendRequest = {});

    std::shared_ptr<const talvo::Property<ParticipantList>> participants() const override { return _roster; }
    std::shared_ptr<const talvo::Property<ParticipantList>> conversationPartners() const override
    {
        return _partners;
    }
    std::shared_ptr<const talvo::Property<int>> unreadTotal() const override { return _unreadTotal; }
    const PrivateChatManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<bool>> privateChatAvailable() const override { return _available; }
    std::shared_ptr<const talvo::Property<ChatMessages>>
    conversation(const std::shared_ptr<Participant>& participant) const override;
    std::shared_ptr<const talvo::Property<int>>
    unreadCount(const std::shared_ptr<Participant>& participant) const override;
    void send(const std::string& text, const std::shared_ptr<Participant>& participant) override;
    void clearUnread(const std::shared_ptr<Participant>& participant) override;

    // Input of the meeting session.
    void received(const std::shared_ptr<Participant>& from, std::shared_ptr<const ChatMessage> message);

private:
    struct Conversation {
        std::shared_ptr<talvo::StoredProperty<ChatMessages>> messages;
        std::shared_ptr<talvo::StoredProperty<int>> unread;
    };
    // Made on first use; a conversation joins `conversationPartners` with its first message.
    Conversation& conversationWith(const std::shared_ptr<Participant>& participant) const;
    void addPartner(const std::shared_ptr<Participant>& participant);
    void recountUnread();

    std::shared_ptr<const talvo::Property<ParticipantList>> _roster;
    std::string _selfGUID;
    std::string _selfName;
    std::shared_ptr<talvo::StoredProperty<ParticipantList>> _partners =
        std::make_shared<talvo::StoredProperty<ParticipantList>>(ParticipantList{});
    std::shared_ptr<talvo::StoredProperty<int>> _unreadTotal =
        std::make_shared<talvo::StoredProperty<int>>(0);
    std::shared_ptr<talvo::StoredProperty<bool>> _available;
    std::function<void(const std::string&, const std::string&)> _sendRequest;
    // Keyed by the participant object, which the conversation keeps alive.
    mutable std::map<const Participant*, std::pair<std::shared_ptr<Participant>, Conversation>>
        _conversations;
    PrivateChatManagerEvents _events;
};

} // namespace clientcore
