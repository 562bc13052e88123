// A new user's first run, from a fresh home: the welcome dialog greets with confetti, its button brings
// the audio-connection prompt, saving a choice leaves the sign-in screen free, and signed in as alice
// the dashboard's mute hint follows, inside the window, then the calendar selection, through Google to its
// success card. The road's world has the owner's calendar import on.

#include "tests/e2e/CorvanaTest.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class FirstRun : public CorvanaTest {
protected:
    bool firstRunDone() const override { return false; }
    void prepareHome() override { useWorldWithCalendarImport(); }

    std::string settings() const
    {
        std::ifstream in(_desktop->home() / ".config" / "corvana" / "com.corvananet.Zelk.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(FirstRun, welcomeThenTheAudioPromptThenTheMuteHintThenTheCalendarSelection)
{
    auto gotIt = corvana().waitFor("push button", "GOT IT!", 20s);
    ASSERT_TRUE(gotIt) << "the welcome dialog\n" << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("label", "Welcome to Corvana!")) << corvana().dump();
    EXPECT_FALSE(corvana().application().find("push button", "SAVE & CONTINUE"))
        << "the welcome dialog comes first";
    std::this_thread::sleep_for(800ms);
    shoot("welcome-confetti");
    corvana().click(gotIt);

    auto save = corvana().waitFor("push button", "SAVE & CONTINUE", 20s);
    ASSERT_TRUE(save) << "the audio-connection prompt\n" << corvana().dump();
    EXPECT_TRUE(corvana().waitForGone("push button", "GOT IT!")) << corvana().dump();
    EXPECT_FALSE(save.hasState("enabled")) << "nothing is chosen yet";
    // The two choices are radio buttons, neither checked until one is clicked.
    auto computer = corvana().waitFor("radio button", "Use computer audio");
    ASSERT_TRUE(computer) << corvana().dump();
    auto phone = corvana().waitFor("radio button", "Use phone audio");
    ASSERT_TRUE(phone) << corvana().dump();
    EXPECT_FALSE(computer.hasState("checked"));
    corvana().click(computer);
    ASSERT_TRUE(waitUntil([&] { return save.hasState("enabled"); })) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return computer.hasState("checked"); })) << corvana().dump();
    EXPECT_FALSE(phone.hasState("checked"));
    shoot("audio-prompt");
    corvana().click(save);
    EXPECT_TRUE(corvana().waitForGone("push button", "SAVE & CONTINUE")) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return settings().find("\"computer\"") != std::string::npos; }))
        << settings();

    signInAsAlice();
    if (HasFatalFailure())
        return;
    // A user who never joined with audio and video is first shown the mute controls.
    auto hintTitle = corvana().waitFor("label", "Get ready for your meetings!", 20s);
    ASSERT_TRUE(hintTitle) << corvana().dump();
    auto hintGotIt = corvana().waitFor("push button", "GOT IT!");
    ASSERT_TRUE(hintGotIt) << corvana().dump();
    // The hint points at the mute controls near the window's bottom: it stands above them, inside the
    // window, rather than hang below it.
    const auto window = corvana().application().find("frame", "").extents();
    for (const auto& part : {hintTitle, hintGotIt}) {
        const auto box = part.extents();
        EXPECT_TRUE(box.x >= window.x && box.y >= window.y && box.x + box.width <= window.x + window.width &&
                    box.y + box.height <= window.y + window.height)
            << part.name() << " at " << box.x << "," << box.y << " " << box.width << "x" << box.height
            << " lies outside the window at " << window.x << "," << window.y << " " << window.width << "x"
            << window.height;
    }
    shoot("dashboard-mute-hint");
    corvana().click(hintGotIt);
    EXPECT_TRUE(corvana().waitForGone("label", "Get ready for your meetings!", 10s)) << corvana().dump();

    // Last in the chain: the calendar selection.
    ASSERT_TRUE(corvana().waitFor("label", "Which calendar do you use for your meetings?", 20s))
        << corvana().dump();
    auto google = corvana().waitFor("radio button", "Google Calendar");
    ASSERT_TRUE(google) << corvana().dump();
    corvana().click(google);
    auto next = corvana().waitFor("push button", "Continue");
    ASSERT_TRUE(next) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return next.hasState("enabled"); })) << corvana().dump();
    corvana().click(next);
    EXPECT_TRUE(corvana().waitFor("label", "Connected to calendar!", 20s)) << corvana().dump();
}

} // namespace
} // namespace e2e