/*
 * Checks that the last camera frame is kept as a still image when the camera stops. Frames go in
 * through the video wrapper, and a contributor property turns capture on and off. Each frame is
 * kept as it arrives, while the "on and delivering" flag is raised later, on the main queue, so
 * tests run the clock until idle before they expect it. Stopping works at once: it lowers the flag
 * and turns the newest kept frame into the image. Single-colour frames make it plain which frame
 * was used.
 */
#include "app/video/CapturerOffSelfViewManager.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/media/VideoFrameLayer.h"
#include "tests/app/support/VideoFakes.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace app;

namespace {

std::shared_ptr<const media::VideoFrame> solid(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                               int width = 4, int height = 2)
{
    auto frame = media::VideoFrame::make(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are found by the stride, since a row may be longer than width * 4 bytes. The
            // bytes of a pixel run blue, green, red.
            auto* pixel = frame->mutableData() + y * frame->stride() + x * 4;
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
    }
    return frame;
}

struct StillImageFixture {
    // Runs after all members are made, so the manager already exists when the contributor joins.
    StillImageFixture() { capture->addContributor(wantsCamera); }

    void frame(const std::shared_ptr<const media::VideoFrame>& picture)
    {
        video->deliver(clientcore::VideoStreamType::ownVideo, 0, picture);
    }
    kit::Color stillColour() const
    {
        auto image = manager->currentStillImage()->value();
        // With no image this gives a default colour instead of failing. One pixel is enough,
        // because the test frames have a single colour.
        return image ? image->bitmap()->colorAt(0, 0) : kit::Color();
    }

    foundation::TestClock clock;
    std::shared_ptr<clientcore::VideoViewManagerWrapper> video =
        std::make_shared<clientcore::VideoViewManagerWrapper>();
    std::shared_ptr<clientcore::CaptureActivationManager> capture =
        std::make_shared<clientcore::CaptureActivationManager>();
    std::shared_ptr<talvo::StoredProperty<bool>> wantsCamera = videotest::stored(false);
    // Comes last because it is built from the video wrapper and the capture manager above; members
    // are made in the order they are declared.
    std::shared_ptr<CapturerOffSelfViewManager> manager = CapturerOffSelfViewManager::create(video, capture);
};

} // namespace

TEST(CapturerOffSelfViewManagerTest, TheLastFrameBecomesTheStillImageWhenTheCameraStops)
{
    StillImageFixture fixture;
    // Frames while capture is not active are kept but do not count as delivery.
    fixture.frame(solid(255, 0, 0));
    // Gives a queued change its chance to run, so the false below means that the frame did not
    // count.
    fixture.clock.runUntilIdle();
    EXPECT_FALSE(fixture.manager->capturerOnAndDeliveringFrames()->value());

    fixture.wantsCamera->setValue(true);
    fixture.frame(solid(0, 255, 0));
    EXPECT_FALSE(fixture.manager->capturerOnAndDeliveringFrames()->value()) << "set on the main queue";
    fixture.clock.runUntilIdle();
    EXPECT_TRUE(fixture.manager->capturerOnAndDeliveringFrames()->value());
    // Replaces the green frame as the kept one; the stop below must show blue.
    fixture.frame(solid(0, 0, 255));
    EXPECT_EQ(fixture.manager->currentStillImage()->value(), nullptr) << "no stop yet";

    fixture.wantsCamera->setValue(false); // the camera stops
    // Checked without running the queue: the stop takes effect inside setValue.
    EXPECT_FALSE(fixture.manager->capturerOnAndDeliveringFrames()->value());
    EXPECT_EQ(fixture.stillColour(), kit::Color(0, 0, 1, 1)) << "the newest frame";

    // A restart and a new frame; the next stop replaces the image.
    fixture.wantsCamera->setValue(true);
    fixture.frame(solid(255, 255, 0));
    fixture.clock.runUntilIdle();
    EXPECT_TRUE(fixture.manager->capturerOnAndDeliveringFrames()->value());
    fixture.wantsCamera->setValue(false);
    EXPECT_EQ(fixture.stillColour(), kit::Color(1, 1, 0, 1));
}

