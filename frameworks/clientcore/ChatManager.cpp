/*
 * Appends an incoming chat message to the published list and, for messages of others, raises the
 * unread count and announces it.
 */
#include "frameworks/clientcore/ChatManager.h"

#include "platform/foundation/Time.h"

#include <algorithm>

namespace clientcore {

void ChatManager::received(std::shared_ptr<const ChatMessage> message)
{
    auto list = _messages->value();
    list.push_back(message);
    _messages->setValue(std::move(list));
    if (message->sentBySelf)
        return;
    _unread->setValue(_unread->value() + 1);
    // Built after the count is raised, so it includes this message: from 2 unread, the
    // notification carries 3. The action holds a weak reference and does nothing once the manager
    // is gone.
    ChatNotification notification{_unread->value(), message, [weakSelf = weak_from_this()] {
                                      if (auto self = weakSelf.lock())
                                          self->_events.viewChatMessages.trigger();
                                  }};
    _events.newChatMessageRecieved.trigger(notification);
}

} // namespace clientcore
