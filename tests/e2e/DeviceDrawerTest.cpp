// The dashboard's device drawer as the user meets it: the settings button opens and closes it, the
// camera is chosen from the camera menu's live pictures, the microphone menu's meters move and the
// speaker menu's "Test" plays on its row's speaker.

#include "tests/e2e/CorvanaTest.h"

#include <cstdlib>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class DeviceDrawer : public CorvanaTest {
protected:
    // The camera dropdown while the drawer shows it on screen.
    Accessible cameraDropdown() { return corvana().application().find("combo box", "Camera Dropdown"); }
    bool cameraDropdownOnScreen()
    {
        auto dropdown = cameraDropdown();
        if (!dropdown || !dropdown.hasState("showing"))
            return false;
        const auto box = dropdown.extents();
        const auto window = corvana().application().find("frame", "");
        return !box.empty() && (!window || box.x + box.width <= window.extents().x + window.extents().width);
    }
};

TEST_F(DeviceDrawer, theSettingsButtonTogglesTheDrawerAndTheSecondCameraIsPickedFromItsPicture)
{
    auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
    ASSERT_TRUE(guest) << corvana().dump();
    corvana().click(guest);
    auto settings = corvana().waitFor("push button", "Settings");
    ASSERT_TRUE(settings) << corvana().dump();

    // Two cameras: the drawer is open by itself; the button closes it and opens it again.
    ASSERT_TRUE(waitUntil([&] { return cameraDropdownOnScreen(); })) << corvana().dump();
    corvana().click(settings);
    EXPECT_TRUE(waitUntil([&] { return !cameraDropdownOnScreen(); })) << "the drawer closed\n"
                                                                      << corvana().dump();
    corvana().click(settings);
    ASSERT_TRUE(waitUntil([&] { return cameraDropdownOnScreen(); })) << "the drawer opened\n"
                                                                     << corvana().dump();

    auto dropdown = cameraDropdown();
    EXPECT_EQ(dropdown.name(), "Simulated Camera") << "the default camera is in use";
    corvana().click(dropdown);
    auto second = corvana().waitFor("menu item", "Simulated Document Camera");
    ASSERT_TRUE(second) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("menu item", "Simulated Camera")) << corvana().dump();
    std::this_thread::sleep_for(600ms); // the menu has grown and the pictures are live
    shoot("camera-menu");
    corvana().click(corvana().waitFor("menu item", "Simulated Document Camera"));

    // The menu closes, and the closed control names the camera the core now uses.
    EXPECT_TRUE(corvana().waitForGone("menu item", "Simulated Document Camera")) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return cameraDropdown().name() == "Simulated Document Camera"; }))
        << corvana().dump();

    // The microphone menu: each row's meter moves with its microphone's level.
    auto microphones = corvana().waitFor("combo box", "Microphone Dropdown");
    ASSERT_TRUE(microphones) << corvana().dump();
    corvana().click(microphones);
    // A menu's row, checked when its device is the current one (which of the headset and the built-in
    // device is taken depends on which was found first).
    auto menuRow = [&](const std::string& name) {
        Accessible row;
        waitUntil([&] {
            row = corvana().application().find("menu item", name);
            if (!row)
                row = corvana().application().find("check menu item", name);
            return bool(row);
        });
        return row;
    };
    auto microphone = menuRow("Simulated Headset Microphone");
    ASSERT_TRUE(microphone) << corvana().dump();
    ASSERT_TRUE(menuRow("Simulated Microphone (Internal Microphone)")) << corvana().dump();
    const auto row = microphone.extents();
    const auto firstLook = input().areaHash(row.x, row.y, row.width, row.height);
    EXPECT_TRUE(
        waitUntil([&] { return input().areaHash(row.x, row.y, row.width, row.height) != firstLook; }, 10s))
        << "the meter stands still";
    shoot("microphone-menu");
    input().key("Escape");
    EXPECT_TRUE(waitUntil([&] {
        return !corvana().application().find("menu item", "Simulated Headset Microphone") &&
               !corvana().application().find("check menu item", "Simulated Headset Microphone");
    })) << corvana().dump();

    // The speaker menu: the row under the pointer offers "Test", which plays on that row's speaker.
    auto speakers = corvana().waitFor("combo box", "Speaker Dropdown");
    ASSERT_TRUE(speakers) << corvana().dump();
    corvana().click(speakers);
    auto headset = menuRow("Simulated Headset");
    ASSERT_TRUE(headset) << corvana().dump();
    const auto headsetRow = headset.extents();
    input().moveTo(headsetRow.centerX(), headsetRow.centerY());
    input().moveTo(headsetRow.centerX() + 4, headsetRow.centerY());
    auto test = corvana().waitFor("push button", "Test", 10s);
    ASSERT_TRUE(test) << corvana().dump();
    shoot("speaker-menu");
    const auto logged = corvana().log().size();
    corvana().click(test);
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto log = corvana().log();
            return log.find("speakerTest", logged) != std::string::npos &&
                   log.find("plays on sim-headset-speaker", logged) != std::string::npos;
        },
        10s))
        << corvana().log().substr(std::min(logged, corvana().log().size()));
}

// The default world with its microphones unplugged, access to them granted.
class DeviceDrawerWithoutMicrophone : public DeviceDrawer {
protected:
    void prepareHome() override
    {
        const auto world = _desktop->folder() / "world-without-microphone.json";
        const std::string script =
            "import json,sys; w=json.load(open(sys.argv[1])); "
            "w['devices']['simulated']=[d for d in w['devices']['simulated'] if d['kind']!='microphone']; "
            "[d.pop('pair',None) for d in w['devices']['simulated']]; "
            "w['permissions']={'camera':'granted','microphone':'granted'}; "
            "json.dump(w,open(sys.argv[2],'w'))";
        const std::string command = "python3 -c \"" + script + "\" '" + std::string(CORVANA_E2E_DIR) +
                                    "/world.json' '" + world.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        _desktop->setEnvironment("CORVANA_WORLD", world.string());
    }
};

TEST_F(DeviceDrawerWithoutMicrophone, theMicrophoneDropdownSaysSoAndItsMarkExplainsIt)
{
    auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
    ASSERT_TRUE(guest) << corvana().dump();
    corvana().click(guest);
    ASSERT_TRUE(waitUntil([&] { return cameraDropdownOnScreen(); })) << corvana().dump();
    auto microphones = corvana().waitFor("combo box", "Microphone Dropdown");
    ASSERT_TRUE(microphones) << corvana().dump();
    EXPECT_EQ(microphones.name(), "No devices");
    auto mark = corvana().waitFor("push button", "No microphone detected");
    ASSERT_TRUE(mark) << corvana().dump();
    corvana().click(mark);
    EXPECT_TRUE(corvana().waitFor("label", "No microphone detected")) << "the popup explains it\n"
                                                                      << corvana().dump();
    shoot("no-microphone-popup");
}

} // namespace
} // namespace e2e
