// The stand-up's moderator opens the lists and dialogs of the meeting (the audio menu of the call
// controls, the settings tab's device lists, the leave popover) and closes them: the first click on a
// call control right after one closes acts, as every click does.

#include "tests/e2e/CorvanaTest.h"

#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class ClickAfterClose : public CorvanaTest {
protected:
    void prepareHome() override
    {
        writeSettings(R"({"AudioSelection": "computer"})");
        // Nobody mutes everyone (a muted guest's click does not unmute), shares or asks for control (whose
        // dialogs would come between) meanwhile.
        useWorldWithout("100200300", {"muteEveryone", "unmuteEveryone", "startSharing", "stopSharing",
                                      "requestRemoteControl", "remoteControlInput"});
    }

    // The call control whose identifier is `identifier` (the self views' own microphone buttons are
    // named "Mute Audio" too, by name only).
    Accessible callControl(const std::string& identifier)
    {
        for (const auto& button : corvana().application().findAll("push button"))
            if (button.identifier() == identifier)
                return button;
        return {};
    }
    // Whether it shows its muted state, read from the control as it shows now.
    std::optional<bool> muted(const std::string& identifier)
    {
        auto button = callControl(identifier);
        if (!button)
            return std::nullopt;
        return button.hasState("checked");
    }
    // Clicks it as `clickControl` does: once it rests under the pointer in the meeting window.
    void clickCallControl(const std::string& identifier)
    {
        clickControl(identifier, [&] { return callControl(identifier); });
    }

    std::size_t listsShown() { return corvana().application().findAll("menu").size(); }

    // Opens a list by a click on `opener` (a node of `role`) and closes it with Escape.
    void openAndEscape(const std::string& role, const std::string& opener)
    {
        const std::size_t before = listsShown();
        if (role == "push button") {
            clickControl(opener);
            ASSERT_FALSE(HasFatalFailure());
        } else {
            auto node = corvana().waitFor(role, opener, 10s);
            ASSERT_TRUE(node) << opener << "\n" << corvana().dump();
            corvana().click(node);
        }
        ASSERT_TRUE(waitUntil([&] { return listsShown() > before; }, 10s)) << opener << "'s list\n"
                                                                           << corvana().dump();
        input().key("Escape");
        ASSERT_TRUE(waitUntil([&] { return listsShown() == before; }, 10s)) << opener << "'s list closed\n"
                                                                            << corvana().dump();
    }

    // One click on each of the call controls that toggle acts at once.
    void eachClickActs(const std::string& after)
    {
        for (const char* control : {"Mute Audio", "Mute Video"}) {
            std::optional<bool> before;
            ASSERT_TRUE(keepControlsShownUntil(
                [&](const ScreenRect&) { return (before = muted(control)).has_value(); }, 30s))
                << control << "\n"
                << corvana().dump();
            clickCallControl(control);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(
                keepControlsShownUntil([&](const ScreenRect&) { return muted(control) == !*before; }, 20s))
                << "one click on " << control << " after " << after << "\n"
                << corvana().dump();
        }
    }
};

TEST_F(ClickAfterClose, theFirstClickOnACallControlAfterAListClosesActs)
{
    joinAsGuest("100200300", "5555");
    ASSERT_FALSE(HasFatalFailure());

    // The audio menu of the call controls.
    openAndEscape("push button", "Switch Audio");
    ASSERT_FALSE(HasFatalFailure());
    eachClickActs("the audio menu closed with Escape");

    // The settings tab's device lists.
    clickControl("Settings");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(corvana().waitFor("panel", "Settings Panel", 20s)) << corvana().dump();
    for (const char* dropdown : {"Camera Dropdown", "Microphone Dropdown", "Speaker Dropdown"}) {
        openAndEscape("combo box", dropdown);
        ASSERT_FALSE(HasFatalFailure());
        eachClickActs(std::string("the ") + dropdown + "'s list closed with Escape");
    }

    // A click outside the open camera list closes it (and does nothing else, as outside a menu).
    auto camera = corvana().waitFor("combo box", "Camera Dropdown", 10s);
    ASSERT_TRUE(camera) << corvana().dump();
    const std::size_t before = listsShown();
    corvana().click(camera);
    ASSERT_TRUE(waitUntil([&] { return listsShown() > before; }, 10s)) << corvana().dump();
    const auto meeting = corvana().waitFor("panel", "Meeting").extents();
    input().click(meeting.x + 40, meeting.y + meeting.height - 40);
    ASSERT_TRUE(waitUntil([&] { return listsShown() == before; }, 10s)) << "a click outside closed the list\n"
                                                                        << corvana().dump();
    eachClickActs("the camera list closed by a click outside");

    // The moderator's leave popover, left by its Cancel.
    clickCallControl("Leave");
    ASSERT_FALSE(HasFatalFailure());
    auto cancel = corvana().waitFor("push button", "Cancel", 10s);
    ASSERT_TRUE(cancel) << "the leave popover\n" << corvana().dump();
    corvana().click(cancel);
    ASSERT_TRUE(corvana().waitForGone("push button", "Cancel", 10s)) << "the popover closed\n"
                                                                     << corvana().dump();
    eachClickActs("the leave popover closed by its Cancel");
    EXPECT_TRUE(corvana().application().find("panel", "Meeting")) << "still in the meeting";
}

} // namespace
} // namespace e2e
