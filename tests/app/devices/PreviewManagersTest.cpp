/*
 * Tests how decibels become a level and lit bars, how devices are matched to capture devices, and
 * when the camera and microphone managers start and stop their sessions. The managers are built on
 * the recording fakes, and a test reads the session's call list or running state. Starts and stops
 * run on a queue, so a test waits for that queue before it looks; once the manager is gone, it
 * polls instead. Camera capture depends on contributors and camera access, and microphone capture
 * on contributors and on visibility at the moment a contributor changes.
 */
#include "PreviewFakes.h"

#include "app/devices/VolumeMeter.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace previewtest {
namespace {

using clientcore::AVDeviceManager;
using clientcore::DeviceType;

TEST(MicrophoneLevels, decibelsBecomeALevelAndLitBars)
{
    struct Case {
        const char* name;
        std::vector<float> channels;
        double decibels;
        double level;
        int bars;
    };
    // Decibels are averaged over the channels and held between -100 and -1, then the level is 5 -
    // 2.5 * log10(-dB): 0 at -100, 2.5 at -10 and 5 at -1. For -20 and -40 the average is -30, the
    // level about 1.31, and one bar lights. The upper bound keeps the logarithm away from zero.
    const Case cases[] = {
        {"-120 dB", {-120}, -100, 0, 0},
        {"-100 dB", {-100}, -100, 0, 0},
        {"-10 dB", {-10}, -10, 2.5, 2},
        {"-20 and -40 dB", {-20, -40}, -30, 5 - 2.5 * std::log10(30.0), 1},
        {"-1 dB", {-1}, -1, 5, 5},
        {"-0.5 dB", {-0.5f}, -1, 5, 5},
        // Full scale reads as the loudest level, not as an unbounded one.
        {"0 dB", {0}, -1, 5, 5},
        {"silence", {-std::numeric_limits<float>::infinity()}, -100, 0, 0},
        // A connection that measures nothing is silent; it no longer lights every bar.
        {"no channels", {}, -100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<media::AudioChannel> readings;
        for (float db : c.channels)
            readings.push_back({db, db});
        const auto level = app::AvFoundationFactory::volumeLevel(readings);
        EXPECT_DOUBLE_EQ(level.decibelLevel, c.decibels);
        EXPECT_DOUBLE_EQ(level.lowestPossibleDecibelLevel, -100);
        // The level comes from a logarithm, so it is compared with a tolerance.
        EXPECT_NEAR(app::microphoneLevel(level), c.level, 1e-9);
        EXPECT_EQ(app::VolumeMeter::litBars(app::microphoneLevel(level)), c.bars);
    }
}

TEST(MicrophoneLevels, aBarLightsOnlyAboveItsThreshold)
{
    // Thresholds are exclusive: 1.0 lights nothing and 1.01 lights one bar. The top bar does not
    // need the full 5, as 4.9 gives four bars and 4.95 gives five. An infinite level still stops
    // at five.
    const std::pair<double, int> cases[] = {
        {0, 0},   {1.0, 0}, {1.01, 1}, {2.0, 1},
        {4.0, 3}, {4.9, 4}, {4.95, 5}, {std::numeric_limits<double>::infinity(), 5}};
    for (const auto& [level, bars] : cases)
        EXPECT_EQ(app::VolumeMeter::litBars(level), bars) << level;
}

TEST(CaptureDeviceMatching, needsBothTheNameAndTheUniqueIdentifier)
{
    FakeAvFoundation platform;
    platform.addMicrophone("mic-1", "USB Mic");
    platform.addMicrophone("mic-2", "USB Mic");
    // Both microphones have the same name, so only the identifier can pick the second one.
    EXPECT_EQ(platform.getAudioCaptureDevice(device("mic-2", "USB Mic", DeviceType::microphone))->uniqueID(),
              "mic-2");
    // The identifier exists, but a different name is enough to prevent a match.
    EXPECT_FALSE(platform.getAudioCaptureDevice(device("mic-2", "Other name", DeviceType::microphone)));
    EXPECT_FALSE(platform.getAudioCaptureDevice(nullptr));
}

// Both cameras are known to the device manager and to the platform, and access is granted, so a
// test only sets up what differs from that.
class CameraPreviews : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform->addCamera("cam-a", "Camera A");
        platform->addCamera("cam-b", "Camera B");
    }
    std::shared_ptr<app::CameraPreviewManager> makeManager()
    {
        auto manager = app::CameraPreviewManager::create(devices, platform, cameraAccess);
        // Taken from the factory right after creation; session is null until makeManager has run,
        // and runs() depends on it.
        session = platform->lastSession;
        return manager;
    }
    // Start and stop calls that reached the session, once the queue has run them.
    std::vector<std::string> runs(app::CameraPreviewManager& manager)
    {
        // Without this wait the list could be read before a queued start or stop has reached the
        // session.
        manager.waitForSessionQueue();
        std::vector<std::string> result;
        for (const auto& call : session->calls())
            if (call == "start" || call == "stop")
                result.push_back(call);
        // Clearing makes each call report just what happened since the previous one.
        session->clear();
        return result;
    }
    static std::shared_ptr<talvo::StoredProperty<bool>> flag(bool value)
    {
        return std::make_shared<talvo::StoredProperty<bool>>(value);
    }

