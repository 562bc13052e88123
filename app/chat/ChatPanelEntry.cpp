/*
 * Turns chat messages into the display values a table row needs and works out each row's height
 * before a cell exists. The constructor settles name, time, converted text and height once, so
 * later reads are plain lookups. makeChatEntries walks the list in order, decides from each
 * message and its direct predecessor whether the name line shows, and passes that flag to the
 * constructor, where it feeds the height.
 */
#include "app/chat/ChatPanelEntry.h"

#include "app/chat/EmoticonConverter.h"
#include "frameworks/clientcore/ChatManager.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"

#include <chrono>
#include <cmath>

namespace app {

namespace {

// Rounded up to whole points, so a fractional text height never yields a row slightly too short
// for its text.
kit::CGFloat measuredHeight(const std::string& text, const char* fontName, kit::CGFloat width)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::requiredNamed(fontName, 13);
    return std::ceil(kit::AttributedString(text, attributes).boundingRect({width, 0}).height());
}

} // namespace

ChatPanelEntry::ChatPanelEntry(std::shared_ptr<const clientcore::ChatMessage> message,
                               bool descriptiveInfoVisible)
    : _message(std::move(message))
    , _descriptiveInfoVisible(descriptiveInfoVisible)
{
    _name = _message->sentBySelf ? foundation::localized("Me", "sender name for self") : _message->senderName;
    foundation::DateFormatter formatter;
    formatter.setDateStyle(foundation::DateFormatter::Style::none);
    formatter.setTimeStyle(foundation::DateFormatter::Style::shortStyle);
    _timestamp = formatter.string(foundation::Date::fromWallTime(_message->timestamp));
    // Conversion comes before measuring, because the height has to belong to the text that is
    // displayed, not to the raw message.
    _messageText = EmoticonConverter().convert(_message->messageText);
    _height = heightFor(_messageText, _descriptiveInfoVisible);
}

bool ChatPanelEntry::sentBySelf() const
{
    return _message->sentBySelf;
}

kit::CGFloat ChatPanelEntry::heightFor(const std::string& text, bool descriptiveInfoVisible)
{
    // A fixed sample word stands in for the sender, so the name line counts as one line however
    // long the real name is.
    const kit::CGFloat nameLine = descriptiveInfoVisible
                                      ? measuredHeight("Name", "ProximaNova-Semibold", NameMeasureWidth) +
                                            NameTextFieldVisibleTopConstraint
                                      : 0;
    const kit::CGFloat textHeight = measuredHeight(text, "ProximaNova-Regular", MessageMeasureWidth);
    // With a text and a name line each 17 high, a full row is 17 + (17 + 12) + 16 + 8 = 70, and a
    // grouped row 17 + 0 + 8 + 8 = 33.
    return textHeight + nameLine +
           (descriptiveInfoVisible ? MessageTextViewVisibleTopConstraint
                                   : MessageTextViewHiddenTopConstraint) +
           MessageTextViewBottomConstraint;
}

ChatPanelEntries makeChatEntries(const std::vector<std::shared_ptr<const clientcore::ChatMessage>>& messages,
                                 ChatGrouping grouping)
{
    LOG_DEBUG("Update chat messages");
    ChatPanelEntries entries;
    entries.reserve(messages.size());
    for (std::size_t index = 0; index < messages.size(); ++index) {
        const auto& message = messages[index];
        bool visible = true;
        if (index > 0) {
            const auto& previous = messages[index - 1];
            // The gap is taken to the direct predecessor, not to the start of the group. Messages
            // from one author at 0, 40 and 80 seconds give 0 minutes twice, so both later ones are
            // grouped; a gap of exactly 60 seconds gives 1 and shows the name again.
            const auto minutes =
                std::chrono::duration_cast<std::chrono::minutes>(message->timestamp - previous->timestamp)
                    .count();
            const bool sameAuthor = grouping == ChatGrouping::bySender
                                        ? message->senderGUID == previous->senderGUID
                                        : message->sentBySelf == previous->sentBySelf;
            visible = !(minutes < 1 && sameAuthor);
        }
        entries.push_back(std::make_shared<ChatPanelEntry>(message, visible));
    }
    return entries;
}

} // namespace app
