/*
 * Shows received content in a real window and sends mouse and scroll events through it. While
 * controlling, they must come out at the core as control events in a 0 to 65535 scale; while
 * viewing, a double-click zooms and a drag pans the zoomed picture. Time is a test clock that the
 * tests move by hand, but frames are scaled on a real worker thread, so a delivered frame has to
 * be waited for. The last test paints the window and checks a pixel before and after zooming.
 */
#include "ShareFakes.h"

#include "app/share/ContentReceiveUIManager.h"
#include "app/share/RDCControllerUIManager.h"
#include "app/share/Received/InMeetingContentViewController.h"
#include "app/share/Received/InMeetingContentViewModel.h"
#include "app/share/Received/MouseTrackingView.h"
#include "app/share/Received/ZoomableDraggableScrollView.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/media/VideoFrameLayer.h"
#include "platform/render/WindowRenderer.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

using namespace sharetest;
using clientcore::RDCControlEvent;

// The received content in a 1000 x 500 window, showing a 16:9 picture (so it is letterboxed left and
// right: drawn at x 55.5 ... 944.4, the full height).
struct ContentFixture {
    // Declared first, so it exists before the other members are built and is still there while
    // they are destroyed.
    foundation::TestClock clock;
    std::shared_ptr<FakeRDCControllerManager> core = std::make_shared<FakeRDCControllerManager>();
    std::shared_ptr<clientcore::ContentReceiveManager> receive =
        std::make_shared<clientcore::ContentReceiveManager>();
    std::shared_ptr<app::ContentReceiveUIManager> receiveUI = app::ContentReceiveUIManager::create(receive);
    // Primary controls and side panel are both null, as nothing here shows or hides the call
    // controls.
    std::shared_ptr<app::RDCControllerUIManager> controller = app::RDCControllerUIManager::create(
        {core, std::make_shared<clientcore::RDCBystanderManager>(), std::make_shared<FakeApplicationState>(),
         receive, nullptr, nullptr});
    std::shared_ptr<clientcore::VideoViewManagerWrapper> video =
        std::make_shared<clientcore::VideoViewManagerWrapper>();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<app::InMeetingContentViewController> content;
    std::shared_ptr<kit::Window> window;

    // The order matters: services are registered before the content gets the container, and the
    // window is shown and laid out before the first frame is delivered.
    ContentFixture()
    {
        container->registerService<clientcore::VideoViewManagerWrapperProtocol>(
            [this](auto&) { return video; });
        container->registerService<basecore::Analytics>([this](auto&) { return analytics; });
        container->registerService<app::RDCControllerUIManagerProtocol>([this](auto&) { return controller; });
        container->registerService<app::ContentReceiveUIManagerProtocol>([this](auto&) { return receiveUI; });
        content = std::make_shared<app::InMeetingContentViewController>();
        content->setContainer(container);
        window = kit::Window::make({{0, 0}, {1000, 500}}, kit::WindowStyleMask::borderless);
        window->setContentView(content->view());
        window->makeKeyAndOrderFront();
        // Laid out, the view shows in the window and takes the page's frames; one of 16:9 smaller than
        // the window, so it shows at its own size, unscaled.
        window->layoutIfNeeded();
        video->deliver(clientcore::VideoStreamType::content, 0, media::VideoFrame::make(800, 450));
        // Delivered on the main thread, the frame is scaled to the picture on a worker, then shown.
        clock.runUntilIdle();
        // The worker runs in real time, while what it hands back to the main thread runs when the
        // clock is pumped. So the loop alternates: yield to the worker, then run what has arrived,
        // until no frame is on its way.
        while (content->actualContentView()->frameLayer()->hasFramesOnTheWay()) {
            std::this_thread::yield();
            clock.runUntilIdle();
        }
        // Laid out again now that a frame has been shown, so that the tests start from settled
        // rectangles.
        window->contentView()->layoutSubtreeIfNeeded();
    }
    // The point is in window coordinates, with y running up from the bottom. The button number is
    // attached separately, because the event type tells no more than left or right.
    void mouse(kit::EventType type, kit::Point at, int clickCount = 1, int button = 0)
    {
        window->sendEvent(kit::Event::mouseEvent(type, at, 0, window, clickCount).withButtonNumber(button));
    }
    // Sends one press and one release that both carry clickCount. A double-click is therefore a
    // single pair with count 2, without the pair of count 1 that would come before it from a real
    // mouse.
    void click(kit::Point at, int clickCount = 1, int button = 0)
    {
        mouse(button == 0 ? kit::EventType::leftMouseDown : kit::EventType::rightMouseDown, at, clickCount,
              button);
        mouse(button == 0 ? kit::EventType::leftMouseUp : kit::EventType::rightMouseUp, at, clickCount,
              button);
    }
};

