#pragma once

#include "platform/kit/editing/TextView.h"
#include "platform/kit/tables/TableCellView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kit {
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class ChatPanelEntry;

// One chat message in a table: the name and time line above the text in a bubble, with clickable web
// and mail links. `ChatMessageCellView` is another participant's message (a light bubble on the
// left); `ChatMessageSelfCellView` the local user's (a coloured bubble on the right, the text aligned
// right while it fits one line). The object value is a `std::shared_ptr<ChatPanelEntry>`; an empty
// value leaves the row as it was.
class ChatMessageCellView : public kit::TableCellView, private kit::TextViewDelegate {
public:
    static constexpr std::string_view identifier = "chatCell";
    static std::shared_ptr<ChatMessageCellView> create(kit::CGFloat width);

    ~ChatMessageCellView() override;

    void setObjectValue(std::any value) override;
    void prepareForReuse() override;
    // Collapses the name and time line (a grouped message).
    void hideDescriptiveInfo();
    // Where a clicked link goes; without one the text view opens it itself.
    void setLinkHandler(std::function<void(const std::string&)> handler)
    {
        _linkHandler = std::move(handler);
    }

    bool isSelf() const { return _self; }
    const std::shared_ptr<kit::TextField>& nameTextField() const { return _nameTextField; }
    const std::shared_ptr<kit::TextField>& timestampTextField() const { return _timestampTextField; }
    const std::shared_ptr<kit::TextView>& messageTextView() const { return _messageTextView; }
    const std::shared_ptr<kit::View>& bubble() const { return _bubble; }
    const std::shared_ptr<ChatPanelEntry>& entry() const { return _entry; }

    std::optional<std::string> accessibilityText() const override;

protected:
    ChatMessageCellView(kit::CGFloat width, bool self);
    void build();

private:
    void configure(const ChatPanelEntry& entry);
    void layout() override;
    // An own message's alignment, for the width the row has now.
    void updateOwnAlignment();
    bool textViewClickedOnLink(kit::TextView& textView, const std::string& link, std::size_t index) override;

    bool _self;
    std::shared_ptr<kit::TextField> _nameTextField;
    std::shared_ptr<kit::TextField> _timestampTextField;
    std::shared_ptr<kit::TextView> _messageTextView;
    std::shared_ptr<kit::View> _bubble;
    std::shared_ptr<kit::LayoutConstraint> _nameZeroHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _timestampZeroHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _nameTextFieldTopConstraint;
    std::shared_ptr<kit::LayoutConstraint> _messageTextViewTopConstraint;
    std::shared_ptr<kit::LayoutConstraint> _chatBubbleWidthConstraint;
    std::shared_ptr<ChatPanelEntry> _entry;
    std::function<void(const std::string&)> _linkHandler;
};

class ChatMessageSelfCellView final : public ChatMessageCellView {
public:
    static constexpr std::string_view identifier = "chatSelfCell";
    static std::shared_ptr<ChatMessageSelfCellView> create(kit::CGFloat width);

    explicit ChatMessageSelfCellView(kit::CGFloat width)
        : ChatMessageCellView(width, true)
    {
    }
};

} // namespace app