    std::shared_ptr<FakeAvFoundation> platform = std::make_shared<FakeAvFoundation>();
    std::shared_ptr<AVDeviceManager> devices =
        AVDeviceManager::create(nullptr, {device("cam-a", "Camera A", DeviceType::camera),
                                          device("cam-b", "Camera B", DeviceType::camera)});
    std::shared_ptr<RecordingSession> session;
    std::shared_ptr<talvo::StoredProperty<clientcore::PermissionsGrantStatus>> cameraAccess =
        std::make_shared<talvo::StoredProperty<clientcore::PermissionsGrantStatus>>(
            clientcore::PermissionsGrantStatus::granted);
};

TEST_F(CameraPreviews, everyCameraGetsAPreviewInOneConfigurationAndAnUnmatchedOneIsLogged)
{
    testsupport::LogCapture log;
    // Known to the device manager but not to the platform, so this camera ends up with a warning
    // instead of a preview.
    devices->devicesAdded({device("cam-gone", "Gone Camera", DeviceType::camera)});
    auto manager = makeManager();
    const auto& previews = manager->cameraPreviews()->value();
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0]->avDevice()->identifier(), "cam-a");
    EXPECT_EQ(previews[1]->avDevice()->identifier(), "cam-b");
    // The preset comes before the configuration block, and the old inputs go before the new
    // previews are made. The unmatched camera adds no call.
    EXPECT_EQ(session->calls(),
              (std::vector<std::string>{"preset AVCaptureSessionPresetLow", "begin", "removeAllInputs",
                                        "preview cam-a", "preview cam-b", "commit"}));
    EXPECT_TRUE(
        log.contains(foundation::LogLevel::warning, "Failed to create preview layer for device (unknown)"));
    EXPECT_TRUE(log.contains(foundation::LogLevel::info, "Updating device previews"));

    // Unplugging a camera rebuilds the list in place, without a start or a stop.
    session->clear();
    // Removes cam-a, so cam-b moves up to the first place.
    devices->deviceRemoved(devices->cameraDevices()->value().front());
    ASSERT_EQ(manager->cameraPreviews()->value().size(), 1u);
    EXPECT_EQ(manager->cameraPreviews()->value()[0]->avDevice()->identifier(), "cam-b");
    EXPECT_EQ(session->calls().front(), "begin");
    EXPECT_EQ(session->calls().back(), "commit");
}