// The full height of 500 at 16:9 gives a width of 500 * 16 / 9 = 888.89, and (1000 - 888.89) / 2 =
// 55.56 is left over on each side.
TEST(ReceivedContent, thePictureRectangleIsTheFittedFrame)
{
    ContentFixture f;
    const auto picture = f.content->videoFrame();
    EXPECT_NEAR(picture.minX(), 55.56, 0.01);
    EXPECT_NEAR(picture.width(), 888.89, 0.01);
    EXPECT_DOUBLE_EQ(picture.height(), 500);
}

TEST(ReceivedContent, capturedPointsMapToTheUniversalScaleAndTheLetterboxIsNotThePicture)
{
    struct Case {
        const char* name;
        kit::Point at;
        std::optional<kit::Point> universal; // absent: dropped
    };
    // The left edge of the picture: 500 - 444.44 = 55.56. The cases add to it to land just inside
    // the picture.
    const double left = 1000.0 / 2 - 888.888888 / 2;
    // x is the share of the picture's width times 65535, and y is flipped, as it runs down on the
    // receiving scale. Near the top right, 888.8 / 888.89 gives 65528.4, and (500 - 499.9) / 500
    // gives 13.1. The bottom row, y 0, belongs to the picture, but y 500 is already outside.
    const Case cases[] = {
        {"bottom left corner", {left + 0.001, 0}, kit::Point{0.07, 65535}},
        {"near the top right", {left + 888.8, 499.9}, kit::Point{65528.4, 13.1}},
        {"middle", {500, 250}, kit::Point{32767.5, 32767.5}},
        {"left letterbox", {20, 250}, std::nullopt},
        {"right letterbox", {960, 250}, std::nullopt},
        {"top edge", {500, 500}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFixture f;
        f.core->controlling_->setValue(true);
        f.click(c.at);
        if (!c.universal) {
            // A point outside drops the press and the release alike, so no half of a click is
            // sent.
            EXPECT_TRUE(f.core->sent.empty());
            continue;
        }
        // Exactly one press and one release. Asserting it first keeps front() and back() from
        // being the same event or being called on an empty list.
        ASSERT_EQ(f.core->sent.size(), 2u);
        const auto& pressed = std::get<clientcore::RDCPointerEvent>(f.core->sent.front());
        const auto& released = std::get<clientcore::RDCPointerEvent>(f.core->sent.back());
        EXPECT_EQ(pressed.kind, clientcore::RDCPointerEvent::Kind::pressed);
        EXPECT_EQ(released.kind, clientcore::RDCPointerEvent::Kind::released);
        EXPECT_NEAR(pressed.x, c.universal->x, 0.5);
        EXPECT_NEAR(pressed.y, c.universal->y, 0.5);
    }
    // A wheel turn carries no place: over the letterbox it is sent all the same.
    ContentFixture f;
    f.core->controlling_->setValue(true);
    // x 20 is the place where the click was dropped in the table above. The deltas must arrive
    // unchanged, fractions and sign included.
    f.window->sendEvent(kit::Event::scrollEvent({20, 250}, 1.5, -3, f.window));
    ASSERT_EQ(f.core->sent.size(), 1u);
    const auto& wheel = std::get<clientcore::RDCScrollEvent>(f.core->sent.front());
    EXPECT_DOUBLE_EQ(wheel.dx, 1.5);
    EXPECT_DOUBLE_EQ(wheel.dy, -3);
}

TEST(ReceivedContent, buttonNumbersMapToTheThreeButtons)
{
    using B = clientcore::RDCMouseButton;
    // 0 and 1 have a button of their own; 2 and the higher numbers tried here share "other", so a
    // mouse with extra buttons still gives a valid value.
    const std::pair<int, B> cases[] = {
        {0, B::left}, {1, B::right}, {2, B::other}, {3, B::other}, {7, B::other}};
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(app::InMeetingContentViewModel::mouseButton(number), expected) << number;
}

TEST(ReceivedContent, movesAreCoalescedAndOnlySentWhileControlling)
{
    ContentFixture f;
    f.mouse(kit::EventType::mouseMoved, {500, 250});
    // 100 is five times the step that lets a move out further down, so the empty list can't be due
    // to a move still waiting.
    f.clock.advance(100);
    EXPECT_TRUE(f.core->sent.empty()); // viewing: nothing captured
    f.core->controlling_->setValue(true);
    f.mouse(kit::EventType::mouseMoved, {300, 250});
    // Both moves fall in the same instant of the test clock, and neither goes out before time
    // passes.
    f.mouse(kit::EventType::mouseMoved, {500, 125});
    EXPECT_TRUE(f.core->sent.empty());
    f.clock.advance(20);
    // One event for two moves: the later place replaces the earlier one, so x 300 is never sent.
    ASSERT_EQ(f.core->sent.size(), 1u);
    const auto& moved = std::get<clientcore::RDCMoveEvent>(f.core->sent.front());
    EXPECT_NEAR(moved.x, 32767.5, 0.5);
    // The pointer is at a quarter of the height from the bottom, so y is (1 - 125 / 500) * 65535 =
    // 49151.25.
    EXPECT_NEAR(moved.y, 49151.25, 0.5);
}

TEST(ReceivedContent, evenClickCountsToggleTheZoomInViewingMode)
{
    // Each count starts from an unzoomed fixture, so 4 zooms in here just as 2 does. Odd counts
    // must leave the zoom alone, or the third click of a fast series would undo the second.
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {3, false}, {4, true}};
    for (const auto& [count, zooms] : cases) {
        SCOPED_TRACE(count);
        ContentFixture f;
        f.click({500, 250}, count);
        EXPECT_EQ(f.receiveUI->zoomed()->value(), zooms);
        EXPECT_EQ(f.content->zoomableDraggableScrollView()->magnification(), zooms ? 2.0 : 1.0);
        // One analytics event for a toggle and none otherwise, so a plain click is not counted as
        // zooming.
        EXPECT_EQ(f.analytics->events.size(), zooms ? 1u : 0u);
        EXPECT_TRUE(f.core->sent.empty());
    }
    ContentFixture f;
    f.click({500, 250}, 2, 1); // a right double-click zooms as well
    EXPECT_TRUE(f.receiveUI->zoomed()->value());
    EXPECT_EQ(f.analytics->events, std::vector<std::string>{"contentZoomed content_zoom=true"});
}

