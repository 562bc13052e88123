// A moderator opens the side panel of the stand-up on the people tab: everyone is listed, the
// who's-talking filter narrows the list, copying the link puts it on the desktop's clipboard and turns
// the button to its copied look, and the close button closes the panel.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class SidePanel : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
};

TEST_F(SidePanel, thePeopleTabListsFiltersCopiesTheLinkAndCloses)
{
    joinAsGuest("100200300", "5555");
    auto people = corvana().waitFor("push button", "People", 30s);
    ASSERT_TRUE(people) << corvana().dump();
    corvana().click(people);
    ASSERT_TRUE(corvana().waitFor("panel", "People Panel", 20s)) << corvana().dump();
    // Everyone of the stand-up is listed, the local participant first.
    ASSERT_TRUE(corvana().waitFor("label", "Gail Guest (me)", 20s)) << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("label", "Frank Foster", 20s)) << corvana().dump();
    shoot("side-panel-people");

    // Who's talking leaves out whoever is silent: the local participant says nothing.
    corvana().click(corvana().waitFor("push button", "Who's Talking Filter"));
    EXPECT_TRUE(corvana().waitForGone("label", "Gail Guest (me)", 20s)) << corvana().dump();
    corvana().click(corvana().waitFor("push button", "Everyone"));
    EXPECT_TRUE(corvana().waitFor("label", "Gail Guest (me)", 20s)) << corvana().dump();

    auto copy = corvana().waitFor("push button", "Copy Meeting Link");
    ASSERT_TRUE(copy) << corvana().dump();
    const auto link = copy.name();
    ASSERT_NE(link.find("100200300"), std::string::npos) << link;
    corvana().click(copy);
    // The button shows the copied look for two seconds, then the link again.
    // The button itself is asked, not the whole tree: the look lasts two seconds.
    EXPECT_TRUE(waitUntil([&] { return copy.name() == "COPIED!"; }, 5s)) << copy.name();
    shoot("side-panel-copied");
    EXPECT_TRUE(waitUntil([&] { return clipboard() == link; }, 10s)) << clipboard();
    EXPECT_TRUE(waitUntil([&] { return copy.name() == link; }, 10s)) << copy.name();

    auto close = corvana().waitFor("push button", "Close Side Panel");
    ASSERT_TRUE(close) << corvana().dump();
    corvana().click(close);
    EXPECT_TRUE(corvana().waitForGone("panel", "People Panel", 20s)) << corvana().dump();
}

} // namespace
} // namespace e2e
