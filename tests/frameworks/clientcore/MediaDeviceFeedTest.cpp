/*
 * Checks how device facts, pictures and microphone levels reach the core. The first three tests
 * run tables of cases through single functions and objects. The last one joins the parts in one
 * run: simulated devices pass through the feed into the device manager, the selected camera's
 * frames go on to a sink, and the microphone's tone becomes a level. Its steps build on each
 * other, so their order matters: the feed waits for its start hook, and the camera waits for
 * permission. The simulated devices are reached through static calls, so that test removes them at
 * both ends.
 */
#include "frameworks/clientcore/MediaDeviceFeed.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/InMeetingMicrophoneLevelManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"

#include "platform/foundation/TestClock.h"
#include "platform/media/DeviceMonitor.h"
#include "platform/media/SimulatedDevices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using namespace clientcore;

namespace {

TEST(MediaDevices, CoreDevicesTakeTheirKindsPairingAndProblemsFromTheMediaLayer)
{
    // One device's facts and what the core device made from them must report. An empty input or
    // output means no built-in type is reported, as for cameras and USB microphones.
    struct Case {
        DeviceFacts facts;
        AVDeviceKind kind;
        std::optional<BuiltInAudioInputType> input;
        std::optional<BuiltInAudioOutputType> output;
    };
    // The flags decide the kind: a built-in microphone becomes microphone, and the same with the
    // headset flag becomes microphoneExternal. A camera that is neither built in nor USB becomes
    // cameraExternal. The identifier doubles as the name.
    auto facts = [](const char* id, DeviceType type, bool builtIn, bool headset, bool usb) {
        DeviceFacts f;
        f.identifier = id;
        f.name = id;
        f.type = type;
        f.isBuiltIn = builtIn;
        f.isHeadset = headset;
        f.isUSB = usb;
        return f;
    };
    const Case cases[] = {
        {facts("cam", DeviceType::camera, true, false, false), AVDeviceKind::camera, {}, {}},
        {facts("usbcam", DeviceType::camera, false, false, true), AVDeviceKind::usbCamera, {}, {}},
        {facts("extcam", DeviceType::camera, false, false, false), AVDeviceKind::cameraExternal, {}, {}},
        {facts("mic", DeviceType::microphone, true, false, false),
         AVDeviceKind::microphone,
         BuiltInAudioInputType::internal,
         {}},
        {facts("jackmic", DeviceType::microphone, true, true, false),
         AVDeviceKind::microphoneExternal,
         BuiltInAudioInputType::headset,
         {}},
        {facts("usbmic", DeviceType::microphone, false, false, true), AVDeviceKind::usbAudio, {}, {}},
        {facts("out", DeviceType::speaker, true, false, false),
         AVDeviceKind::speaker,
         {},
         BuiltInAudioOutputType::internal},
        {facts("phones", DeviceType::speaker, true, true, false),
         AVDeviceKind::headphones,
         {},
         BuiltInAudioOutputType::headphones},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facts.identifier);
        // The second argument lists the blacklisted identifiers. It is the same for each case, so
        // extcam must come out blacklisted and the others must not.
        auto devices = makeCoreDevices({c.facts}, {"extcam"});
        ASSERT_EQ(devices.size(), 1u);
        EXPECT_EQ(devices[0]->type(), c.kind);
        EXPECT_EQ(devices[0]->deviceType(), c.facts.type);
        EXPECT_EQ(devices[0]->builtInAudioInputType(), c.input);
        EXPECT_EQ(devices[0]->builtInAudioOutputType(), c.output);
        EXPECT_EQ(devices[0]->isBlacklisted(), c.facts.identifier == "extcam");
    }

