/*
 * Drives the view model of one private conversation through the shared chat state: the tests pick
 * a partner with chatUI, change the roster or deliver messages, then read the model's values. The
 * model gets those changes through the fixture's container rather than from the test, so the
 * expectations also check that link. The last test builds a container view model on the same
 * chatUI and checks which child view it names for the current segment and partner.
 */
#include "app/chat/DirectMessages/DirectMessageChatPanelViewModel.h"
#include "app/chat/ChatContainerViewModel.h"
#include "tests/app/chat/ChatFixture.h"

namespace chattest {

using app::ChatPanelTab;
using app::DirectMessageChatPanelViewModel;

class DirectMessageChatPanelViewModelTest : public ChatFixture {
protected:
    std::shared_ptr<DirectMessageChatPanelViewModel> model =
        DirectMessageChatPanelViewModel::create(*container);
};

TEST_F(DirectMessageChatPanelViewModelTest, SendsOnlyTrimmedTextToAPartnerWhoIsStillThere)
{
    auto ann = join("g-ann", "Ann Smith");
    auto bob = join("g-bob", "Bob Brown");
    struct Case {
        const char* name;
        std::shared_ptr<clientcore::Participant> partner;
        std::optional<std::string> composed;
        std::optional<std::string> sent;
        std::optional<std::string> left;
    };
    // Bob leaves before the cases run, so his case selects a partner whose object is still held
    // here but who is gone from the roster.
    roster->participantLeft("g-bob");
    const Case cases[] = {
        {"nothing", ann, std::nullopt, std::nullopt, std::nullopt},
        {"empty", ann, "", std::nullopt, ""},
        {"spaces", ann, "  \t", std::nullopt, "  \t"},
        {"padded word", ann, " word ", "word", std::nullopt},
        {"line break", ann, "a\nb", "a\nb", std::nullopt},
        {"no partner", nullptr, "hello", std::nullopt, "hello"},
        {"partner left", bob, "hello", std::nullopt, "hello"},
    };
    // All cases share one model and one chatUI, so each sets both the partner and the composed
    // text afresh, and the record of sent messages is emptied first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sentPrivate.clear();
        if (c.partner)
            chatUI->switchToDM(c.partner);
        else
            chatUI->switchToDMList();
        model->setComposingMessage(c.composed);
        model->sendComposingMessage();
        EXPECT_EQ(sentPrivate.empty() ? std::nullopt : std::optional(sentPrivate.front().second), c.sent);
        if (!sentPrivate.empty()) {
            EXPECT_EQ(sentPrivate.front().first, "g-ann");
        }
        // A sent message resets the composed text to nullopt. A refused one stays exactly as
        // typed, so "  \t" keeps its blanks and "hello" is not lost when the partner is missing.
        EXPECT_EQ(model->composingMessage()->value(), c.left);
    }
    // What was sent is in the conversation at once, as the local user's.
    chatUI->switchToDM(ann);
    // Two of the seven cases were sent, "word" and "a\nb", both to Ann.
    ASSERT_EQ(model->chatEntries()->value().size(), 2u);
    EXPECT_EQ(model->chatEntries()->value()[0]->name(), "Me");
}

TEST_F(DirectMessageChatPanelViewModelTest, FollowsThePartnerTheirRenameAndTheirLeaving)
{
    // With no partner chosen the model falls back to a placeholder name and reports the partner as
    // gone.
    EXPECT_EQ(model->name()->value(), "Unknown");
    EXPECT_TRUE(model->participantLeftMeeting()->value());
    EXPECT_TRUE(model->tableScrollViewHidden()->value());
    auto ann = join("g-ann", "Ann Smith");
    // Both messages arrive before Ann is selected, so the model has to pick up the existing
    // conversation when the partner changes. They are 20 apart in time, close enough that the
    // second row hides its descriptive line.
    privateMessage(ann, "one", 0);
    privateMessage(ann, "two", 20);
    chatUI->switchToDM(ann);
    EXPECT_EQ(model->name()->value(), "Ann Smith");
    ASSERT_EQ(model->chatEntries()->value().size(), 2u);
    EXPECT_FALSE(model->chatEntries()->value()[1]->descriptiveInfoVisible());
    ann->serviceSetName("Ann Jones");
    EXPECT_EQ(model->name()->value(), "Ann Jones");
    EXPECT_FALSE(model->participantLeftMeeting()->value());
    roster->participantLeft("g-ann");
    EXPECT_TRUE(model->participantLeftMeeting()->value());
    // The same participant object joins again while still selected, and the left flag clears
    // without a new switchToDM().
    roster->participantJoined(ann);
    EXPECT_FALSE(model->participantLeftMeeting()->value());
}

