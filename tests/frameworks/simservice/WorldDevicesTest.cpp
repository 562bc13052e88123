/*
 * Checks how the world loader reads the devices and permissions sections, both from the default
 * world and from short JSON texts. The texts wrap the section under test in a world with one valid
 * cluster, so that a failure comes from that section. A good text must yield the given values and
 * the defaults for what it omits; a bad one must be refused with an error that names the place or
 * the value at fault.
 */
#include "frameworks/simservice/WorldLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace simservice;

namespace {

// The argument is spliced into the JSON as it stands, so it must be a complete value; "{}" gives a
// section in which everything takes its default.
WorldLoadResult loadDevices(const std::string& devices)
{
    return WorldLoader::loadFromText(
        R"({"clusters": [{"kind": "production", "name": "P", "webURL": "https://p.example",
                                      "serviceURL": "https://api.p.example"}], "devices": )" +
            devices + "}",
        foundation::WallTime{}, "test");
}

} // namespace

TEST(WorldDevices, TheDefaultWorldHasAProblemCameraAndAPairedHeadset)
{
    auto path = WorldLoader::defaultWorldPath();
    ASSERT_TRUE(path);
    auto result = WorldLoader::loadFromFile(*path, foundation::WallTime{});
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& devices = result.world->devices;
    EXPECT_TRUE(devices.present);
    int cameras = 0, problemCameras = 0, pairedHalves = 0, pluggedInLater = 0;
    // Each condition adds one when true. A headset is two devices, each naming its pair, so one
    // headset counts as 2. The halves without a plug time and those plugged in at 20 s are counted
    // apart; an empty plugAt never equals 20.
    for (const auto& device : devices.simulated) {
        cameras += device.kind == "camera";
        problemCameras += device.kind == "camera" && device.problem;
        pairedHalves += device.pair.has_value() && !device.plugAt;
        pluggedInLater += device.pair.has_value() && device.plugAt == 20;
    }
    EXPECT_EQ(cameras, 2);
    EXPECT_EQ(problemCameras, 1);
    EXPECT_EQ(pairedHalves, 2);
    EXPECT_EQ(pluggedInLater, 2) << "a second headset, plugged in 20 s after the start";
}

TEST(WorldDevices, ADeviceIsReadWithItsDefaultsAndTimes)
{
    // The microphone names its pair "s" before that device appears in the list, so a pair may
    // refer forward. The link is not mirrored: the speaker, which names no pair, is expected to
    // have none.
    auto result = loadDevices(R"({"realDevices": true, "simulated": [
        {"kind": "microphone", "id": "m", "name": "Mic", "builtInType": "headset", "pair": "s",
         "level": -30, "levelSwing": 6, "channels": 2, "plugAt": 2.5, "unplugAt": 10},
        {"kind": "speaker", "id": "s", "name": "Out", "silent": true}]})");
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& devices = result.world->devices;
    EXPECT_TRUE(devices.realDevices);
    ASSERT_EQ(devices.simulated.size(), 2u);
    const auto& mic = devices.simulated[0];
    EXPECT_EQ(mic.builtInType, "headset");
    EXPECT_EQ(mic.pair, std::optional<std::string>("s"));
    EXPECT_EQ(mic.level, -30);
    EXPECT_EQ(mic.channels, 2);
    EXPECT_EQ(mic.plugAt, std::optional<double>(2.5));
    EXPECT_EQ(mic.unplugAt, std::optional<double>(10));
    const auto& speaker = devices.simulated[1];
    EXPECT_EQ(speaker.builtInType, "internal");
    EXPECT_FALSE(speaker.pair);
    EXPECT_FALSE(speaker.plugAt);
    EXPECT_TRUE(speaker.silent);
    EXPECT_FALSE(loadDevices("{}").world->devices.realDevices);
}

TEST(WorldDevices, BadDevicesRefuseTheWorldNamingWhere)
{
    struct Case {
        const char* devices;
        const char* error;
    };
    // Each row breaks one rule and gives a part of the message to look for. Places are counted
    // from 0, and of two devices with the same id the second is blamed, hence simulated[1]. A pair
    // must name a device that exists, and channels may not be 0.
    const Case cases[] = {
        {R"({"simulated": [{"kind": "scanner", "id": "a", "name": "A"}]})", "devices.simulated[0].kind"},
        {R"({"simulated": [{"kind": "camera", "id": "a", "name": "A", "builtInType": "wifi"}]})",
         "devices.simulated[0].builtInType"},
        {R"({"simulated": [{"kind": "camera", "id": "a", "name": "A"}, {"kind": "camera", "id": "a", "name": "B"}]})",
         "devices.simulated[1].id"},
        {R"({"simulated": [{"kind": "microphone", "id": "a", "name": "A", "pair": "nobody"}]})", "nobody"},
        {R"({"simulated": [{"kind": "microphone", "id": "a", "name": "A", "channels": 0}]})", "channels"},
        {R"({"simulated": [{"kind": "camera", "id": "a"}]})", "name"},
        {R"({"simulated": {}})", "expected an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devices);
        auto result = loadDevices(c.devices);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

TEST(WorldPermissions, StatusesAreReadAndUnknownOnesRefused)
{
    auto load = [](const std::string& permissions) {
        return WorldLoader::loadFromText(
            R"({"clusters": [{"kind": "production", "name": "P", "webURL": "https://p.example",
                              "serviceURL": "https://api.p.example"}], "permissions": )" +
                permissions + "}",
            foundation::WallTime{}, "test");
    };
    auto read = load(R"({"camera": "denied", "grantOnPrivacyPane": false})");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.world->permissions.present);
    EXPECT_EQ(read.world->permissions.camera, "denied");
    // Left out of the text above, so this is the default status.
    EXPECT_EQ(read.world->permissions.microphone, "granted");
    EXPECT_FALSE(read.world->permissions.grantOnPrivacyPane);

    // An unknown word refuses the whole world here instead of falling back to a default, and the
    // message gives both the field and the word.
    auto unknown = load(R"({"microphone": "maybe"})");
    EXPECT_FALSE(unknown.ok());
    EXPECT_NE(unknown.error.find("permissions.microphone: unknown value \"maybe\""), std::string::npos)
        << unknown.error;

    auto none = WorldLoader::loadFromFile(*WorldLoader::defaultWorldPath(), foundation::WallTime{});
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.world->permissions.present) << "the default world keeps the desktop's answers";
    auto stalled = std::find_if(none.world->meetings.begin(), none.world->meetings.end(),
                                [](const auto& meeting) { return meeting.meetingID == "290290290"; });
    // Stops the test when the meeting is gone, since the end iterator must not be dereferenced
    // below.
    ASSERT_NE(stalled, none.world->meetings.end());
    EXPECT_EQ(stalled->audioThreadDeadlockAt, 3.0);
}
