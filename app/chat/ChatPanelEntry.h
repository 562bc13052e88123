#pragma once

#include "platform/kit/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace clientcore {
class ChatMessage;
}

namespace app {

// The display form of one chat message, for group and one-to-one chat alike: the sender's name (or
// "Me"), the time of day, the text with its emoticons shown as emoji, whether the name and time line
// shows, and the row's height. Messages never change, so neither does an entry.
class ChatPanelEntry final {
public:
    // Layout of a row, shared by the height rule and the row views (points).
    static constexpr kit::CGFloat MessageTextViewVisibleTopConstraint = 16;
    static constexpr kit::CGFloat MessageTextViewHiddenTopConstraint = 8;
    static constexpr kit::CGFloat NameTextFieldVisibleTopConstraint = 12;
    static constexpr kit::CGFloat NameTextFieldHiddenTopConstraint = 0;
    static constexpr kit::CGFloat MessageTextViewBottomConstraint = 8;
    // The widths the height rule measures the name and the text at.
    static constexpr kit::CGFloat NameMeasureWidth = 231;
    static constexpr kit::CGFloat MessageMeasureWidth = 221;

    ChatPanelEntry(std::shared_ptr<const clientcore::ChatMessage> message, bool descriptiveInfoVisible);

    const std::shared_ptr<const clientcore::ChatMessage>& chatMessage() const { return _message; }
    const std::string& name() const { return _name; }
    const std::string& timestamp() const { return _timestamp; }
    const std::string& messageText() const { return _messageText; }
    bool sentBySelf() const;
    bool descriptiveInfoVisible() const { return _descriptiveInfoVisible; }
    kit::CGFloat height() const { return _height; }

    // The height of a row showing `text` (converted), with or without its name line.
    static kit::CGFloat heightFor(const std::string& text, bool descriptiveInfoVisible);

private:
    std::shared_ptr<const clientcore::ChatMessage> _message;
    bool _descriptiveInfoVisible;
    std::string _name;
    std::string _timestamp;
    std::string _messageText;
    kit::CGFloat _height;
};

using ChatPanelEntries = std::vector<std::shared_ptr<ChatPanelEntry>>;

// Which messages count as one author's, for grouping: group chat compares sender identifiers, a
// conversation of two compares `sentBySelf`.
enum class ChatGrouping { bySender, byAuthor };

// One entry per message, in order. A message hides its name and time when it is not the first, comes
// less than one whole minute after the one before it (whole minutes truncated towards zero, so an older
// timestamp counts as below one) and has the same author.
ChatPanelEntries makeChatEntries(const std::vector<std::shared_ptr<const clientcore::ChatMessage>>& messages,
                                 ChatGrouping grouping);

} // namespace app