    // The two halves name each other by identifier and both are in the list passed in, so each
    // finds its partner. The lone microphone names an identifier that is not in the list: it must
    // still become a device, but an unpaired one.
    auto mic = facts("hs-mic", DeviceType::microphone, false, true, true);
    mic.pairedIdentifier = "hs-out";
    auto out = facts("hs-out", DeviceType::speaker, false, true, true);
    out.pairedIdentifier = "hs-mic";
    auto lone = facts("lone", DeviceType::microphone, false, false, true);
    lone.pairedIdentifier = "missing";
    auto devices = makeCoreDevices({mic, out, lone}, {});
    ASSERT_EQ(devices.size(), 3u);
    ASSERT_TRUE(devices[0]->hasPairedDevice());
    ASSERT_TRUE(devices[1]->hasPairedDevice());
    EXPECT_EQ(devices[0]->pairedDevice()->identifier(), "hs-out");
    EXPECT_EQ(devices[1]->pairedDevice()->identifier(), "hs-mic");
    EXPECT_FALSE(devices[2]->hasPairedDevice());
    // No cycle of strong references between the halves.
    std::weak_ptr<AVDevice> weakMic = devices[0];
    // If each half owned the other, emptying the list would leave both alive, and the weak pointer
    // would not expire.
    devices.clear();
    EXPECT_TRUE(weakMic.expired());
}

TEST(MediaDevices, DecibelsBecomeTheMicrophoneIconsLevel)
{
    // The expected levels fit a straight line from -50 (0) to -10 (10), held at both ends. -30 is
    // halfway and gives 5; -20 is three quarters along, 7.5, which rounds to 8. Silence arrives as
    // minus infinity and must give 0, not an undefined conversion.
    const std::pair<double, int> cases[] = {
        {-std::numeric_limits<double>::infinity(), 0},
        {-100, 0},
        {-50, 0},
        {-30, 5},
        {-20, 8},
        {-10, 10},
        {0, 10},
    };
    for (auto [decibels, level] : cases)
        EXPECT_EQ(LocalMicrophoneLevel::levelForDecibels(decibels), level) << decibels;
}

// Stands in for a view: it records the count and size of the frames it gets, and a test sets what
// it asks for through wanted and wants.
class CountingSink final : public VideoSink {
public:
    void receiveFrame(std::shared_ptr<const media::VideoFrame> frame) override
    {
        ++frames;
        width = frame->width();
        height = frame->height();
    }
    // As a view would answer: none set, the picture as it comes.
    media::PixelSize wantedFrameSize(int fullWidth, int fullHeight) const override
    {
        // Zero counts as an answer: {0, 0} is returned as it stands. A negative width means none
        // is set and gives the full size back.
        return wanted.width >= 0 ? wanted : media::PixelSize{fullWidth, fullHeight};
    }
    bool wantsFrames() const override { return wants; }
    int frames = 0;
    int width = 0;
    int height = 0;
    media::PixelSize wanted{-1, -1}; // none set
    bool wants = true;
};

