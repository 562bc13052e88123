// While Henry shares into the stand-up, the guest starts a share of her own: the take-over question
// names Henry first. Cancel leaves his share on the stage and nothing shared; asked again, Continue
// opens the picker, and the screen she picks replaces his share.

#include "tests/e2e/CorvanaTest.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class TakeOver : public CorvanaTest {
protected:
    // The test world, with Henry sharing until just before he leaves and asking for no control, so
    // that the road's clicks fit into his share on a busy machine too.
    void prepareHome() override
    {
        writeSettings(R"({"AudioSelection": "computer"})");
        auto world = nlohmann::json::parse(std::ifstream(std::string(CORVANA_E2E_DIR) + "/world.json"));
        bool found = false;
        for (auto& meeting : world["meetings"]) {
            if (meeting["meetingID"] != "100200300")
                continue;
            for (auto& participant : meeting["participants"]) {
                if (participant["name"] != "Henry Hughes")
                    continue;
                auto script = nlohmann::json::array();
                for (auto step : participant["script"]) {
                    const auto action = step["action"].get<std::string>();
                    if (action == "requestRemoteControl" || action == "remoteControlInput")
                        continue;
                    if (action == "stopSharing")
                        step["at"] = participant["leaveAt"].get<double>() - 1;
                    script.push_back(step);
                }
                participant["script"] = script;
                found = true;
            }
        }
        ASSERT_TRUE(found) << "Henry is in the stand-up of the test world";
        const auto path = _desktop->folder() / "long-share-world.json";
        std::ofstream(path) << world.dump(2);
        _desktop->setEnvironment("CORVANA_WORLD", path.string());
    }

    bool light(int x, int y)
    {
        const auto pixel = input().pixel(x, y);
        return ((pixel >> 16) & 0xFF) > 220 && ((pixel >> 8) & 0xFF) > 220 && (pixel & 0xFF) > 220;
    }
    // Henry's shared page fills the stage: light where the speakers' pictures were.
    bool henrysPageShows(const ScreenRect& window)
    {
        return light(window.x + window.width / 3, window.y + window.height * 3 / 5) &&
               light(window.x + window.width * 2 / 3, window.y + window.height * 3 / 5);
    }
    static constexpr const char* kPickScreen = "Click here to start sharing this screen";
    // The stage's word while the user shares.
    static constexpr const char* kEveryoneSees = "Everyone in the meeting sees what you share.";
};

TEST_F(TakeOver, aShareWhileHenrySharesAsksFirstAndReplacesHisOnlyOnContinue)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    auto meeting = corvana().waitFor("panel", "Meeting");
    ASSERT_TRUE(meeting);
    const auto window = meeting.extents();
    ASSERT_TRUE(waitUntil([&] { return henrysPageShows(window); }, 45s)) << corvana().dump();

    const std::string question =
        "This will replace Henry Hughes's screen share. Are you sure you want to take over?";
    clickControl("Share Screen");
    ASSERT_TRUE(corvana().waitFor("label", question, 10s)) << corvana().dump();
    shoot("take-over-question");
    auto cancel = corvana().waitFor("push button", "Cancel Button", 5s);
    ASSERT_TRUE(cancel) << corvana().dump();
    corvana().click(cancel);
    ASSERT_TRUE(corvana().waitForGone("label", question, 10s)) << corvana().dump();
    // Nothing is shared: no picker, and Henry's page is still on the stage.
    EXPECT_FALSE(corvana().application().find("push button", kPickScreen));
    EXPECT_TRUE(henrysPageShows(window)) << corvana().dump();
    EXPECT_FALSE(corvana().application().find("label", kEveryoneSees));

    clickControl("Share Screen");
    ASSERT_TRUE(corvana().waitFor("label", question, 10s)) << corvana().dump();
    auto proceed = corvana().waitFor("push button", "Continue Button", 5s);
    ASSERT_TRUE(proceed) << corvana().dump();
    corvana().click(proceed);
    auto screen = corvana().waitFor("push button", kPickScreen, 20s);
    ASSERT_TRUE(screen) << "the share picker\n" << corvana().dump();
    shoot("take-over-picker");
    corvana().click(screen);
    // Her screen is shared and his share has left the stage.
    EXPECT_TRUE(corvana().waitFor("label", kEveryoneSees, 20s)) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return !henrysPageShows(window); }, 10s));
    shoot("take-over-sharing");
}

} // namespace
} // namespace e2e
