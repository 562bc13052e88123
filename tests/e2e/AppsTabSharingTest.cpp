// The apps tab's content apps start through the share flow: with nothing shared, "Start annotation"
// opens the screen picker and annotates the screen picked; while Mia shares, the tile asks before
// taking over, and Continue leads to the picker. And with six cameras, the sixth is picked from the
// camera menu after scrolling it into view.

#include "tests/e2e/CorvanaTest.h"

#include <fstream>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPickScreen = "Click here to start sharing this screen";

class AppsTabSharing : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }

    // The apps tab's grid, shown from the side panel's tab bar.
    void openTheAppsTab()
    {
        auto apps = corvana().waitFor("push button", "Apps", 30s);
        ASSERT_TRUE(apps) << corvana().dump();
        corvana().click(apps);
        ASSERT_TRUE(corvana().waitFor("panel", "Apps Panel", 20s)) << corvana().dump();
    }
    Accessible annotationTile()
    {
        return corvana().application().find("push button", "startAnnotationButton");
    }
    // Picks this screen in the picker the tile opened; the tile then reads END.
    void pickTheScreenAndSeeAnnotation()
    {
        auto screen = corvana().waitFor("push button", kPickScreen, 20s);
        ASSERT_TRUE(screen) << "the screen picker\n" << corvana().dump();
        shoot("annotation-screen-picker");
        corvana().click(screen);
        EXPECT_TRUE(waitUntil(
            [&] {
                auto tile = annotationTile();
                return tile && tile.name() == "End Annotation";
            },
            20s))
            << corvana().dump();
        // The picker plays its confirmation, then goes; the screen is shared and annotated.
        EXPECT_TRUE(corvana().waitForGone("push button", kPickScreen, 10s)) << corvana().dump();
        EXPECT_TRUE(corvana().waitFor("label", "Everyone in the meeting sees what you share.", 20s))
            << corvana().dump();
        shoot("annotating-the-picked-screen");
    }
};

// The test world's stand-up with nobody sharing in it.
class AppsTabNothingShared : public AppsTabSharing {
protected:
    void prepareHome() override
    {
        AppsTabSharing::prepareHome();
        useWorldWhereNobodyShares("100200300");
    }
};

TEST_F(AppsTabNothingShared, startAnnotationPicksAScreenFirst)
{
    // The stand-up: its moderator is in and nobody shares.
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    openTheAppsTab();
    if (HasFatalFailure())
        return;
    auto tile = corvana().waitFor("push button", "startAnnotationButton", 20s);
    ASSERT_TRUE(tile) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return tile.hasState("enabled"); }, 30s)) << corvana().dump();
    EXPECT_EQ(tile.name(), "Start Annotation");
    corvana().click(tile);
    pickTheScreenAndSeeAnnotation();
}

TEST_F(AppsTabSharing, whileMiaSharesTheTileAsksBeforeTakingOver)
{
    signInAsAlice();
    typeInto("Meeting ID", "400500600");
    auto join = corvana().waitFor("push button", "JOIN");
    ASSERT_TRUE(join) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return join.hasState("enabled"); })) << corvana().dump();
    corvana().click(join);
    if (auto computerAudio = corvana().waitFor("menu item", "Join with Computer Audio", 10s))
        corvana().click(computerAudio);
    ASSERT_TRUE(corvana().waitFor("panel", "Meeting", 40s)) << corvana().dump();
    openTheAppsTab();
    if (HasFatalFailure())
        return;
    auto tile = corvana().waitFor("push button", "startAnnotationButton", 20s);
    ASSERT_TRUE(tile) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return tile.hasState("enabled"); }, 30s)) << corvana().dump();

    const std::string question =
        "This will replace Mia Moreno's screen share. Are you sure you want to take over?";
    corvana().click(tile);
    ASSERT_TRUE(corvana().waitFor("label", question, 20s)) << corvana().dump();
    EXPECT_FALSE(corvana().application().find("push button", kPickScreen))
        << "nothing opens before the answer";
    shoot("apps-tab-take-over-question");
    auto cancel = corvana().waitFor("push button", "Cancel Button", 5s);
    ASSERT_TRUE(cancel) << corvana().dump();
    corvana().click(cancel);
    ASSERT_TRUE(corvana().waitForGone("label", question, 10s)) << corvana().dump();
    EXPECT_FALSE(corvana().application().find("push button", kPickScreen));
    EXPECT_EQ(annotationTile().name(), "Start Annotation") << "Mia keeps the stage";

    corvana().click(annotationTile());
    ASSERT_TRUE(corvana().waitFor("label", question, 20s)) << corvana().dump();
    auto proceed = corvana().waitFor("push button", "Continue Button", 5s);
    ASSERT_TRUE(proceed) << corvana().dump();
    corvana().click(proceed);
    pickTheScreenAndSeeAnnotation();
}

