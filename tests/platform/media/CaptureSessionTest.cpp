#include "MediaTestSupport.h"

#include "platform/kit/AffineTransform.h"
#include "platform/kit/View.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/media/CaptureSession.h"
#include "platform/media/CaptureVideoPreviewLayer.h"
#include "platform/render/WindowRenderer.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace media::test {
namespace {

using CaptureSessionTest = SimulatedMediaTest;

struct Preview {
    std::shared_ptr<CaptureSession> session = CaptureSession::create();
    std::shared_ptr<CaptureVideoPreviewLayer> layer;
    std::shared_ptr<CaptureConnection> connection;
};

// A camera wired to a preview layer as a camera preview is: an input without connections and an
// explicit connection from its video port to the layer.
Preview previewOf(const std::string& uniqueID, SessionPreset preset)
{
    Preview preview;
    preview.session->setSessionPreset(preset);
    auto input = CaptureDeviceInput::create(DeviceMonitor::shared()->captureDevice(uniqueID));
    EXPECT_TRUE(input);
    if (!input)
        return preview;
    preview.session->beginConfiguration();
    preview.session->addInputWithNoConnections(input);
    preview.layer = CaptureVideoPreviewLayer::makeWithSessionWithNoConnection(preview.session);
    preview.connection = CaptureConnection::create(input->ports().front(), preview.layer);
    preview.session->addConnection(preview.connection);
    preview.session->commitConfiguration();
    return preview;
}

TEST_F(CaptureSessionTest, ACameraReachesAMirroredResizeAspectPreviewLayer)
{
    struct Case {
        const char* pattern;
        bool mirrored;
        kit::Color left;  // the picture's leftmost column as painted
        kit::Color right; // its rightmost
    };
    // The test picture's bars run from white on the left to blue on the right.
    const kit::Color white{1, 1, 1, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    const Case cases[] = {
        {"#00ff00", true, green, green},
        {"smpte", false, white, blue},
        {"smpte", true, blue, white},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + (c.mirrored ? " mirrored" : ""));
        SimulatedDevices::add(camera("cam", c.pattern));
        auto preview = previewOf("cam", SessionPreset::low); // 4:3 in a 2:1 view: bars left and right
        ASSERT_TRUE(preview.layer);
        auto view = std::make_shared<kit::View>(kit::Rect{0, 0, 400, 200});
        view->setWantsLayer(true);
        view->layer()->setBackgroundColor(kit::Color{0, 0, 0, 1});
        preview.layer->setFrame(view->bounds());
        if (c.mirrored)
            preview.layer->setTransform(preview.layer->transform().scaledBy(-1, 1));
        view->layer()->addSublayer(preview.layer);

        preview.session->startRunning();
        ASSERT_TRUE(eventually([&] { return preview.layer->framesShown() >= 2; }));
        preview.session->stopRunning();
        EXPECT_EQ(preview.layer->currentFrame()->width(), 192);
        EXPECT_EQ(preview.layer->currentFrame()->height(), 144);

        auto png = render::snapshot(view);
        auto bitmap = kit::BitmapImageRep::fromData(png);
        ASSERT_TRUE(bitmap);
        // 192 x 144 fitted into 400 x 200 is 266.7 x 200, centred.
        EXPECT_TRUE(nearColor(bitmap->colorAt(20, 100), kit::Color{0, 0, 0, 1}));
        EXPECT_TRUE(nearColor(bitmap->colorAt(72, 40), c.left)) << bitmap->colorAt(72, 40).description();
        EXPECT_TRUE(nearColor(bitmap->colorAt(328, 40), c.right)) << bitmap->colorAt(328, 40).description();
    }
}

TEST_F(CaptureSessionTest, AudioConnectionsMeasureEachChannelInDBFS)
{
    struct Case {
        const char* name;
        std::optional<double> level;
        int channels;
        float low, high; // the range each channel's reading must fall in
    };
    const Case cases[] = {
        {"-20 dBFS tone", -20.0, 1, -21.0f, -19.0f},
        {"silence", std::nullopt, 1, -std::numeric_limits<float>::infinity(), -90.0f},
        {"two channels at -20 dBFS", -20.0, 2, -21.0f, -19.0f},
        {"-6 dBFS tone", -6.0, 1, -7.0f, -5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedDevices::add(microphone("mic", c.level, c.channels));
        auto session = CaptureSession::create();
        auto input = CaptureDeviceInput::create(DeviceMonitor::shared()->captureDevice("mic"));
        ASSERT_TRUE(input);
        ASSERT_EQ(input->ports().front()->mediaType(), MediaType::audio);
        session->addInputWithNoConnections(input);
        auto output = std::make_shared<CaptureAudioDataOutput>();
        session->addOutputWithNoConnections(output);
        auto connection = CaptureConnection::create(input->ports(), output);
        session->addConnection(connection);
        EXPECT_TRUE(connection->audioChannels().empty());
        session->startRunning();
        // Wait for a reading taken after the tone has settled.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        ASSERT_TRUE(
            eventually([&] { return connection->audioChannels().size() == std::size_t(c.channels); }));
        for (const auto& channel : connection->audioChannels()) {
            EXPECT_GE(channel.averagePowerLevel, c.low);
            EXPECT_LE(channel.averagePowerLevel, c.high);
        }
        session->stopRunning();
        EXPECT_TRUE(connection->audioChannels().empty());
    }
}

TEST_F(CaptureSessionTest, InputsAreRefusedTwiceAndMissingDevicesMakeNone)
{
    SimulatedDevices::add(microphone("mic", -20));
    auto device = DeviceMonitor::shared()->captureDevice("mic");
    auto session = CaptureSession::create();
    auto first = CaptureDeviceInput::create(device);
    auto second = CaptureDeviceInput::create(device);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(session->canAddInput(first));
    session->addInputWithNoConnections(first);
    EXPECT_FALSE(session->canAddInput(second));
    session->addInputWithNoConnections(second);
    EXPECT_EQ(session->inputs().size(), 1u);

    // A connection from an input outside the session is left out; removing an input takes its
    // connections with it.
    auto output = std::make_shared<CaptureAudioDataOutput>();
    auto elsewhere = CaptureConnection::create(first->ports(), std::make_shared<CaptureAudioDataOutput>());
    EXPECT_FALSE(session->canAddConnection(elsewhere)); // its output is not the session's
    EXPECT_TRUE(session->canAddOutput(output));
    session->addOutputWithNoConnections(output);
    EXPECT_FALSE(session->canAddOutput(output));
    auto outside = CaptureConnection::create(second->ports(), output);
    EXPECT_FALSE(session->canAddConnection(outside));
    session->addConnection(outside);
    EXPECT_TRUE(session->connections().empty());
    auto inside = CaptureConnection::create(first->ports(), output);
    EXPECT_TRUE(session->canAddConnection(inside));
    session->addConnection(inside);
    EXPECT_FALSE(session->canAddConnection(inside));
    EXPECT_EQ(session->connections().size(), 1u);
    session->removeInput(first);
    EXPECT_TRUE(session->connections().empty());

    SimulatedDevices::remove("mic");
    EXPECT_FALSE(CaptureDeviceInput::create(device));
    EXPECT_FALSE(CaptureDeviceInput::create(nullptr));
}

TEST_F(CaptureSessionTest, StartAndStopFromTwoThreadsLeaveTheLastRequestInForce)
{
    SimulatedDevices::add(camera("cam"));
    SimulatedDevices::add(microphone("mic", -20));
    auto preview = previewOf("cam", SessionPreset::low);
    ASSERT_TRUE(preview.connection);
    auto micInput = CaptureDeviceInput::create(DeviceMonitor::shared()->captureDevice("mic"));
    auto output = std::make_shared<CaptureAudioDataOutput>();
    preview.session->addInputWithNoConnections(micInput);
    preview.session->addOutputWithNoConnections(output);
    auto micConnection = CaptureConnection::create(micInput->ports(), output);
    preview.session->addConnection(micConnection);

    std::atomic<bool> go{false};
    auto hammer = [&](bool startFirst) {
        while (!go) {
        }
        for (int i = 0; i < 20; ++i) {
            if ((i % 2 == 0) == startFirst)
                preview.session->startRunning();
            else
                preview.session->stopRunning();
        }
    };
    std::thread a(hammer, true), b(hammer, false);
    go = true;
    a.join();
    b.join();

    preview.session->startRunning();
    EXPECT_TRUE(preview.session->isRunning());
    EXPECT_TRUE(preview.connection->isActive());
    EXPECT_TRUE(micConnection->isActive());
    auto shown = preview.layer->framesShown();
    EXPECT_TRUE(eventually([&] { return preview.layer->framesShown() > shown + 1; }));
    std::thread([&] { preview.session->stopRunning(); }).join();
    EXPECT_FALSE(preview.session->isRunning());
    EXPECT_FALSE(preview.connection->isActive());
    EXPECT_FALSE(micConnection->isActive());
}

TEST_F(CaptureSessionTest, AFailingInputStopsAloneAndIsReported)
{
    auto failing = camera("failing");
    failing.stopsAfterFrames = 5;
    SimulatedDevices::add(failing);
    SimulatedDevices::add(microphone("mic", -20));
    auto preview = previewOf("failing", SessionPreset::low);
    ASSERT_TRUE(preview.connection);
    auto micInput = CaptureDeviceInput::create(DeviceMonitor::shared()->captureDevice("mic"));
    auto output = std::make_shared<CaptureAudioDataOutput>();
    preview.session->addInputWithNoConnections(micInput);
    preview.session->addOutputWithNoConnections(output);
    auto micConnection = CaptureConnection::create(micInput->ports(), output);
    preview.session->addConnection(micConnection);
    std::vector<std::string> failed;
    preview.session->setRuntimeErrorHandler(
        [&](const std::string& uniqueID, const std::string&) { failed.push_back(uniqueID); });

    preview.session->startRunning();
    ASSERT_TRUE(eventually([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, std::vector<std::string>{"failing"});
    EXPECT_FALSE(preview.connection->isActive());
    EXPECT_TRUE(micConnection->isActive());
    EXPECT_TRUE(preview.session->isRunning());
    EXPECT_TRUE(eventually([&] { return !micConnection->audioChannels().empty(); }));
    EXPECT_GE(preview.layer->framesShown(), 1u);
    preview.session->stopRunning();
}

// The descriptors this process has open (a pipeline's bus holds two).
long openDescriptors()
{
    std::error_code error;
    long count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

// A capture of each kind started, measured or shown, stopped and let go, again and again: what the
// first one opened for good (plugins, the clock) stays, and nothing more is left per capture.
TEST_F(CaptureSessionTest, AStoppedCaptureLeavesNoPipelineBehind)
{
    SimulatedDevices::add(camera("cam"));
    SimulatedDevices::add(microphone("mic", -20));
    struct Case {
        const char* name;
        std::function<void()> capture;
    };
    const Case cases[] = {
        {"a microphone's level",
         [&] {
             auto session = CaptureSession::create();
             auto input = CaptureDeviceInput::create(DeviceMonitor::shared()->captureDevice("mic"));
             ASSERT_TRUE(input);
             session->addInputWithNoConnections(input);
             auto output = std::make_shared<CaptureAudioDataOutput>();
             session->addOutputWithNoConnections(output);
             auto connection = CaptureConnection::create(input->ports(), output);
             session->addConnection(connection);
             session->startRunning();
             // Several measurements, each a message on the pipeline's bus.
             std::this_thread::sleep_for(std::chrono::milliseconds(200));
             ASSERT_TRUE(eventually([&] { return !connection->audioChannels().empty(); }));
             session->stopRunning();
         }},
        {"a camera's preview",
         [&] {
             auto preview = previewOf("cam", SessionPreset::low);
             ASSERT_TRUE(preview.layer);
             preview.session->startRunning();
             ASSERT_TRUE(eventually([&] { return preview.layer->framesShown() >= 2; }));
             preview.session->stopRunning();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.capture();
        clock.runUntilIdle();
        const long afterFirst = openDescriptors();
        for (int again = 0; again < 3; ++again)
            c.capture();
        EXPECT_TRUE(eventually([&] { return openDescriptors() <= afterFirst; }))
            << openDescriptors() << " descriptors open, " << afterFirst << " after the first capture";
    }
}

// Answers the size it is told to and notes the size of each frame it gets (on the streaming thread).
class SizedReceiver final : public FrameReceiver {
public:
    void receiveFrame(std::shared_ptr<const VideoFrame> frame) override
    {
        std::lock_guard lock(_mutex);
        _last = {frame->width(), frame->height()};
    }
    PixelSize wantedFrameSize(int, int) const override
    {
        std::lock_guard lock(_mutex);
        return _wanted;
    }
    void want(PixelSize size)
    {
        std::lock_guard lock(_mutex);
        _wanted = size;
    }
    PixelSize last() const
    {
        std::lock_guard lock(_mutex);
        return _last;
    }

private:
    mutable std::mutex _mutex;
    PixelSize _wanted{1280, 720};
    PixelSize _last;
};

TEST_F(CaptureSessionTest, TheCameraMakesItsPicturesTheSizeTheReceiverWants)
{
    SimulatedDevices::add(camera("cam"));
    auto session = CaptureSession::create();
    session->setSessionPreset(SessionPreset::hd1280x720);
    auto input = CaptureDeviceInput::create(DeviceMonitor::shared()->captureDevice("cam"));
    ASSERT_TRUE(input);
    session->addInputWithNoConnections(input);
    auto receiver = std::make_shared<SizedReceiver>();
    session->addConnection(CaptureConnection::create(input->ports().front(), receiver));
    session->startRunning();
    ASSERT_TRUE(eventually([&] { return receiver->last() == PixelSize{1280, 720}; }));
    struct Step {
        PixelSize wanted, made;
    };
    // Smaller, larger again, and never larger than the session's own size nor an empty one.
    const Step steps[] = {
        {{320, 180}, {320, 180}}, {{640, 360}, {640, 360}}, {{2560, 1440}, {1280, 720}},
        {{427, 240}, {427, 240}}, {{0, 0}, {1280, 720}},
    };
    for (const Step& step : steps) {
        receiver->want(step.wanted);
        EXPECT_TRUE(eventually([&] { return receiver->last() == step.made; }))
            << step.wanted.width << " x " << step.wanted.height << " wanted, " << receiver->last().width
            << " x " << receiver->last().height << " made";
    }
    session->stopRunning();
}

// Wants a new size after each of its first `animatedFrames` frames, as a view does while its frame
// animates, then rests at `rest`; notes the sizes of the frames it got while it moved.
class AnimatingReceiver final : public FrameReceiver {
public:
    static constexpr int animatedFrames = 24;
    static constexpr PixelSize rest{640, 360};

    void receiveFrame(std::shared_ptr<const VideoFrame> frame) override
    {
        std::lock_guard lock(_mutex);
        _last = {frame->width(), frame->height()};
        if (_frames < animatedFrames)
            _madeWhileMoving.insert({_last.width, _last.height});
        ++_frames;
        _wanted = _frames < animatedFrames ? PixelSize{320 + 16 * _frames, 180 + 9 * _frames} : rest;
    }
    PixelSize wantedFrameSize(int, int) const override
    {
        std::lock_guard lock(_mutex);
        return _wanted;
    }
    int frames() const
    {
        std::lock_guard lock(_mutex);
        return _frames;
    }
    PixelSize last() const
    {
        std::lock_guard lock(_mutex);
        return _last;
    }
    std::set<std::pair<int, int>> madeWhileMoving() const
    {
        std::lock_guard lock(_mutex);
        return _madeWhileMoving;
    }

private:
    mutable std::mutex _mutex;
    PixelSize _wanted{1280, 720};
    PixelSize _last;
    int _frames = 0;
    std::set<std::pair<int, int>> _madeWhileMoving;
};

// A size that changes with every frame is not followed: each change would make the camera renegotiate
// and draw its pictures anew at that size. The size it comes to rest at is.
TEST_F(CaptureSessionTest, TheCameraKeepsItsSizeWhileTheWantedOneChangesWithEveryFrame)
{
    SimulatedDevices::add(camera("cam"));
    auto session = CaptureSession::create();
    session->setSessionPreset(SessionPreset::hd1280x720);
    auto input = CaptureDeviceInput::create(DeviceMonitor::shared()->captureDevice("cam"));
    ASSERT_TRUE(input);
    session->addInputWithNoConnections(input);
    auto receiver = std::make_shared<AnimatingReceiver>();
    session->addConnection(CaptureConnection::create(input->ports().front(), receiver));
    session->startRunning();
    EXPECT_TRUE(eventually([&] { return receiver->last() == AnimatingReceiver::rest; }))
        << receiver->frames() << " frames, the last " << receiver->last().width << " x "
        << receiver->last().height;
    session->stopRunning();
    const std::set<std::pair<int, int>> sessionSizeOnly{{1280, 720}};
    EXPECT_EQ(receiver->madeWhileMoving(), sessionSizeOnly);
}

// Keeps the last frame it got; wants the size it is told to.
class KeepingReceiver final : public FrameReceiver {
public:
    void receiveFrame(std::shared_ptr<const VideoFrame> frame) override
    {
        std::lock_guard lock(_mutex);
        _last = std::move(frame);
    }
    PixelSize wantedFrameSize(int, int) const override
    {
        std::lock_guard lock(_mutex);
        return _wanted;
    }
    void want(PixelSize size)
    {
        std::lock_guard lock(_mutex);
        _wanted = size;
    }
    std::shared_ptr<const VideoFrame> last() const
    {
        std::lock_guard lock(_mutex);
        return _last;
    }

private:
    mutable std::mutex _mutex;
    PixelSize _wanted{1280, 720};
    std::shared_ptr<const VideoFrame> _last;
};

// The rows of a green picture that show white: the simulated camera's name (its shade is a darker
// green).
int rowsWithText(const VideoFrame& frame)
{
    int rows = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const std::uint8_t* row = frame.data() + std::size_t(y) * std::size_t(frame.stride());
        for (int x = 0; x < frame.width(); ++x) {
            const std::uint8_t* pixel = row + 4 * x; // BGRA
            if (pixel[0] > 160 && pixel[1] > 160 && pixel[2] > 160) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// The camera writes its name near proportion to the size its pictures are made at (in steps of sizes).
TEST_F(CaptureSessionTest, TheSimulatedCamerasNameScalesWithItsPictures)
{
    auto description = camera("cam", "#00ff00");
    description.writeName = true;
    SimulatedDevices::add(description);
    auto session = CaptureSession::create();
    session->setSessionPreset(SessionPreset::hd1280x720);
    auto input = CaptureDeviceInput::create(DeviceMonitor::shared()->captureDevice("cam"));
    ASSERT_TRUE(input);
    session->addInputWithNoConnections(input);
    auto receiver = std::make_shared<KeepingReceiver>();
    session->addConnection(CaptureConnection::create(input->ports().front(), receiver));
    session->startRunning();
    auto textRowsAt = [&](PixelSize size) {
        receiver->want(size);
        std::shared_ptr<const VideoFrame> frame;
        EXPECT_TRUE(eventually([&] {
            frame = receiver->last();
            return frame && frame->width() == size.width && frame->height() == size.height;
        })) << size.width
            << " x " << size.height;
        return frame && frame->width() == size.width ? rowsWithText(*frame) : 0;
    };
    const int atFull = textRowsAt({1280, 720});
    EXPECT_GT(atFull, 20);
    EXPECT_LT(atFull, 200);
    for (const PixelSize size : {PixelSize{640, 360}, PixelSize{320, 180}}) {
        const double expected = atFull * size.width / 1280.0;
        EXPECT_NEAR(textRowsAt(size), expected, expected * 0.2 + 2) << size.width << " x " << size.height;
    }
    session->stopRunning();
}

// Whatever widths its pictures take, the camera writes its name in a handful of sizes, each within a
// factor of 1.27 of its proportion (24 points on 640 pixels).
TEST(SimulatedCameraName, ComesInAFewSizesNearItsProportion)
{
    for (const auto& [width, points] : {std::pair{640, 24}, {1280, 48}, {320, 12}, {160, 6}, {1, 1}, {0, 1}})
        EXPECT_EQ(SimulatedDevices::nameFontPoints(width), points) << width;
    std::set<int> sizes;
    for (int width = 160; width <= 1920; ++width) {
        const int points = SimulatedDevices::nameFontPoints(width);
        const double proportion = 24.0 * width / 640;
        EXPECT_LE(std::max(points / proportion, proportion / points), 1.27) << width << " px: " << points;
        sizes.insert(points);
    }
    EXPECT_EQ(sizes, (std::set<int>{6, 8, 12, 17, 24, 34, 48, 68})) << "widths from 160 to 1920 px";
}

// A preview layer has the camera's pictures made at its own size in pixels (its bounds at its scale,
// whole or covering them), following it as it resizes and changes its gravity.
TEST_F(CaptureSessionTest, APreviewLayersPicturesComeAtItsSizeAndFollowIt)
{
    SimulatedDevices::add(camera("cam"));
    auto preview = previewOf("cam", SessionPreset::hd1280x720);
    ASSERT_TRUE(preview.layer);
    struct Step {
        kit::Rect frame;
        double scale;
        kit::ContentsGravity gravity;
        PixelSize made;
    };
    const Step steps[] = {
        {{0, 0, 320, 180}, 1, kit::ContentsGravity::resizeAspect, {320, 180}},
        {{0, 0, 320, 180}, 2, kit::ContentsGravity::resizeAspect, {640, 360}},
        {{0, 0, 200, 200}, 1, kit::ContentsGravity::resizeAspect, {200, 113}},
        {{0, 0, 200, 200}, 1, kit::ContentsGravity::resizeAspectFill, {356, 200}},
        {{0, 0, 1600, 900}, 1, kit::ContentsGravity::resizeAspect, {1280, 720}},
    };
    preview.session->startRunning();
    for (const Step& step : steps) {
        preview.layer->setFrame(step.frame);
        preview.layer->setVideoGravity(step.gravity);
        preview.layer->setPixelScale(step.scale);
        auto shown = [&] {
            const auto& frame = preview.layer->currentFrame();
            return frame ? PixelSize{frame->width(), frame->height()} : PixelSize{};
        };
        EXPECT_TRUE(eventually([&] { return shown() == step.made; }))
            << step.frame.width() << " x " << step.frame.height() << " at " << step.scale << ": "
            << shown().width << " x " << shown().height;
        EXPECT_EQ(preview.layer->frameReceiver()->wantedFrameSize(1280, 720), step.made)
            << "what the layer asks the camera for";
    }
    preview.session->stopRunning();
}

TEST_F(CaptureSessionTest, OnlyTheNewestFrameWaitsForTheMainQueue)
{
    auto layer = VideoFrameLayer::make();
    auto receiver = layer->frameReceiver();
    std::vector<std::shared_ptr<VideoFrame>> frames;
    for (int i = 0; i < 5; ++i) {
        frames.push_back(VideoFrame::make(4, 4));
        frames.back()->mutableData()[0] = std::uint8_t(i);
    }
    // The main queue is busy: five frames arrive before it runs.
    for (auto& frame : frames)
        receiver->receiveFrame(frame);
    EXPECT_EQ(layer->framesShown(), 0u);
    clock.runUntilIdle();
    EXPECT_EQ(layer->framesShown(), 1u);
    EXPECT_EQ(layer->droppedFrameCount(), 4u);
    EXPECT_EQ(layer->currentFrame(), frames.back());
    ASSERT_TRUE(layer->contents());
    EXPECT_EQ(layer->contents()->size().width, 4);

    // A frame received after the layer is gone goes nowhere.
    layer.reset();
    receiver->receiveFrame(VideoFrame::make(4, 4));
    clock.runUntilIdle();
}

} // namespace
} // namespace media::test