// The stream's frames are made as large as the largest sink that wants them shows them, in the picture's
// own proportions; as they come when none does, or none is attached.
TEST(MediaDevices, TheLargestSinkThatWantsFramesSetsTheSizeTheyAreMadeAt)
{
    struct Case {
        const char* name;
        media::PixelSize first, second;
        bool secondWants;
        media::PixelSize expected;
    };
    // The 1280 x 720 picture is scaled until it covers the largest wanted width and height. For
    // 320 x 240 with 640 x 200, the width needs 640/1280 = 0.5 and the height 240/720 = 0.33, so
    // 0.5 wins and gives 640 x 360. For 160 x 480 with 320 x 180, the height's 480/720 = 0.67
    // wins, and 1280 becomes 853.
    const Case cases[] = {
        {"both want", {320, 180}, {640, 360}, true, {640, 360}},
        {"the larger wants none", {320, 180}, {640, 360}, false, {320, 180}},
        {"different proportions", {320, 240}, {640, 200}, true, {640, 360}},
        {"the taller asks more", {160, 480}, {320, 180}, true, {853, 480}},
        {"one wants them as they come", {320, 180}, {1280, 720}, true, {1280, 720}},
        {"one asks for no size", {320, 180}, {0, 0}, true, {320, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VideoViewManagerWrapper video;
        auto first = std::make_shared<CountingSink>();
        auto second = std::make_shared<CountingSink>();
        first->wanted = c.first;
        second->wanted = c.second;
        second->wants = c.secondWants;
        video.attach(first, VideoStreamType::ownVideo, 0);
        video.attach(second, VideoStreamType::ownVideo, 0);
        EXPECT_EQ(video.wantedFrameSize(VideoStreamType::ownVideo, 0, 1280, 720), c.expected);
        // Both sinks stay attached and keep their sizes, so this shows that a sink wanting no
        // frames has no say in the size.
        first->wants = false;
        second->wants = false;
        EXPECT_EQ(video.wantedFrameSize(VideoStreamType::ownVideo, 0, 1280, 720),
                  (media::PixelSize{1280, 720}));
    }
    VideoViewManagerWrapper video;
    EXPECT_EQ(video.wantedFrameSize(VideoStreamType::ownVideo, 0, 640, 480), (media::PixelSize{640, 480}));
}

simservice::SimulatedDevice worldDevice(const char* kind, const char* id)
{
    simservice::SimulatedDevice device;
    device.kind = kind;
    device.id = id;
    device.name = std::string("World ") + id;
    return device;
}

TEST(MediaDevices, TheFeedFollowsTheWorldsDevicesFeedsOwnVideoAndMeasuresTheMicrophone)
{
    foundation::TestClock clock;
    // Polls for up to ten seconds of real time while giving the test clock short turns, because
    // some results depend on real time as well as on the test clock. The condition is read once
    // more at the end, so one that comes true at the deadline still counts.
    auto eventually = [&](const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            clock.runUntil(done, std::chrono::milliseconds(20));
        return done();
    };
    media::SimulatedDevices::removeAll();
    simservice::DeviceSetup setup;
    setup.present = true;
    // A camera with a problem is still listed, but as blacklisted, and the other camera is the one
    // selected.
    auto problem = worldDevice("camera", "feed-cam-2");
    problem.problem = true;
    auto late = worldDevice("speaker", "feed-late");
    late.plugAt = 2;
    late.unplugAt = 4;
    auto microphone = worldDevice("microphone", "feed-mic");
    microphone.level = -30;
    setup.simulated = {worldDevice("camera", "feed-cam-1"), problem, microphone, late};

    auto devices = AVDeviceManager::create(nullptr, {});
    auto capture = std::make_shared<CaptureActivationManager>();
    auto video = std::make_shared<VideoViewManagerWrapper>();
    // The camera starts refused, the microphone granted.
    simservice::MediaPermissionSetup access;
    access.camera = "denied";
    access.present = true;
    auto permissions = PermissionManager::create(makeWorldPermissionAuthority(access));
    // The engine's start waits for the hook (in the program, the main window's first frame): until it
    // runs, no device reaches the core, however long the wait.
    std::function<void()> start;
    auto feed = MediaDeviceFeed::create(devices, capture, video, permissions, setup,
                                        [&start](std::function<void()> work) { start = std::move(work); });
    ASSERT_TRUE(start);
    clock.advance(600);
    // The condition never holds, so the whole wait is used up before the lists are checked for
    // being empty.
    clock.runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(devices->cameraDevices()->value().empty());
    EXPECT_TRUE(devices->microphoneDevices()->value().empty());
    start();
    ASSERT_TRUE(eventually([&] {
        return devices->cameraDevices()->value().size() == 2 &&
               devices->microphoneDevices()->value().size() == 1;
    }));
    // The one speaker in the setup is plugged in later, so at this point there is none.
    EXPECT_TRUE(devices->noSpeakerAvailable()->value());
    EXPECT_EQ(devices->selectedCamera()->value()->identifier(), "feed-cam-1");
    EXPECT_FALSE(devices->cameraDevices()->value()[0]->isBlacklisted());
    EXPECT_TRUE(devices->cameraDevices()->value()[1]->isBlacklisted());

    // The speaker plugged in and out at its times.
    clock.advance(1500);
    ASSERT_TRUE(eventually([&] { return devices->speakerDevices()->value().size() == 1; }));
    clock.advance(2000);
    ASSERT_TRUE(eventually([&] { return devices->speakerDevices()->value().empty(); }));

    // While capture is active the selected camera reaches the own-video sink at 1280 x 720, once
    // access to it is granted: refused, it is not opened.
    auto sink = std::make_shared<CountingSink>();
    video->attachSink(sink, VideoStreamType::ownVideo, 0);
    auto wanted = std::make_shared<talvo::StoredProperty<bool>>(true);
    capture->addContributor(wanted);
    // A real sleep, since advancing the test clock does not give other threads time to deliver a
    // frame. Without it the zero below would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    clock.advance(300);
    EXPECT_EQ(sink->frames, 0) << "no picture from a refused camera";
    permissions->openPrivacyPane(PermissionsDevice::camera);
    permissions->refreshPermissionStatus();
    // Two frames rather than one, to show that the pictures keep coming.
    ASSERT_TRUE(eventually([&] { return sink->frames >= 2; }));
    EXPECT_EQ(sink->width, 1280);
    EXPECT_EQ(sink->height, 720);
    // A sink that shows the picture smaller gets it made at its size, and at a new one when it changes.
    for (media::PixelSize size : {media::PixelSize{320, 180}, media::PixelSize{640, 360}}) {
        sink->wanted = size;
        EXPECT_TRUE(eventually([&] { return sink->width == size.width && sink->height == size.height; }))
            << sink->width << " x " << sink->height << " instead of " << size.width << " x " << size.height;
    }
    wanted->setValue(false);
    clock.runUntilIdle();
    int frames = sink->frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    clock.runUntilIdle();
    // One extra frame is allowed, as it may already have been on its way when capture stopped.
    EXPECT_LE(sink->frames, frames + 1);

    // A level manager measures the microphone while it lives and the microphone is open; muting reads 0
    // and measures nothing, unmuting measures again.
    auto muted = std::make_shared<talvo::StoredProperty<bool>>(false);
    {
        InMeetingMicrophoneLevelManager levels(muted);
        EXPECT_EQ(LocalMicrophoneLevel::interestCount(), 1);
        // The clock is advanced inside the condition, so each poll moves the measurement on. The
        // expected 5 is the -30 row of the decibel table.
        ASSERT_TRUE(eventually([&] {
            clock.advance(100);
            return levels.level()->value() == 5; // the -30 dBFS tone
        })) << levels.level()->value();
        // Both checks follow without moving the clock: muting must take effect at once, not at the
        // next measurement.
        muted->setValue(true);
        EXPECT_EQ(levels.level()->value(), 0);
        EXPECT_EQ(LocalMicrophoneLevel::interestCount(), 0) << "a muted microphone is not measured";
        muted->setValue(false);
        EXPECT_EQ(LocalMicrophoneLevel::interestCount(), 1);
        ASSERT_TRUE(eventually([&] {
            clock.advance(100);
            return levels.level()->value() == 5;
        })) << levels.level()->value();
        // Left muted on purpose: the next manager is built from the same property and must start
        // without interest.
        muted->setValue(true);
    }
    {
        InMeetingMicrophoneLevelManager levels(muted);
        EXPECT_EQ(LocalMicrophoneLevel::interestCount(), 0) << "made muted, it measures nothing";
    }
    clock.advance(200);
    // With no manager left, the shared level must have fallen back to 0 too, not kept its last
    // reading.
    EXPECT_EQ(LocalMicrophoneLevel::level()->value(), 0);

    // The feed goes first, while the devices and the monitor it works with are still there. Work
    // left in the queue is run last.
    feed.reset();
    media::SimulatedDevices::removeAll();
    media::DeviceMonitor::shared()->stop();
    clock.runUntilIdle();
}

} // namespace
