#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/StoredProperty.h"

#include "platform/foundation/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace clientcore {

class ChatMessage final {
public:
    ChatMessage(std::string senderGUID, std::string senderName, bool sentBySelf, std::string messageText,
                foundation::WallTime timestamp)
        : senderGUID(std::move(senderGUID))
        , senderName(std::move(senderName))
        , sentBySelf(sentBySelf)
        , messageText(std::move(messageText))
        , timestamp(timestamp)
    {
    }
    const std::string senderGUID;
    const std::string senderName;
    const bool sentBySelf;
    const std::string messageText;
    const foundation::WallTime timestamp;
};

using ChatMessages = std::vector<std::shared_ptr<const ChatMessage>>;

struct ChatNotification {
    int unreadCount = 0;
    std::shared_ptr<const ChatMessage> message;
    // Shows the chat.
    std::function<void()> action;
};

class ChatManagerEvents final {
public:
    basecore::EventWithMetadata<ChatNotification> newChatMessageRecieved;
    // The core asks the app to show the chat.
    basecore::Event viewChatMessages;
};

// The meeting's chat with everyone. Messages oldest first; messages of others count as unread until
// `clearUnread()`.
class ChatManagerProtocol {
public:
    virtual ~ChatManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<ChatMessages>> messages() const = 0;
    virtual std::shared_ptr<const talvo::Property<int>> unreadCount() const = 0;
    virtual const ChatManagerEvents& events() const = 0;
    // The caller trims the text; empty texts are not sent.
    virtual void send(const std::string& text) = 0;
    virtual void clearUnread() = 0;
};

class ChatManager final : public ChatManagerProtocol, public std::enable_shared_from_this<ChatManager> {
public:
    // `sendRequest` carries a message to the service, which echoes it back through `received`.
    explicit ChatManager(std::function<void(const std::string&)> sendRequest)
        : _sendRequest(std::move(sendRequest))
    {
    }
    std::shared_ptr<const talvo::Property<ChatMessages>> messages() const override { return _messages; }
    std::shared_ptr<const talvo::Property<int>> unreadCount() const override { return _unread; }
    const ChatManagerEvents& events() const override { return _events; }
    void send(const std::string& text) override
    {
        if (!text.empty() && _sendRequest)
            _sendRequest(text);
    }
    void clearUnread() override { _unread->setValue(0); }

    // Input of the meeting session.
    void received(std::shared_ptr<const ChatMessage> message);

private:
    std::function<void(const std::string&)> _sendRequest;
    std::shared_ptr<talvo::StoredProperty<ChatMessages>> _messages =
        std::make_shared<talvo::StoredProperty<ChatMessages>>(ChatMessages{});
    std::shared_ptr<talvo::StoredProperty<int>> _unread = std::make_shared<talvo::StoredProperty<int>>(0);
    ChatManagerEvents _events;
};

} // namespace clientcore