TEST(ReceivedContent, draggingPansOnlyWhileZoomed)
{
    ContentFixture f;
    auto scroll = f.content->zoomableDraggableScrollView();
    // The whole rectangle is kept, so that any movement or change of size by the unzoomed drag
    // shows in the comparison.
    const auto unzoomed = scroll->documentVisibleRect();
    f.mouse(kit::EventType::leftMouseDown, {500, 250});
    f.mouse(kit::EventType::leftMouseDragged, {400, 250});
    f.mouse(kit::EventType::leftMouseUp, {400, 250});
    EXPECT_EQ(scroll->documentVisibleRect(), unzoomed);

    f.click({500, 250}, 2);
    const auto zoomed = scroll->documentVisibleRect();
    // At a magnification of 2, the 1000 wide view shows 1000 / 2 = 500 of the document.
    EXPECT_NEAR(zoomed.width(), 500, 0.5);
    f.mouse(kit::EventType::leftMouseDown, {500, 250});
    f.mouse(kit::EventType::leftMouseDragged, {400, 250}); // 100 to the left: the picture follows
    // The drag is measured in window points and the rectangle in document points: 100 / 2 = 50.
    // Its left edge grows because the picture moves left with the pointer, uncovering what lies to
    // the right.
    EXPECT_NEAR(scroll->documentVisibleRect().minX(), zoomed.minX() + 50, 0.5);
    f.mouse(kit::EventType::leftMouseUp, {400, 250});
}