TEST_F(CameraPreviews, theSessionRunsWhileAnyContributorIsTrue)
{
    auto manager = makeManager();
    EXPECT_TRUE(runs(*manager).empty()) << "nothing starts at construction";

    auto wanted = flag(true);
    auto idle = flag(false);
    // Adding a contributor evaluates the session even if it is false, hence a stop although
    // nothing has run yet.
    manager->addContributor(idle);
    EXPECT_EQ(runs(*manager), std::vector<std::string>{"stop"});
    // One true contributor is enough, while idle is still false.
    manager->addContributor(wanted);
    EXPECT_EQ(runs(*manager), std::vector<std::string>{"start"});
    wanted->setValue(false);
    EXPECT_EQ(runs(*manager), std::vector<std::string>{"stop"});
    idle->setValue(true);
    EXPECT_EQ(runs(*manager), std::vector<std::string>{"start"});
    // Already false by now, so idle alone keeps the session running. The single stop expected at
    // the end also shows that this removal sent no call.
    manager->removeContributor(wanted);
    EXPECT_TRUE(session->isRunning()) << "removing a false contributor leaves the session running";
    // Removed while still true: with no contributors left the session stops, whatever the flag
    // says.
    manager->removeContributor(idle);
    EXPECT_EQ(runs(*manager), std::vector<std::string>{"stop"});
}

// Without camera access no preview captures, however much a screen wants one; granted, it runs.
TEST_F(CameraPreviews, theSessionRunsOnlyWithCameraAccess)
{
    // Denied before the manager exists, so the manager has to take the current status into account
    // and not wait for a change.
    cameraAccess->setValue(clientcore::PermissionsGrantStatus::denied);
    auto manager = makeManager();
    auto wanted = flag(true);
    manager->addContributor(wanted);
    cameraAccess->setValue(clientcore::PermissionsGrantStatus::notDetermined);
    // One stop comes from adding the contributor and one from the change of status; each
    // evaluation without access asks for a stop, even if nothing runs.
    EXPECT_EQ(runs(*manager), (std::vector<std::string>{"stop", "stop"})) << "never a start";
    EXPECT_FALSE(session->isRunning());
    // The contributor has stayed true, so the grant alone starts the session.
    cameraAccess->setValue(clientcore::PermissionsGrantStatus::granted);
    EXPECT_EQ(runs(*manager), std::vector<std::string>{"start"});
    cameraAccess->setValue(clientcore::PermissionsGrantStatus::denied);
    EXPECT_EQ(runs(*manager), std::vector<std::string>{"stop"});
}

TEST_F(CameraPreviews, aStartAskedForWhileAStopIsQueuedIsNotLost)
{
    auto manager = makeManager();
    auto first = flag(true);
    manager->addContributor(first);
    // Lets the first start finish, so that the stop below is the call held on the queue.
    manager->waitForSessionQueue();
    // The start is asked for while the stop before it still waits on the queue.
    session->holdStops(true);
    first->setValue(false);
    // The session still reports running here because the stop is blocked. Skipping the start on
    // that account would leave the session stopped once the queue moves on.
    first->setValue(true);
    // Has to come before the wait, which could not end while the stop is held.
    session->holdStops(false);
    manager->waitForSessionQueue();
    EXPECT_TRUE(session->isRunning());
}

TEST_F(CameraPreviews, aDuplicateRegistrationOutlivesOneRemoval)
{
    auto manager = makeManager();
    auto wanted = flag(true);
    manager->addContributor(wanted);
    manager->addContributor(wanted);
    manager->removeContributor(wanted);
    manager->waitForSessionQueue();
    // Two registrations less one removal leaves one, and that keeps the session running.
    EXPECT_TRUE(session->isRunning());
    // Removal is by identity: an equal but other flag removes nothing.
    manager->removeContributor(flag(true));
    manager->waitForSessionQueue();
    EXPECT_TRUE(session->isRunning());
    // The second removal takes away the last registration, so now the session stops.
    manager->removeContributor(wanted);
    manager->waitForSessionQueue();
    EXPECT_FALSE(session->isRunning());
}

TEST_F(CameraPreviews, releasingTheManagerStopsItsSessionAfterWhatIsQueued)
{
    auto manager = makeManager();
    auto keep = session;
    manager->addContributor(flag(true));
    // No wait comes before this, so the start may still be queued. With the manager gone there is
    // nothing left to call waitForSessionQueue on, hence the polling below.
    manager.reset();
    // The queue outlives the manager and runs the start before the stop.
    std::vector<std::string> tail;
    // Gives up after 400 rounds of 5 ms, about two seconds, so a lost call fails the comparison
    // instead of hanging the test.
    for (int spin = 0; spin < 400 && tail.size() < 2; ++spin) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The whole call list is read again in each round, so what was found before must be
        // dropped or it would count twice.
        tail.clear();
        for (const auto& call : keep->calls())
            if (call == "start" || call == "stop")
                tail.push_back(call);
    }
    EXPECT_EQ(tail, (std::vector<std::string>{"start", "stop"}));
    EXPECT_FALSE(keep->isRunning());
}