TEST_F(DirectMessageChatPanelViewModelTest, OnlyThePartnersMessagesFlashOrScrollAndTheBadgeCountsTheRest)
{
    auto ann = join("g-ann", "Ann Smith");
    auto bob = join("g-bob", "Bob Brown");
    chatUI->switchToDM(ann);
    int flashes = 0, scrolls = 0;
    talvo::Lifetime lifetime;
    model->events().flashScrollers.subscribe(lifetime, [&] { ++flashes; });
    model->events().scrollToLatestMessage.subscribe(lifetime, [&] { ++scrolls; });
    privateMessage(ann, "at the bottom");
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(scrolls, 1);
    // From here a message from the partner still flashes the scrollers but no longer scrolls,
    // which leaves the reader's position alone.
    model->setScrollViewIsAtBottom(false);
    privateMessage(ann, "scrolled up");
    EXPECT_EQ(flashes, 2);
    EXPECT_EQ(scrolls, 1);
    privateMessage(bob, "elsewhere");
    EXPECT_EQ(flashes, 2);
    // Three messages have arrived by now, two from Ann and one from Bob. Ann's are cleared because
    // hers is the conversation on show.
    autoClear->setValue(true);
    chatUI->connectAutomaticallyClearUnreadCountForCurrentTab(autoClear);
    EXPECT_EQ(model->unreadMessageCount()->value(), "1"); // Bob's; Ann's are read
    EXPECT_TRUE(model->badgeContainerVisible()->value());
    // Bob's earlier message plus these 149 make 150 unread, above the 99 the badge spells out.
    for (int i = 0; i < 149; ++i)
        privateMessage(bob, "flood");
    EXPECT_EQ(model->unreadMessageCount()->value(), "99+");
    EXPECT_TRUE(model->shouldFocusIntoTextInput()->value());
    // Focus depends on the side panel's tab as well: Ann is still the partner, yet leaving the
    // chat tab drops it.
    sidePanel->switchToTab(app::SidePanelTab::people);
    EXPECT_FALSE(model->shouldFocusIntoTextInput()->value());
    model->backToDMList();
    EXPECT_EQ(chatUI->currentDMPartner()->value(), nullptr);
}

TEST_F(DirectMessageChatPanelViewModelTest, TheContainerShowsTheChildOfTheSegmentAndPartner)
{
    // This local hides the fixture's member of the same name for the rest of the test.
    app::ChatContainerViewModel container(chatUI);
    auto ann = join("g-ann", "Ann Smith");
    EXPECT_EQ(container.viewToShow()->value(), "ChatPanelViewController");
    EXPECT_TRUE(container.everyoneButtonSelected()->value());
    chatUI->switchToDMList();
    EXPECT_EQ(container.viewToShow()->value(), "DirectMessageListViewController");
    EXPECT_TRUE(container.directMessagesButtonSelected()->value());
    chatUI->switchToDM(ann);
    EXPECT_EQ(container.viewToShow()->value(), "DirectMessageChatPanelViewController");
    // The everyone segment wins even when the second argument is true.
    EXPECT_EQ(app::ChatContainerViewModel::viewToShowFor(ChatPanelTab::everyone, true),
              "ChatPanelViewController");
    EXPECT_TRUE(container.isChatSegmentControlVisible()->value());
    // Ann's conversation is open, so Bob's message raises the alert on the direct messages segment
    // alone.
    privateMessage(join("g-bob", "Bob"), "hi");
    EXPECT_TRUE(container.directMessagesAlertViewVisible()->value());
    EXPECT_FALSE(container.everyoneAlertViewVisible()->value());
}

} // namespace chattest
