// Henry shares his screen into the stand-up and, later, asks to control the guest's desktop: the guest
// sees his content on the stage, accepts his request, and his pointer moves on this desktop; when he
// leaves, the control ends with its dialog and nothing he pressed stays pressed.

#include "tests/e2e/CorvanaTest.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class RemoteControl : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }

    // What `xdotool` prints for the arguments, as another program on the desktop sees it.
    std::string xdotool(const std::vector<std::string>& arguments)
    {
        const auto out = _desktop->folder() / "xdotool.out";
        std::filesystem::remove(out);
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const pid_t pid = _desktop->spawn(argv, out);
        if (Desktop::waitForExit(pid, 10s) != 0)
            return "<xdotool failed>";
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The value of `name` in `xdotool ... --shell` output.
    static int shellValue(const std::string& text, const std::string& name)
    {
        const auto at = text.find(name + "=");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + name.size() + 1);
    }
};

TEST_F(RemoteControl, henrysShareFillsTheStageAndHisControlMovesThisPointerUntilHeLeaves)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    // His share (22 to 45 s) fills the stage: a light page where the speakers' pictures were.
    auto meeting = corvana().waitFor("panel", "Meeting");
    ASSERT_TRUE(meeting);
    const auto window = meeting.extents();
    const auto light = [&](int x, int y) {
        const auto pixel = input().pixel(x, y);
        return ((pixel >> 16) & 0xFF) > 220 && ((pixel >> 8) & 0xFF) > 220 && (pixel & 0xFF) > 220;
    };
    EXPECT_TRUE(waitUntil(
        [&] {
            return light(window.x + window.width / 3, window.y + window.height * 3 / 5) &&
                   light(window.x + window.width * 2 / 3, window.y + window.height * 3 / 5);
        },
        45s))
        << corvana().dump();
    shoot("remote-control-received-content");

    // At 50 s he asks for control of this desktop.
    auto accept = corvana().waitFor("push button", "Accept RDC", 60s);
    ASSERT_TRUE(accept) << corvana().dump();
    shoot("remote-control-request");
    corvana().click(accept);

    const auto geometry = xdotool({"getdisplaygeometry", "--shell"});
    const int width = shellValue(geometry, "WIDTH");
    const int height = shellValue(geometry, "HEIGHT");
    ASSERT_GT(width, 0) << geometry;
    // His last move (56 s) puts the pointer in the middle of the shared display.
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto location = xdotool({"getmouselocation", "--shell"});
            return std::abs(shellValue(location, "X") - (width - 1) / 2) <= 2 &&
                   std::abs(shellValue(location, "Y") - (height - 1) / 2) <= 2;
        },
        20s))
        << xdotool({"getmouselocation", "--shell"});
    shoot("remote-control-controlled");

    // He leaves at 58 s, holding a button and a key: control ends, and both are let go.
    EXPECT_TRUE(corvana().waitFor("label", "Desktop control ended", 20s)) << corvana().dump();
    EXPECT_FALSE(input().anyButtonDown());
    EXPECT_FALSE(input().anyKeyDown());
    shoot("remote-control-ended");
}

// Control of this desktop sends the meeting window back and shares the screen; once the control
// ended and its dialog is closed, each click on the call controls acts at once: the first stops the
// share that the control started, the next opens the share picker.
TEST_F(RemoteControl, eachClickAfterTheControlEndedDialogActs)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    auto accept = corvana().waitFor("push button", "Accept RDC", 90s);
    ASSERT_TRUE(accept) << corvana().dump();
    corvana().click(accept);
    ASSERT_TRUE(corvana().waitFor("label", "Desktop control ended", 30s)) << corvana().dump();
    auto okay = corvana().waitFor("push button", "Okay Button", 5s);
    ASSERT_TRUE(okay) << corvana().dump();
    corvana().click(okay);
    ASSERT_TRUE(corvana().waitForGone("label", "Desktop control ended", 10s)) << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("push button", "Stop sharing", 10s)) << "the desktop is still shared\n"
                                                                       << corvana().dump();

    auto share = wakeControls("Share Screen");
    ASSERT_TRUE(share) << corvana().dump();
    EXPECT_TRUE(share.hasState("checked")) << "the control shows the running share";
    // On a busy machine the meeting window takes its time to answer the click that ends the share.
    corvana().click(wakeControls("Share Screen"));
    EXPECT_TRUE(corvana().waitForGone("push button", "Stop sharing", 60s))
        << "the first click did not stop the share\n"
        << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return !share.hasState("checked"); }, 60s)) << corvana().dump();
    corvana().click(wakeControls("Share Screen"));
    EXPECT_TRUE(corvana().waitFor("push button", "Click here to start sharing this screen", 60s))
        << "the next click did not open the share picker\n"
        << corvana().dump();
}

} // namespace
} // namespace e2e
