/*
 * Checks how chat messages become panel entries: which ones show a name line, what name and text
 * they give, and how high their rows are. Messages go either through makeChatEntries, which
 * compares neighbours, or straight into a ChatPanelEntry whose flag says whether the name line
 * shows.
 */
#include "app/chat/ChatPanelEntry.h"
#include "tests/app/chat/ChatFixture.h"

#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"

#include <cmath>

namespace chattest {

using app::ChatGrouping;
using app::ChatPanelEntry;

class ChatPanelEntryTest : public ChatFixture {};

// Whether the second of two messages shows its name line, for group chat (same sender) and a
// conversation (same author), by the gap between them.
TEST_F(ChatPanelEntryTest, GroupingNeedsTheSameAuthorWithinAWholeMinute)
{
    struct Case {
        double gap;
        bool sameAuthor;
        bool shown;
    };
    // The gap is in seconds. 59.999 still groups and 60 does not; -120, a second message dated
    // before the first, groups too. 3630 is one hour and 30 seconds, which would group by mistake
    // if just the minutes part of the difference were read.
    const Case cases[] = {
        {30, true, false},   {59, true, false},  {59.999, true, false}, {60, true, true},
        {-120, true, false}, {3630, true, true}, {30, false, true},     {3630, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << (c.sameAuthor ? " same" : " other"));
        // Group chat: sender identifiers decide, whoever wrote it.
        const auto groupEntries =
            app::makeChatEntries({message("g-ann", "Ann", false, "one", 0),
                                  message(c.sameAuthor ? "g-ann" : "g-bob", "Ann", false, "two", c.gap)},
                                 ChatGrouping::bySender);
        // The first entry has nothing before it to group with.
        EXPECT_TRUE(groupEntries[0]->descriptiveInfoVisible());
        EXPECT_EQ(groupEntries[1]->descriptiveInfoVisible(), c.shown);
        // A conversation: the local user or not decides, whatever the identifiers.
        const auto dmEntries = app::makeChatEntries({message("g-ann", "Ann", false, "one", 0),
                                                     message("g-other", "Ann", !c.sameAuthor, "two", c.gap)},
                                                    ChatGrouping::byAuthor);
        // The identifiers differ in every case, so a grouped result can come from the author flag
        // alone.
        EXPECT_EQ(dmEntries[1]->descriptiveInfoVisible(), c.shown);
    }
}

TEST_F(ChatPanelEntryTest, ShowsMeOrTheSenderTheTimeAndEmojiWhileTheCoreKeepsTheText)
{
    const auto own = message("g-self", "Tess", true, "done :)", 0);
    ChatPanelEntry mine(own, true);
    EXPECT_EQ(mine.name(), "Me");
    EXPECT_TRUE(mine.sentBySelf());
    EXPECT_EQ(mine.messageText(), "done \U0001F604");
    // The emoji goes into the entry's text and is not written back to the shared message.
    EXPECT_EQ(own->messageText, "done :)");
    EXPECT_FALSE(mine.timestamp().empty());
    ChatPanelEntry theirs(message("g-ann", "Ann Smith", false, "hi", 0), true);
    EXPECT_EQ(theirs.name(), "Ann Smith");
    EXPECT_FALSE(theirs.sentBySelf());
}

TEST_F(ChatPanelEntryTest, RowHeightsFollowTheMeasuredLines)
{
    kit::TextAttributes name;
    name.font = kit::Font::requiredNamed("ProximaNova-Semibold", 13);
    kit::TextAttributes text;
    text.font = kit::Font::requiredNamed("ProximaNova-Regular", 13);
    // Measured at the widths the rows give their text, 231 points for the name and 221 for the
    // message, and rounded up to whole points.
    const auto nameHeight = std::ceil(kit::AttributedString("Name", name).boundingRect({231, 0}).height());
    const auto lineHeight = std::ceil(kit::AttributedString("Hello", text).boundingRect({221, 0}).height());
    ChatPanelEntry shown(message("g-ann", "Ann", false, "Hello", 0), true);
    ChatPanelEntry grouped(message("g-ann", "Ann", false, "Hello", 0), false);
    // The name line costs its own height plus 20 points, the difference between 36 here and 16 for
    // a grouped row.
    EXPECT_EQ(shown.height(), nameHeight + lineHeight + 36);
    EXPECT_EQ(grouped.height(), lineHeight + 16);
    // A long text wraps at 221 points and grows the row.
    ChatPanelEntry wrapped(
        message("g-ann", "Ann", false, std::string(40, 'w') + " " + std::string(40, 'w'), 0), false);
    EXPECT_GT(wrapped.height(), grouped.height());
}

} // namespace chattest
