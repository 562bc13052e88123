/*
 * Checks that the shared device monitor's lists follow the set of simulated devices as they are
 * added, replaced, refused and removed. The fixture starts the monitor with real devices off and
 * nothing in the set; each test then changes the set through SimulatedDevices and reads it back
 * through CaptureDevice, OutputDevice or the monitor. Lists are compared as identifiers in
 * sequence, so the order of the entries is tested along with their presence.
 */
#include "MediaTestSupport.h"

#include "platform/media/CaptureDevice.h"

namespace media::test {
namespace {

using DeviceMonitorTest = SimulatedMediaTest;

std::vector<std::string> ids(const auto& devices)
{
    std::vector<std::string> result;
    for (const auto& device : devices)
        result.push_back(device->uniqueID());
    return result;
}

TEST_F(DeviceMonitorTest, SimulatedDevicesComeAndGoThroughTheMonitorWithTheirDescriptions)
{
    auto* monitor = DeviceMonitor::shared();
    int changes = 0;
    int token = monitor->addObserver([&] { ++changes; });

    auto headsetMic = microphone("headset-mic", -20);
    headsetMic.isHeadset = true;
    headsetMic.transportType = DeviceTransport::usb;
    // The pairing is stated on both sides, each half of the headset naming the other's identifier.
    headsetMic.pairedUniqueID = "headset-out";
    auto headsetOut = speaker("headset-out");
    headsetOut.isHeadset = true;
    headsetOut.pairedUniqueID = "headset-mic";
    headsetOut.isDefault = true;
    ASSERT_TRUE(SimulatedDevices::add(camera("cam-1")));
    ASSERT_TRUE(SimulatedDevices::add(camera("cam-2")));
    ASSERT_TRUE(SimulatedDevices::add(headsetMic));
    ASSERT_TRUE(SimulatedDevices::add(headsetOut));

    EXPECT_EQ(ids(CaptureDevice::devices(MediaType::video)), (std::vector<std::string>{"cam-1", "cam-2"}));
    EXPECT_EQ(ids(CaptureDevice::devices(MediaType::audio)), (std::vector<std::string>{"headset-mic"}));
    ASSERT_EQ(OutputDevice::devices().size(), 1u);
    auto mic = monitor->captureDevice("headset-mic");
    ASSERT_TRUE(mic);
    EXPECT_EQ(mic->localizedName(), "Microphone headset-mic");
    EXPECT_EQ(mic->mediaType(), MediaType::audio);
    EXPECT_TRUE(mic->isHeadset());
    EXPECT_EQ(mic->transportType(), DeviceTransport::usb);
    EXPECT_EQ(mic->pairedUniqueID(), std::optional<std::string>("headset-out"));
    EXPECT_FALSE(mic->isDefault());
    EXPECT_TRUE(monitor->outputDevice("headset-out")->isDefault());
    EXPECT_TRUE(monitor->captureDevice("cam-1")->isBuiltIn());

    // Unplugging one camera leaves the other; plugging it in again puts it last.
    SimulatedDevices::remove("cam-1");
    EXPECT_EQ(ids(CaptureDevice::devices(MediaType::video)), (std::vector<std::string>{"cam-2"}));
    SimulatedDevices::add(camera("cam-1"));
    EXPECT_EQ(ids(CaptureDevice::devices(MediaType::video)), (std::vector<std::string>{"cam-2", "cam-1"}));
    // Four additions, one removal and one return make six changes. The count is a lower bound, so
    // further notices do no harm.
    EXPECT_TRUE(eventually([&] { return changes >= 6; }));
    // The observer writes to a local counter through a reference, so it must be gone before this
    // function returns.
    monitor->removeObserver(token);
}

TEST_F(DeviceMonitorTest, ReplacingADeviceKeepsOneEntryAndBadSpecsAreRefused)
{
    SimulatedDevices::add(camera("cam"));
    auto renamed = camera("cam");
    renamed.name = "Renamed";
    // The same identifier again: the later description takes the place of the first, name
    // included.
    SimulatedDevices::add(renamed);
    auto cameras = CaptureDevice::devices(MediaType::video);
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras.front()->localizedName(), "Renamed");

    // The builder still names this one "Camera ", so the empty identifier alone is the reason for
    // refusal; the next has an identifier but no name.
    EXPECT_FALSE(SimulatedDevices::add(camera("")));
    auto nameless = camera("x");
    nameless.name.clear();
    EXPECT_FALSE(SimulatedDevices::add(nameless));
    EXPECT_EQ(CaptureDevice::devices(MediaType::video).size(), 1u);
}

TEST_F(DeviceMonitorTest, DevicesAddedWhileStoppedAppearAtTheNextStart)
{
    DeviceMonitor::shared()->stop();
    EXPECT_TRUE(CaptureDevice::devices(MediaType::video).empty());
    SimulatedDevices::add(camera("early"));
    EXPECT_TRUE(CaptureDevice::devices(MediaType::video).empty());
    // Real devices stay off, so the list can be compared exactly.
    ASSERT_TRUE(DeviceMonitor::shared()->start({.realDevices = false}));
    EXPECT_EQ(ids(CaptureDevice::devices(MediaType::video)), (std::vector<std::string>{"early"}));
}

} // namespace
} // namespace media::test