// The device manager lists three microphones, but the platform lacks mic-x, and mic-b has no
// channel levels. That covers a normal, an unmatched and a silent microphone.
class MicrophonePreviews : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform->addMicrophone("mic-a", "Mic A");
        platform->addMicrophone("mic-b", "Mic B");
        platform->channels["mic-a"] = {-10};
    }
    std::shared_ptr<FakeAvFoundation> platform = std::make_shared<FakeAvFoundation>();
    std::shared_ptr<AVDeviceManager> devices =
        AVDeviceManager::create(nullptr, {device("mic-a", "Mic A", DeviceType::microphone),
                                          device("mic-x", "Unknown", DeviceType::microphone),
                                          device("mic-b", "Mic B", DeviceType::microphone)});
};

TEST_F(MicrophonePreviews, eachFoundMicrophoneHasItsOwnLevelUntilTheManagerGoes)
{
    auto manager = app::MicrophonePreviewManager::create(devices, platform, nullptr);
    // A copy of the list, so that the entries can still be read after the manager is released.
    const auto previews = manager->microphonePreviews()->value();
    ASSERT_EQ(previews.size(), 2u) << "the microphone without a capture device has no entry";
    EXPECT_EQ(previews[0]->identifier(), "mic-a");
    EXPECT_EQ(previews[1]->identifier(), "mic-b");
    // The -10 dB set for mic-a gives 5 - 2.5 * log10(10) = 2.5.
    EXPECT_DOUBLE_EQ(previews[0]->volume(), 2.5);
    EXPECT_DOUBLE_EQ(previews[1]->volume(), 0) << "no channels: silence";
    // calls() returns by value; the reference extends the life of that copy, which does not grow
    // with later calls.
    const auto& calls = platform->lastSession->calls();
    EXPECT_EQ(calls[1], "begin");
    EXPECT_EQ(calls.back(), "commit");
    manager.reset();
    // The same entry read 2.5 before, so its level depends on the manager still being there.
    EXPECT_DOUBLE_EQ(previews[0]->volume(), 0) << "a level read after the manager is gone";
}

// Visibility counts at the moment a contributor is evaluated; a change of visibility does not
// itself start or stop the session.
TEST_F(MicrophonePreviews, visibilityIsReadOnlyWhenAContributorChanges)
{
    auto application = apptest::activeApplicationState();
    auto manager = app::MicrophonePreviewManager::create(devices, platform, application);
    auto session = platform->lastSession;
    // Waits for the queue first, so the answer includes whatever the step before it asked for.
    auto running = [&] {
        manager->waitForSessionQueue();
        return session->isRunning();
    };
    auto wanted = std::make_shared<talvo::StoredProperty<bool>>(false);
    EXPECT_FALSE(running()) << "without contributors it never runs";

    // Hidden before the contributor is added, so its first change to true is evaluated while the
    // application is in the background.
    application->inBackground->setValue(true);
    manager->addOcclusionDependentCaptureContributor(wanted);
    wanted->setValue(true);
    EXPECT_FALSE(running()) << "asked for while hidden";
    application->inBackground->setValue(false);
    EXPECT_FALSE(running()) << "becoming visible alone starts nothing";
    // The flag has been true all along, so it has to go down and up again to cause a new
    // evaluation, this time while visible.
    wanted->setValue(false);
    wanted->setValue(true);
    EXPECT_TRUE(running());
    application->inBackground->setValue(true);
    EXPECT_TRUE(running()) << "hiding alone stops nothing";
    // Removal is a contributor change too: none are left, so the session stops although wanted is
    // still true.
    manager->removeCaptureContributor(wanted);
    EXPECT_FALSE(running());
}

} // namespace
} // namespace previewtest
