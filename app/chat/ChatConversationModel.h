#pragma once

#include "app/chat/ChatPanelEntry.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/Property.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

class ChatConversationEvents final {
public:
    // A message arrived that the list should move to (the user is at the end, or wrote it).
    basecore::Event scrollToLatestMessage;
    // A message arrived while the user reads further up: the scroll bars show, the list stays.
    basecore::Event flashScrollers;
};

// What the group chat and a one-to-one conversation offer their view alike: the rows, the text being
// composed and its sending, whether the list sits at its end, and when the message field should hold
// the keyboard. Every property gives its current value, then each change; an equal value emits nothing.
class ChatConversationModel {
public:
    virtual ~ChatConversationModel() = default;

    virtual std::shared_ptr<const talvo::Property<ChatPanelEntries>> chatEntries() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> noMessagesLabelHidden() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> tableScrollViewHidden() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> composingMessage() const = 0;
    virtual void setComposingMessage(std::optional<std::string> text) = 0;
    // True while this conversation shows in the side panel's chat tab.
    virtual std::shared_ptr<const talvo::Property<bool>> shouldFocusIntoTextInput() const = 0;
    virtual const ChatConversationEvents& events() const = 0;

    // Sends the composed text without the spaces and tabs at its ends and empties it, when there is
    // something to send and someone to send it to; otherwise nothing happens and the text stays.
    virtual void sendComposingMessage() = 0;
    virtual void setScrollViewIsAtBottom(bool bottom) = 0;
};

} // namespace app
