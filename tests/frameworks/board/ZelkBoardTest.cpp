#include "frameworks/board/ZelkBoard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Screen.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/events/Event.h"

#include <gtest/gtest.h>

namespace {

class ZelkBoardTest : public ::testing::Test {
protected:
    ZelkBoardTest()
    {
        _ended = foundation::NotificationCenter::defaultCenter().addObserver(
            std::string(board::zelkBoardSessionEndNotificationKey), nullptr,
            [this](const foundation::Notification&) { ++endedCount; });
    }

    std::shared_ptr<board::DrawingWindow> open(board::WindowType type)
    {
        controller = board.createDrawingWindowController(type, kit::Screen::main());
        auto window = controller->drawingWindow();
        window->makeKeyAndOrderFront();
        window->layoutIfNeeded();
        clock.runUntilIdle();
        return window;
    }

    void mouse(const std::shared_ptr<kit::Window>& window, kit::EventType type, kit::Point at)
    {
        window->sendEvent(kit::Event::mouseEvent(type, at, 0, window));
    }

    void click(const std::shared_ptr<kit::Window>& window, const kit::View& view)
    {
        // The release is queued for the button's tracking loop, which the press starts.
        const kit::Point at = view.convertPointTo(view.bounds().mid(), nullptr);
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, window));
        mouse(window, kit::EventType::leftMouseDown, at);
        clock.runUntilIdle();
    }

    foundation::TestClock clock;
    board::ZelkBoard board;
    std::shared_ptr<board::DrawingWindowController> controller;
    int endedCount = 0;

private:
    std::shared_ptr<foundation::NotificationObserver> _ended;
};

TEST_F(ZelkBoardTest, EachPressDragAndReleaseDrawsOneStrokeThroughThePointerPath)
{
    for (auto type : {board::WindowType::whiteboard, board::WindowType::annotation}) {
        SCOPED_TRACE(type == board::WindowType::whiteboard ? "whiteboard" : "annotation");
        auto window = open(type);
        const auto& canvas = *window->drawingView();
        // Below the toolbar, which sits at the top.
        mouse(window, kit::EventType::leftMouseDown, {100, 100});
        mouse(window, kit::EventType::leftMouseDragged, {120, 110});
        mouse(window, kit::EventType::leftMouseDragged, {140, 130});
        mouse(window, kit::EventType::leftMouseUp, {150, 135});
        // A drag that no press began draws nothing; a lone press leaves a one-point stroke.
        mouse(window, kit::EventType::leftMouseDragged, {300, 300});
        mouse(window, kit::EventType::leftMouseDown, {200, 200});
        mouse(window, kit::EventType::leftMouseUp, {200, 200});

        ASSERT_EQ(canvas.strokes().size(), 2U);
        const std::vector<kit::Point> first{{100, 100}, {120, 110}, {140, 130}, {150, 135}};
        std::vector<kit::Point> drawn;
        for (auto point : canvas.strokes()[0])
            drawn.push_back(canvas.convertPointTo(point, nullptr));
        EXPECT_EQ(drawn, first);
        EXPECT_EQ(canvas.strokes()[1].size(), 2U); // the press and the release, at one place
        EXPECT_FALSE(canvas.isDrawing());

        click(window, *window->clearButton());
        EXPECT_TRUE(canvas.strokes().empty());
        EXPECT_EQ(endedCount, 0);
    }
}

TEST_F(ZelkBoardTest, EndAndClosingTheWhiteboardEndTheSessionButOrderingOutDoesNot)
{
    auto window = open(board::WindowType::annotation);
    click(window, *window->endButton());
    EXPECT_EQ(endedCount, 1);

    window = open(board::WindowType::whiteboard);
    window->orderOut();
    EXPECT_EQ(endedCount, 1);
    window->makeKeyAndOrderFront();
    window->performClose();
    EXPECT_EQ(endedCount, 2);
}

TEST_F(ZelkBoardTest, TheAnnotationSheetCoversItsDisplayButTheBarsBandAndIsCapturedWithIt)
{
    const auto screen = kit::Screen::main();
    auto sheet = open(board::WindowType::annotation);
    // All of it but the band at its top where the sharing bar hangs, which stays in reach.
    const auto display = screen->frame();
    EXPECT_EQ(sheet->frame().origin, display.origin);
    EXPECT_EQ(sheet->frame().width(), display.width());
    EXPECT_GE(display.height() - sheet->frame().height(), 32); // the bar's height
    EXPECT_LE(display.height() - sheet->frame().height(), 48);
    EXPECT_GT(sheet->level(), kit::WindowLevel::status);           // over the sharing bar's level
    EXPECT_NE(sheet->sharingType(), kit::WindowSharingType::none); // the others see the strokes
    EXPECT_FALSE(sheet->isOpaque());
    EXPECT_FALSE(sheet->ignoresMouseEvents());

    // The whiteboard is a window of its own on that display, shared as it is.
    auto page = open(board::WindowType::whiteboard);
    EXPECT_TRUE(screen->frame().contains(page->frame()));
    EXPECT_NE(page->sharingType(), kit::WindowSharingType::none);
    EXPECT_EQ(page->title(), "Whiteboard");

    EXPECT_EQ(board.createDrawingWindowController(board::WindowType::annotation, nullptr), nullptr);
}

TEST_F(ZelkBoardTest, TheWindowSharingNoticeShowsForFiveSecondsAndAShowingAgainStartsTheTimeAnew)
{
    board.showWindowSharingNotification();
    auto notice = board.windowSharingNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->sharingType(), kit::WindowSharingType::none);
    clock.advance(3000);
    board.showWindowSharingNotification();
    clock.advance(3000); // 6 s after the first showing, 3 s after the second
    EXPECT_TRUE(notice->isVisible());
    clock.advance(2100);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(board.windowSharingNotice(), nullptr);
}

} // namespace
