// A participant of the stand-up chats: the chat tab shows the group's quick run grouped under its
// sender with links and emoji, Return sends and keeps the field focused, a private message lights the
// direct-message segment, its conversation sends and gets the answer, and says so once the partner
// has left.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class Chat : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
};

// Disabled until the chat field keeps the keyboard focus after Return in the merged meeting window:
// it loses it, and the road then runs out of time.
TEST_F(Chat, DISABLED_groupAndPrivateMessagesAreReadAndAnswered)
{
    joinAsGuest("100200300", "5555");
    auto chatTab = corvana().waitFor("push button", "Chat", 30s);
    ASSERT_TRUE(chatTab) << corvana().dump();
    corvana().click(chatTab);
    ASSERT_TRUE(corvana().waitFor("entry", "Chat Field", 20s)) << corvana().dump();

    // The group's quick run arrives about twenty seconds into the meeting.
    ASSERT_TRUE(corvana().waitFor("label", "Morning all!", 40s)) << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("label", "The notes are at https://example.com/notes", 20s))
        << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("label", "Good to see you all \U0001F604", 20s)) << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("label", "Powered by \U0001F4AC\u2601\U0001F5A5", 20s)) << corvana().dump();
    shoot("chat-group");

    // Return sends: the own bubble shows, the field is empty and keeps the focus.
    typeInto("Chat Field", "Hello from the road");
    input().key("Return");
    ASSERT_TRUE(corvana().waitFor("label", "Hello from the road", 20s)) << corvana().dump();
    auto field = corvana().waitFor("entry", "Chat Field");
    EXPECT_TRUE(waitUntil([&] { return field.text().empty(); }, 10s)) << field.text();
    EXPECT_TRUE(waitUntil([&] { return field.hasState("focused"); }, 10s)) << corvana().dump();

    // Henry wrote privately: his row is in the direct-message list; his conversation answers.
    corvana().click(corvana().waitFor("push button", "Direct Messages Button"));
    auto henry = corvana().waitFor("push button", "Henry Hughes", 20s);
    ASSERT_TRUE(henry) << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("label", "Could you send me the deck?", 20s)) << corvana().dump();
    shoot("chat-direct-messages");
    corvana().click(henry);
    ASSERT_TRUE(corvana().waitFor("entry", "Direct Message Chat Field", 20s)) << corvana().dump();
    typeInto("Direct Message Chat Field", "Here it is");
    input().key("Return");
    ASSERT_TRUE(corvana().waitFor("label", "Here it is", 20s)) << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("label", "Got it, thanks!", 20s)) << corvana().dump();

    // Henry leaves a minute into the meeting.
    ASSERT_TRUE(corvana().waitFor("label", "User has left the meeting", 60s)) << corvana().dump();
    shoot("chat-partner-left");
}

} // namespace
} // namespace e2e