TEST(ReceivedContent, captureKeepsAtMostOneTrackingArea)
{
    ContentFixture f;
    auto tracking = f.content->mouseTrackingView();
    EXPECT_FALSE(tracking->trackingArea());
    // Starting and stopping repeatedly would pile up areas if a stop left its own behind or a
    // start added one without removing the last.
    for (int i = 0; i < 3; ++i) {
        f.core->controlling_->setValue(true);
        f.core->controlling_->setValue(false);
    }
    f.core->controlling_->setValue(true);
    ASSERT_TRUE(tracking->trackingArea());
    EXPECT_EQ(tracking->trackingAreas().size(), 1u);
    // All bits of 0x83 have to be set; further bits are allowed, which is why the options are
    // masked before they are compared.
    EXPECT_EQ(tracking->trackingArea()->options() & 0x83u, 0x83u);
}

// The picture painted unzoomed and zoomed at a double-click on its right half (left half red, right
// half blue): zoomed, the middle of the window's left third shows blue. The PNGs stay in the test's
// temporary folder, to look at.
TEST(ReceivedContent, zoomedContentIsPaintedTwiceAsLargeAroundTheDoubleClick)
{
    ContentFixture f;
    // This frame takes the place of the plain 800 x 450 one from the fixture. It is 16:9 too, so
    // the picture keeps its rectangle.
    auto frame = media::VideoFrame::make(1600, 900);
    for (int y = 0; y < frame->height(); ++y) {
        // Rows are reached through the stride, which may be longer than the width times 4. The
        // cast makes the multiplication run in size_t.
        auto* row = frame->mutableData() + static_cast<std::size_t>(y) * frame->stride();
        for (int x = 0; x < frame->width(); ++x) {
            // The colours meet at column 800 of 1600, which unzoomed lies at x 500, the middle of
            // the window.
            const bool left = x < frame->width() / 2;
            row[x * 4 + 0] = left ? 0 : 255; // BGRA
            row[x * 4 + 1] = 0;
            row[x * 4 + 2] = left ? 255 : 0;
            row[x * 4 + 3] = 255;
        }
    }
    f.video->deliver(clientcore::VideoStreamType::content, 0, frame);
    // Delivered on the main thread, the frame is scaled to the picture on a worker, then shown.
    const auto& layer = f.content->actualContentView()->frameLayer();
    f.clock.runUntilIdle();
    while (layer->hasFramesOnTheWay()) {
        std::this_thread::yield();
        f.clock.runUntilIdle();
    }
    ASSERT_GT(layer->framesShown(), 0u);
    render::WindowRenderer renderer(f.window, 1);
    // Paints the window as it is now and returns one pixel. At y 250 of 500 the direction of the y
    // axis makes no difference, and the PNG is written just for viewing.
    auto paint = [&](const char* name) {
        renderer.display();
        const auto png = renderer.pngRepresentation();
        if (std::FILE* file =
                std::fopen((std::filesystem::path(::testing::TempDir()) / name).c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), file);
            std::fclose(file);
        }
        return renderer.bitmap()->colorAt(300, 250);
    };
    const auto unzoomed = paint("received-content.png");
    // Unzoomed, x 300 lies in the left half of the picture, which runs from 55.56 to 500, so it
    // must be red.
    EXPECT_GT(unzoomed.redComponent(), 0.8);
    EXPECT_LT(unzoomed.blueComponent(), 0.2);

    // The click is right of the middle, so the zoomed part moves towards the blue half.
    f.click({700, 250}, 2);
    // Asserted before painting, so that a wrong colour below points to the painting and not to a
    // zoom that never started.
    ASSERT_TRUE(f.receiveUI->zoomed()->value());
    const auto zoomed = paint("received-content-zoomed.png");
    EXPECT_LT(zoomed.redComponent(), 0.2);
    EXPECT_GT(zoomed.blueComponent(), 0.8);
}

} // namespace
