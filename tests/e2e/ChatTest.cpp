// A participant of the stand-up chats: a private message lights the direct-message segment and its
// conversation sends and gets the answer; the chat tab shows the group's quick run grouped under its
// sender with links and emoji; Return sends and keeps the field focused, also while the meeting's
// dialogs come and go; the conversation says so once the partner has left.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class Chat : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }

    // Looks in the side panel only: a walk of the whole meeting window over the accessibility bus is
    // slow while the meeting's videos play, and Henry's conversation has to be answered before he leaves.
    Accessible inSidePanel(const std::string& role, const std::string& name,
                           std::chrono::milliseconds limit = 30s)
    {
        if (!_sidePanel)
            _sidePanel = corvana().waitFor("panel", "Side panel", 30s);
        Accessible found;
        waitUntil([&] { return bool(found = _sidePanel.find(role, name)); }, limit);
        return found;
    }

    // Opens the conversation with `partner` from the direct-message list. The list re-sorts as partners
    // write, join and leave, so the row is looked up again for each try.
    bool openConversation(const std::string& partner)
    {
        return waitUntil(
            [&] {
                if (auto row = inSidePanel("push button", partner))
                    corvana().click(row);
                return bool(inSidePanel("entry", "Direct Message Chat Field", 5s));
            },
            60s);
    }

    Accessible _sidePanel;
};

TEST_F(Chat, groupAndPrivateMessagesAreReadAndAnswered)
{
    joinAsGuest("100200300", "5555");
    auto chatTab = corvana().waitFor("push button", "Chat", 30s);
    ASSERT_TRUE(chatTab) << corvana().dump();
    corvana().click(chatTab);
    ASSERT_TRUE(inSidePanel("entry", "Chat Field")) << corvana().dump();

    // Henry writes privately twelve seconds in: his row is in the direct-message list with the
    // message as its preview, and his conversation answers.
    corvana().click(inSidePanel("push button", "Direct Messages Button"));
    ASSERT_TRUE(inSidePanel("push button", "Henry Hughes")) << corvana().dump();
    ASSERT_TRUE(inSidePanel("label", "Could you send me the deck?")) << corvana().dump();
    shoot("chat-direct-messages");
    ASSERT_TRUE(openConversation("Henry Hughes")) << corvana().dump();
    typeInto("Direct Message Chat Field", "Here it is");
    input().key("Return");
    ASSERT_TRUE(inSidePanel("label", "Here it is")) << corvana().dump();
    ASSERT_TRUE(inSidePanel("label", "Got it, thanks!")) << corvana().dump();

    // The group's quick run arrived about twenty seconds in.
    corvana().click(inSidePanel("push button", "Everyone Button"));
    ASSERT_TRUE(inSidePanel("label", "Morning all!")) << corvana().dump();
    ASSERT_TRUE(inSidePanel("label", "The notes are at https://example.com/notes")) << corvana().dump();
    ASSERT_TRUE(inSidePanel("label", "Good to see you all \U0001F604")) << corvana().dump();
    ASSERT_TRUE(inSidePanel("label", "Powered by \U0001F4AC\u2601\U0001F5A5")) << corvana().dump();
    shoot("chat-group");

    // The user types while Henry asks for control and leaves, so that his request gives way to the
    // notice that he cancelled it: the field keeps the keyboard through both dialogs, and Return sends.
    typeInto("Chat Field", "Hello from the road");
    ASSERT_TRUE(corvana().waitFor("label", "Request cancelled", 60s)) << corvana().dump();
    auto field = inSidePanel("entry", "Chat Field");
    EXPECT_TRUE(field.hasState("focused")) << corvana().dump();
    input().key("Return");
    ASSERT_TRUE(inSidePanel("label", "Hello from the road")) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return field.text().empty(); }, 10s)) << field.text();
    EXPECT_TRUE(waitUntil([&] { return field.hasState("focused"); }, 10s)) << corvana().dump();

    // Henry's conversation says that he has gone.
    corvana().click(inSidePanel("push button", "Direct Messages Button"));
    ASSERT_TRUE(openConversation("Henry Hughes")) << corvana().dump();
    auto conversation = inSidePanel("", "Direct Message Chat Panel");
    ASSERT_TRUE(conversation) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return bool(conversation.find("label", "User has left the meeting")); }, 30s))
        << corvana().dump();
    EXPECT_TRUE(conversation.find("label", "Got it, thanks!")) << corvana().dump();
    shoot("chat-partner-left");
}

} // namespace
} // namespace e2e
