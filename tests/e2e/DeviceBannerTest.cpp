// A guest on the dashboard plugs a USB headset in: the dashboard tells of the new headset, and USE
// makes both of its halves the current microphone and speaker.

#include "tests/e2e/CorvanaTest.h"

#include <fstream>

namespace e2e {
namespace {

class DeviceBanner : public CorvanaTest {
protected:
    // The test world with a headset that is plugged in some seconds after the start.
    void prepareHome() override
    {
        auto world = nlohmann::json::parse(std::ifstream(std::string(CORVANA_E2E_DIR) + "/world.json"));
        auto& simulated = world["devices"]["simulated"];
        ASSERT_TRUE(simulated.is_array()) << "the world lists simulated devices";
        simulated.push_back({{"kind", "microphone"},
                             {"id", "e2e-headset-microphone"},
                             {"name", "USB Headset Microphone"},
                             {"builtInType", "usb"},
                             {"pair", "e2e-headset-speaker"},
                             {"plugAt", 12}});
        simulated.push_back({{"kind", "speaker"},
                             {"id", "e2e-headset-speaker"},
                             {"name", "USB Headset"},
                             {"builtInType", "usb"},
                             {"pair", "e2e-headset-microphone"},
                             {"plugAt", 12}});
        const auto path = _desktop->folder() / "headset-world.json";
        std::ofstream(path) << world.dump(2);
        _desktop->setEnvironment("CORVANA_WORLD", path.string());
    }
};

TEST_F(DeviceBanner, aPluggedInHeadsetIsAnnouncedAndUseSelectsIt)
{
    auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
    ASSERT_TRUE(guest) << corvana().dump();
    corvana().click(guest);
    ASSERT_TRUE(corvana().waitFor("entry", "Meeting ID")) << corvana().dump();

    ASSERT_TRUE(corvana().waitFor("label", "New Headset Detected")) << corvana().dump() << corvana().log();
    auto use = corvana().waitFor("push button", "USE");
    ASSERT_TRUE(use) << corvana().dump();
    corvana().click(use);
    EXPECT_TRUE(waitUntil([&] {
        return corvana().log().find(
                   "the current microphone is \"USB Headset Microphone\", the current speaker "
                   "\"USB Headset\"") != std::string::npos;
    })) << corvana().log();
    EXPECT_TRUE(corvana().waitForGone("label", "New Headset Detected"))
        << "the banner closes after its success mark";
}

} // namespace
} // namespace e2e