// The test world with four more cameras on the desktop: six in all.
class SixCameras : public CorvanaTest {
protected:
    void prepareHome() override
    {
        auto world = nlohmann::json::parse(std::ifstream(std::string(CORVANA_E2E_DIR) + "/world.json"));
        auto& simulated = world["devices"]["simulated"];
        for (auto& device : simulated)
            if (device["kind"] == "camera")
                device.erase("problem");
        for (int i = 1; i <= 4; ++i)
            simulated.push_back({{"kind", "camera"},
                                 {"id", "sim-studio-camera-" + std::to_string(i)},
                                 {"name", "Studio Camera " + std::to_string(i)},
                                 {"builtInType", "usb"},
                                 {"pattern", "ball"}});
        const auto path = _desktop->folder() / "six-cameras-world.json";
        std::ofstream(path) << world.dump(2);
        _desktop->setEnvironment("CORVANA_WORLD", path.string());
    }

    static bool inside(const ScreenRect& inner, const ScreenRect& outer)
    {
        return !inner.empty() && inner.y >= outer.y && inner.y + inner.height <= outer.y + outer.height;
    }
};

TEST_F(SixCameras, theSixthCameraIsPickedFromTheMenuAfterScrolling)
{
    auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
    ASSERT_TRUE(guest) << corvana().dump();
    corvana().click(guest);
    // The device drawer slides in as the dashboard opens: the dropdown is clicked where it rests.
    Accessible dropdown;
    ASSERT_TRUE(waitUntil([&] {
        dropdown = corvana().application().find("combo box", "Camera Dropdown");
        if (!dropdown || !dropdown.hasState("showing"))
            return false;
        const auto at = dropdown.extents();
        std::this_thread::sleep_for(200ms);
        return !at.empty() && dropdown.extents() == at;
    })) << corvana().dump();
    corvana().click(dropdown);
    auto menu = corvana().waitFor("menu", "Cameras", 10s);
    ASSERT_TRUE(menu) << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("menu item", "Simulated Camera", 10s)) << corvana().dump();
    std::this_thread::sleep_for(600ms); // the menu has grown to its height
    const auto area = menu.extents();
    const auto window = corvana().application().find("frame", "Corvana");
    ASSERT_TRUE(window) << corvana().dump();
    EXPECT_GE(area.y, window.extents().y) << "the menu keeps inside the window";
    // In the menu's order the studio cameras come last; the sixth is below what shows.
    auto sixth = corvana().application().find("menu item", "Studio Camera 4", false);
    ASSERT_TRUE(sixth) << corvana().dump();
    EXPECT_FALSE(inside(sixth.extents(), area)) << "four rows show at once";
    shoot("camera-menu-six-cameras");

    // The wheel over the menu scrolls the sixth camera into view (a notch moves 10 points; a look at
    // the menu's rows takes a while, so each look follows a few notches).
    input().moveTo(area.centerX(), area.centerY());
    ASSERT_TRUE(waitUntil(
        [&] {
            for (int notch = 0; notch < 8; ++notch)
                input().click(area.centerX(), area.centerY(), 5);
            sixth = corvana().application().find("menu item", "Studio Camera 4", false);
            return sixth && inside(sixth.extents(), area);
        },
        20s))
        << corvana().dump();
    shoot("camera-menu-scrolled");
    corvana().click(sixth);
    EXPECT_TRUE(waitUntil(
        [&] {
            auto closed = corvana().application().find("combo box", "Camera Dropdown");
            return closed && closed.name() == "Studio Camera 4";
        },
        20s))
        << corvana().dump();
}

} // namespace
} // namespace e2e
