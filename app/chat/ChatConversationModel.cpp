/*
 * Derives a conversation's rows and empty-state flags from its message list, and holds the rules
 * for what may be sent and when the list follows a new message. A subclass calls `showMessages`
 * first, since the derived properties are null until then.
 */
#include "app/chat/ChatConversationModel.h"

#include "app/chat/ChatText.h"
#include "frameworks/talvo/DerivedProperty.h"

namespace app {

ChatConversationModel::ChatConversationModel() = default;

void ChatConversationModel::showMessages(const std::shared_ptr<const talvo::Property<Messages>>& messages,
                                         ChatGrouping grouping)
{
    _chatEntries =
        talvo::derive(messages, [grouping](const Messages& list) { return makeChatEntries(list, grouping); });
    _noMessagesLabelHidden = talvo::derive(messages, [](const Messages& list) { return !list.empty(); });
    _tableScrollViewHidden = talvo::derive(messages, [](const Messages& list) { return list.empty(); });
}

ChatConversationModel::~ChatConversationModel() = default;

std::optional<std::string> ChatConversationModel::textToSend() const
{
    const auto& composed = _composingMessage->value();
    if (!composed || composed->empty())
        return std::nullopt;
    // "  hi " becomes "hi"; three spaces trim to nothing and count as no message, as do an unset
    // and an empty text.
    auto trimmed = trimSpacesAndTabs(*composed);
    if (trimmed.empty())
        return std::nullopt;
    return trimmed;
}

void ChatConversationModel::messageArrived(bool follow)
{
    _events.flashScrollers.trigger();
    if (follow || _scrollViewIsAtBottom->value())
        _events.scrollToLatestMessage.trigger();
}

} // namespace app
