#pragma once

#include "app/chat/ChatPanelEntry.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clientcore {
class ChatMessage;
}

namespace app {

class ChatConversationEvents final {
public:
    // A message arrived that the list should move to (the user is at the end, or wrote it).
    basecore::Event scrollToLatestMessage;
    // A message arrived while the user reads further up: the scroll bars show, the list stays.
    basecore::Event flashScrollers;
};

// What the group chat and a one-to-one conversation offer their view alike: the rows of their messages,
// the text being composed and its sending, whether the list sits at its end, and when the message field
// should hold the keyboard. Every property gives its current value, then each change; an equal value
// emits nothing. A conversation names its messages with `showMessages` and sets
// `_shouldFocusIntoTextInput`, both in its constructor. Main thread only.
class ChatConversationModel {
public:
    using Messages = std::vector<std::shared_ptr<const clientcore::ChatMessage>>;

    virtual ~ChatConversationModel();

    std::shared_ptr<const talvo::Property<ChatPanelEntries>> chatEntries() const { return _chatEntries; }
    std::shared_ptr<const talvo::Property<bool>> noMessagesLabelHidden() const
    {
        return _noMessagesLabelHidden;
    }
    std::shared_ptr<const talvo::Property<bool>> tableScrollViewHidden() const
    {
        return _tableScrollViewHidden;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> composingMessage() const
    {
        return _composingMessage;
    }
    void setComposingMessage(std::optional<std::string> text)
    {
        _composingMessage->setValue(std::move(text));
    }
    std::shared_ptr<const talvo::Property<bool>> scrollViewIsAtBottom() const
    {
        return _scrollViewIsAtBottom;
    }
    void setScrollViewIsAtBottom(bool bottom) { _scrollViewIsAtBottom->setValue(bottom); }
    // True while this conversation shows in the side panel's chat tab.
    std::shared_ptr<const talvo::Property<bool>> shouldFocusIntoTextInput() const
    {
        return _shouldFocusIntoTextInput;
    }
    const ChatConversationEvents& events() const { return _events; }

    // Sends the composed text without the spaces and tabs at its ends and empties it, when there is
    // something to send and someone to send it to; otherwise nothing happens and the text stays.
    virtual void sendComposingMessage() = 0;

protected:
    ChatConversationModel();
    // The rows, grouped by `grouping`, and their emptiness follow `messages`.
    void showMessages(const std::shared_ptr<const talvo::Property<Messages>>& messages,
                      ChatGrouping grouping);

    // The composed text without the spaces and tabs at its ends; nothing when that leaves it empty.
    std::optional<std::string> textToSend() const;
    // After a send: the field empties.
    void clearComposingMessage() { _composingMessage->setValue(std::nullopt); }
    // A message arrived: the scroll bars flash, and the list moves to it when `follow` (the user wrote
    // it) or when it sits at its end.
    void messageArrived(bool follow);

    std::shared_ptr<const talvo::Property<bool>> _shouldFocusIntoTextInput;
    ChatConversationEvents _events;

private:
    std::shared_ptr<const talvo::Property<ChatPanelEntries>> _chatEntries;
    std::shared_ptr<const talvo::Property<bool>> _noMessagesLabelHidden;
    std::shared_ptr<const talvo::Property<bool>> _tableScrollViewHidden;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _composingMessage =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<bool>> _scrollViewIsAtBottom =
        std::make_shared<talvo::StoredProperty<bool>>(true);
};

} // namespace app
