/*
 * Checks the group chat panel's view model against the fixture's chat core: arriving messages
 * become entries, composed text goes out to sentGroup, and the tab and side panel managers decide
 * whether the text input wants focus. State is read through observable values, while flashing and
 * scrolling come as events, so a test subscribes before the message arrives.
 */
#include "app/chat/ChatPanelViewModel.h"
#include "tests/app/chat/ChatFixture.h"

namespace chattest {

using app::ChatPanelTab;
using app::SidePanelTab;

class ChatPanelViewModelTest : public ChatFixture {
protected:
    std::shared_ptr<app::ChatPanelViewModel> model = app::ChatPanelViewModel::create(*container);
};

TEST_F(ChatPanelViewModelTest, EntriesGroupTheCoresMessagesAndTheLabelsFollow)
{
    EXPECT_TRUE(model->chatEntries()->value().empty());
    EXPECT_FALSE(model->noMessagesLabelHidden()->value());
    EXPECT_TRUE(model->tableScrollViewHidden()->value());
    groupMessage("g-ann", "one", 0);
    groupMessage("g-ann", "two", 30);
    // One second after Ann's last message, but a new sender starts a new group.
    groupMessage("g-bob", "three", 31);
    const auto& entries = model->chatEntries()->value();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0]->descriptiveInfoVisible());
    EXPECT_FALSE(entries[1]->descriptiveInfoVisible());
    EXPECT_LT(entries[1]->height(), entries[0]->height());
    EXPECT_TRUE(entries[2]->descriptiveInfoVisible());
    EXPECT_TRUE(model->noMessagesLabelHidden()->value());
    EXPECT_FALSE(model->tableScrollViewHidden()->value());
}

TEST_F(ChatPanelViewModelTest, SendsTheTrimmedTextAndKeepsWhatCannotBeSent)
{
    struct Case {
        std::optional<std::string> composed;
        std::optional<std::string> sent;
        std::optional<std::string> left;
    };
    // Spaces and tabs go from both ends but newlines stay: in the last case the trim stops at the
    // newline, which is sent. Blank text is left as typed, while sent text leaves nullopt, not an
    // empty string.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt}, {"", std::nullopt, ""},
        {"   \t ", std::nullopt, "   \t "},         {" word ", "word", std::nullopt},
        {"two\nlines", "two\nlines", std::nullopt}, {"\tend\n ", "end\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.composed.value_or("(none)"));
        // sentGroup gathers across cases, so front() would otherwise give an earlier case's text.
        sentGroup.clear();
        model->setComposingMessage(c.composed);
        model->sendComposingMessage();
        EXPECT_EQ(sentGroup.empty() ? std::nullopt : std::optional(sentGroup.front()), c.sent);
        EXPECT_EQ(model->composingMessage()->value(), c.left);
    }
}

TEST_F(ChatPanelViewModelTest, ANewMessageFlashesAndScrollsOnlyAtTheBottomOrWhenOwn)
{
    int flashes = 0, scrolls = 0;
    // Declared after the counters, so it is destroyed before the variables the callbacks refer to.
    talvo::Lifetime lifetime;
    model->events().flashScrollers.subscribe(lifetime, [&] { ++flashes; });
    model->events().scrollToLatestMessage.subscribe(lifetime, [&] { ++scrolls; });
    groupMessage("g-ann", "at the bottom");
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(scrolls, 1);
    model->setScrollViewIsAtBottom(false);
    groupMessage("g-ann", "scrolled up");
    EXPECT_EQ(flashes, 2);
    EXPECT_EQ(scrolls, 1);
    // The view still counts as scrolled up here, so the scroll comes from the message being the
    // user's own.
    groupMessage("g-self", "my own", 0, true);
    EXPECT_EQ(scrolls, 2);
}

TEST_F(ChatPanelViewModelTest, FocusWantsTheEveryoneSegmentInTheShownChatTab)
{
    EXPECT_TRUE(model->shouldFocusIntoTextInput()->value());
    chatUI->switchToDMList();
    EXPECT_FALSE(model->shouldFocusIntoTextInput()->value());
    // Back on the everyone segment, so that the side panel alone decides the next results.
    chatUI->switchToTab(ChatPanelTab::everyone);
    sidePanel->switchToTab(SidePanelTab::people);
    EXPECT_FALSE(model->shouldFocusIntoTextInput()->value());
    sidePanel->switchToTab(SidePanelTab::closed);
    EXPECT_FALSE(model->shouldFocusIntoTextInput()->value());
    EXPECT_FALSE(model->isSidePanelOpen()->value());
}

} // namespace chattest
