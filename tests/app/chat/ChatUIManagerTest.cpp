/*
 * Checks the manager that knows which chat tab and conversation are shown, and the unread counts
 * that depend on them. Messages go through the fixture's group and private chat, whose counts the
 * manager adds up. With the automatic clearing flag connected and on, it clears the count of the
 * chat shown: on arrival, on a switch and when the flag turns on. Counts are read from the chat
 * objects as well as from the manager, since clearing has to reach them.
 */
#include "tests/app/chat/ChatFixture.h"

namespace chattest {

using app::ChatPanelTab;

class ChatUIManagerTest : public ChatFixture {};

TEST_F(ChatUIManagerTest, StartsOnEveryoneWithoutPartnerOrClearingAndReportsTheCoresCounts)
{
    auto ann = join("g-ann", "Ann Smith");
    groupMessage("g-ann", "one");
    privateMessage(ann, "two");
    privateMessage(ann, "three");
    // Created after the messages, so it has to pick up counts that are already there: 1 in the
    // group and 2 from Ann make 3.
    auto fresh = app::ChatUIManager::create(chat, privateChat);
    EXPECT_EQ(fresh->currentTab()->value(), ChatPanelTab::everyone);
    EXPECT_EQ(fresh->currentDMPartner()->value(), nullptr);
    EXPECT_EQ(fresh->totalUnreadCount()->value(), 3);
    EXPECT_TRUE(fresh->hasUnreadEveryoneChats()->value());
    EXPECT_TRUE(fresh->hasUnreadDirectMessages()->value());
    EXPECT_TRUE(fresh->isPrivateChatAvailable()->value());
    EXPECT_EQ(chat->unreadCount()->value(), 1); // nothing cleared while the flag is unconnected
}

TEST_F(ChatUIManagerTest, SwitchesKeepThePartnerOnlyInAConversation)
{
    auto ann = join("g-ann", "Ann Smith");
    auto bob = join("g-bob", "Bob Brown");
    chatUI->switchToDM(ann);
    EXPECT_EQ(chatUI->currentTab()->value(), ChatPanelTab::directMessages);
    EXPECT_EQ(chatUI->currentDMPartner()->value(), ann);
    chatUI->switchToDM(bob); // straight from one conversation to another
    EXPECT_EQ(chatUI->currentDMPartner()->value(), bob);
    chatUI->switchToTab(ChatPanelTab::directMessages); // the list, as switchToDMList
    EXPECT_EQ(chatUI->currentTab()->value(), ChatPanelTab::directMessages);
    EXPECT_EQ(chatUI->currentDMPartner()->value(), nullptr);
    chatUI->switchToDM(ann);
    chatUI->switchToTab(ChatPanelTab::everyone);
    EXPECT_EQ(chatUI->currentDMPartner()->value(), nullptr);
    chatUI->switchToDM(ann);
    chatUI->switchToDMList();
    EXPECT_EQ(chatUI->currentDMPartner()->value(), nullptr);
}

// What the chat tab shows decides what automatic clearing clears, as counts arrive.
TEST_F(ChatUIManagerTest, AutomaticClearingClearsOnlyWhatIsShown)
{
    struct Case {
        const char* name;
        bool directMessages;
        int partner; // 0 none, 1 Ann, 2 Bob
        bool autoClear;
        int groupArriving, annArriving, bobArriving;
        int groupLeft, annLeft, bobLeft;
    };
    // The last six numbers are what arrives and what is left unread, in the order group, Ann, Bob.
    // In the row for Ann's conversation 1, 2 and 3 arrive and 1, 0 and 3 are left, so the total is
    // 4 and direct messages still count as unread.
    const Case cases[] = {
        {"flag off counts only grow", false, 0, false, 2, 1, 1, 2, 1, 1},
        {"everyone clears the group only", false, 0, true, 3, 1, 0, 0, 1, 0},
        {"the list clears nothing", true, 0, true, 2, 2, 1, 2, 2, 1},
        {"Ann's conversation clears Ann only", true, 1, true, 1, 2, 3, 1, 0, 3},
        {"Bob's conversation clears Bob only", true, 2, true, 0, 1, 2, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, as counts and the shown tab would otherwise carry over.
        ChatWorld fixture;
        auto ann = fixture.join("g-ann", "Ann Smith");
        auto bob = fixture.join("g-bob", "Bob Brown");
        // Partner 0 with directMessages set means the list; any other partner opens a
        // conversation.
        if (c.directMessages && c.partner == 0)
            fixture.chatUI->switchToDMList();
        else if (c.partner)
            fixture.chatUI->switchToDM(c.partner == 1 ? ann : bob);
        fixture.autoClear->setValue(c.autoClear);
        // Connected before the messages arrive, so this covers clearing on arrival; clearing a
        // backlog is tested below.
        fixture.chatUI->connectAutomaticallyClearUnreadCountForCurrentTab(fixture.autoClear);
        for (int i = 0; i < c.groupArriving; ++i)
            fixture.groupMessage("g-ann", "group");
        for (int i = 0; i < c.annArriving; ++i)
            fixture.privateMessage(ann, "ann");
        for (int i = 0; i < c.bobArriving; ++i)
            fixture.privateMessage(bob, "bob");
        EXPECT_EQ(fixture.chat->unreadCount()->value(), c.groupLeft);
        EXPECT_EQ(fixture.privateChat->unreadCount(ann)->value(), c.annLeft);
        EXPECT_EQ(fixture.privateChat->unreadCount(bob)->value(), c.bobLeft);
        EXPECT_EQ(fixture.chatUI->totalUnreadCount()->value(), c.groupLeft + c.annLeft + c.bobLeft);
        EXPECT_EQ(fixture.chatUI->hasUnreadDirectMessages()->value(), c.annLeft + c.bobLeft > 0);
    }
}

TEST_F(ChatUIManagerTest, TurningTheFlagOnOrSwitchingClearsAtOnce)
{
    auto ann = join("g-ann", "Ann Smith");
    for (int i = 0; i < 3; ++i)
        groupMessage("g-ann", "hello");
    privateMessage(ann, "psst");
    chatUI->connectAutomaticallyClearUnreadCountForCurrentTab(autoClear);
    // Connecting while the flag is off clears nothing: 3 in the group and 1 from Ann.
    EXPECT_EQ(chatUI->totalUnreadCount()->value(), 4);
    autoClear->setValue(true);
    EXPECT_EQ(chatUI->totalUnreadCount()->value(), 1); // the group's 3 went
    groupMessage("g-ann", "more");
    EXPECT_EQ(chat->unreadCount()->value(), 0);
    // Opening the conversation clears Ann's message, which was waiting since before the flag came
    // on.
    chatUI->switchToDM(ann);
    EXPECT_EQ(privateChat->unreadCount(ann)->value(), 0);
    groupMessage("g-ann", "in a conversation"); // goes to the partner's clear, not the group's
    EXPECT_EQ(chat->unreadCount()->value(), 1);
    // Going back clears the one that came in meanwhile.
    chatUI->switchToTab(ChatPanelTab::everyone);
    EXPECT_EQ(chat->unreadCount()->value(), 0);
    autoClear->setValue(false);
    for (int i = 0; i < 150; ++i)
        groupMessage("g-ann", "flood");
    EXPECT_EQ(chatUI->totalUnreadCount()->value(), 150); // no cap
}

} // namespace chattest