TEST(CapturerOffSelfViewManagerTest, AStopWithoutFramesOrWithAnUnreadableFrameKeepsWhatThereWas)
{
    testsupport::LogCapture log;
    StillImageFixture fixture;
    fixture.wantsCamera->setValue(true);
    // No frame has ever come, so there is nothing to convert: no image, and no complaint in the
    // log either.
    fixture.wantsCamera->setValue(false);
    EXPECT_EQ(fixture.manager->currentStillImage()->value(), nullptr);
    EXPECT_FALSE(log.contains("RGB image"));

    fixture.wantsCamera->setValue(true);
    fixture.frame(solid(255, 0, 0));
    // The queue has not run since the frame came, so the flag was not raised yet. The image is
    // made all the same, since it depends on the kept frame and not on the flag.
    fixture.wantsCamera->setValue(false);
    auto first = fixture.manager->currentStillImage()->value();
    ASSERT_TRUE(first);

    fixture.wantsCamera->setValue(true);
    // A frame with no size and no data becomes the newest one and cannot be converted. The older
    // red frame is not used in its place; the earlier image simply stays.
    fixture.frame(media::VideoFrame::wrap(0, 0, 0, nullptr, std::chrono::steady_clock::now(), {}));
    fixture.wantsCamera->setValue(false);
    // Compares pointers: the very same image must still be there, not an equal copy.
    EXPECT_EQ(fixture.manager->currentStillImage()->value(), first);
    EXPECT_TRUE(log.contains("Unable to capture an RGB image from the most recently captured video frame"));
}

TEST(CapturerOffSelfViewManagerTest, FramesFromAnotherThreadAreHandedOverSafely)
{
    StillImageFixture fixture;
    fixture.wantsCamera->setValue(true);
    // The media thread delivers while the main thread stops and restarts the camera, which reads the
    // kept frame and changes the delivery flag.
    auto sinkFrame = solid(10, 20, 30, 64, 64);
    for (int round = 0; round < 20; ++round) {
        std::thread frames([&] {
            for (int index = 0; index < 10; ++index)
                fixture.frame(sinkFrame);
        });
        // Even rounds turn the camera on and odd rounds turn it off, while the other thread may be
        // delivering.
        fixture.wantsCamera->setValue(round % 2 == 0);
        // Must come before the thread object goes out of scope, since destroying a joinable thread
        // ends the program. It also puts the round's frames in before the queue is run.
        frames.join();
        fixture.clock.runUntilIdle();
    }
    // Round 19 was odd, so the camera is off here. One more start and stop ends the test on a stop
    // with no thread running; as all frames were alike, the colour is the same whichever one was
    // kept.
    fixture.wantsCamera->setValue(true);
    fixture.clock.runUntilIdle();
    fixture.wantsCamera->setValue(false);
    EXPECT_EQ(fixture.stillColour(), (kit::Color(10 / 255.0, 20 / 255.0, 30 / 255.0, 1)));
}

// The sink that keeps the still image shows nothing itself: the camera's pictures are made at the size
// of the views that show them, and as they come while it is the only sink.
TEST(CapturerOffSelfViewManagerTest, KeepingTheStillImageAsksForNoPictureSize)
{
    StillImageFixture fixture;
    using clientcore::VideoStreamType;
    // With the manager's own sink alone, the source size comes back unchanged.
    EXPECT_EQ(fixture.video->wantedFrameSize(VideoStreamType::ownVideo, 0, 1280, 720),
              (media::PixelSize{1280, 720}));
    auto layer = media::VideoFrameLayer::make();
    layer->setFrame({0, 0, 320, 180});
    layer->setPixelScale(1);
    // A second sink that does have a size: 320 by 180 points at scale 1 ask for 320 by 180 pixels,
    // and the manager's sink must not raise that to the full picture.
    fixture.video->attach(layer->frameReceiver(), VideoStreamType::ownVideo, 0);
    EXPECT_EQ(fixture.video->wantedFrameSize(VideoStreamType::ownVideo, 0, 1280, 720),
              (media::PixelSize{320, 180}));
}
