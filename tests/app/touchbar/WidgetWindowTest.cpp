/*
 * Checks where the widget window places itself, when it moves on its own, and how it answers
 * drags, resizes and closing windows. The fixture supplies two screens, a window with 240 × 167
 * content and an emptied defaults store; the placement tests save or remove a frame there, call
 * restoreFrame and compare the result with worked-out rectangles. Y grows upwards, so a top edge
 * is origin plus height, and a lower place has a smaller y. Other windows are shown to make the
 * widget give way to their title bars, and mouse events go straight to the window's handlers.
 */
#include "tests/support/foundation/LogCapture.h"

#include "app/touchbar/WidgetFrame.h"
#include "app/touchbar/WidgetWindow.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Event.h"

#include <gtest/gtest.h>

namespace {

using app::WidgetWindow;
using kit::Rect;
using kit::Size;

// The counter gives each call in one process its own suite, so stores do not share keys. The names
// repeat from run to run, so the domain is emptied before use: a frame left by an earlier run
// would otherwise defeat the cases that expect none.
std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    static int counter = 0;
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.widgetwindowtest" + std::to_string(++counter));
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

// Compares edge by edge with 0.05 of slack, so a failure names the edge that is off and heights
// such as 300 / 1.778 + 32 need not match to the last digit.
void expectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.05) << "x";
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.05) << "y";
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.05) << "width";
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.05) << "height";
}

// A main screen of 1440 × 900 with a 25-point menu bar, and a second one to its right.
class WidgetWindowTest : public ::testing::Test {
protected:
    WidgetWindowTest()
    {
        window->awakeFromNib();
        // Content that cannot be smaller than 160 × 32 (the control bar).
        window->setContentMinSize({160, 32});
        auto content = std::make_shared<kit::View>(Rect{0, 0, 240, 167});
        window->setContentView(content);
    }

    // The location counts from the window's own bottom-left corner, not the screen's: a press at
    // {230, 5} has to reach the resize corner of a window standing at {110, 490}.
    kit::Event mouse(kit::EventType type, kit::Point location)
    {
        return kit::Event::mouseEvent(type, location, 0, window);
    }

    // The second rectangle of each screen is its work area: 900 less the menu bar's 25 gives the
    // top edge of 875 that the expected places start from. Members are built in the order
    // declared, so the screens exist before the window and outlast it.
    kit::Screen::Arrangement screens{
        {std::make_shared<kit::Screen>(Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 875)),
         std::make_shared<kit::Screen>(Rect(1440, 0, 1920, 1080), Rect(1440, 0, 1920, 1080))}};
    std::shared_ptr<WidgetWindow> window = std::make_shared<WidgetWindow>();
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
};

// Reads the window as awakeFromNib and the fixture leave it, before it is placed or shown.
TEST_F(WidgetWindowTest, floatsOnEverySpaceWithoutFocusAndIsLeftOutOfScreenPictures)
{
    EXPECT_EQ(window->level(), kit::WindowLevel::status);
    EXPECT_EQ(window->collectionBehavior(), kit::WindowCollectionBehavior::canJoinAllSpaces |
                                                kit::WindowCollectionBehavior::fullScreenAuxiliary);
    EXPECT_EQ(window->styleMask(), 144u);
    EXPECT_FALSE(window->canBecomeKeyWindow());
    EXPECT_EQ(window->sharingType(), kit::WindowSharingType::none);
    EXPECT_FALSE(window->hasShadow());
    EXPECT_EQ(window->title(), "QVXPresenterWidget");
}

TEST_F(WidgetWindowTest, placesItselfFromTheSavedFrameOrInTheMainScreensTopRightCorner)
{
    struct Case {
        const char* name;
        std::optional<Rect> saved;
        Rect expected;
    };
    // The default origin is the work area's top right less the size: 1440 - 240 = 1200 and 875 -
    // 167 = 708. The frame that touches no screen keeps its 300 × 200 and goes to the same corner:
    // 1440 - 300 = 1140 and 875 - 200 = 675. A frame that is partly visible is left as saved,
    // though it reaches 100 points past the left edge and up to y = 1000.
    const Case cases[] = {
        {"never saved: default size at the top right of the work area", std::nullopt, {1200, 708, 240, 167}},
        {"saved on the main screen", Rect{100, 200, 300, 200}, {100, 200, 300, 200}},
        {"saved partly on a screen", Rect{-100, 800, 300, 200}, {-100, 800, 300, 200}},
        {"saved on the second screen", Rect{2000, 500, 300, 200}, {2000, 500, 300, 200}},
        {"saved on no screen: the size kept, moved", Rect{5000, 5000, 300, 200}, {1140, 675, 300, 200}},
    };
    // The cases share one window and one store, so each must write or remove the key itself;
    // otherwise it would be placed from the frame of the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saved)
            app::saveWidgetFrame(*defaults, *c.saved);
        else
            defaults->removeObject("widgetFrameSaved");
        window->restoreFrame(*defaults);
        expectRect(window->frame(), c.expected);
    }
}

TEST_F(WidgetWindowTest, anUnreadableSavedFrameIsLoggedAndGivesTheDefaultPlace)
{
    // The value has the type Data but its three bytes hold no archived rectangle, so reading fails
    // at decoding and not for want of a value. The outcome is the default place, as if nothing had
    // been saved.
    defaults->set(foundation::PropertyValue(foundation::Data{1, 2, 3}), "widgetFrameSaved");
    testsupport::LogCapture log;
    window->restoreFrame(*defaults);
    EXPECT_TRUE(log.contains(foundation::LogLevel::warning, "saved frame is not an archived rectangle"));
    expectRect(window->frame(), {1200, 708, 240, 167});
}

TEST_F(WidgetWindowTest, itsFirstPlaceLeavesTheTitleBarOfAWindowAtTheTopRightFree)
{
    struct Case {
        const char* name;
        Rect meetingWindow;
        double widgetTop;
    };
    // The title bar is 28 points high, and only an overlap with it moves the widget. In the second
    // case the window's top is 100 + 700 = 800, so its bar covers 772 to 800, within the corner
    // place's 708 to 875, and the widget's top drops to 772. In the third the window ends at x =
    // 900, short of 1200; in the last the bar covers 472 to 500, well below 708.
    const Case cases[] = {
        {"a window filling the work area: below its title bar", {0, 0, 1440, 875}, 875 - 28},
        {"a window further down at the right: below its title bar", {700, 100, 740, 700}, 800 - 28},
        {"a window at the left, clear of the widget: the corner", {0, 300, 900, 500}, 875},
        {"a window whose bar lies below the widget: the corner", {800, 0, 640, 500}, 875},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto meeting = kit::Window::make(c.meetingWindow, kit::WindowStyleMask::titled);
        meeting->setFrame(c.meetingWindow); // the whole window, its title bar included
        meeting->orderFront();
        defaults->removeObject("widgetFrameSaved");
        window->restoreFrame(*defaults);
        expectRect(window->frame(), {1200, c.widgetTop - 167, 240, 167});
        // Taken off the screen so that the next case has only its own window to avoid.
        meeting->orderOut();
    }
}

// Maximised, the meeting window's layout control stands where the widget would first go: it stays
// reachable, the widget going below it (and below the title bar in any case), as far as the work area
// allows; the widget follows as the control moves within the window.
TEST_F(WidgetWindowTest, itsFirstPlaceLeavesTheControlsItKeepsClearOfReachable)
{
    auto meeting = kit::Window::make(Rect{0, 0, 1440, 875}, kit::WindowStyleMask::titled);
    meeting->setFrame(Rect{0, 0, 1440, 875});
    meeting->orderFront();
    std::vector<Rect> controls;
    // The lambda reads the local vector by reference, so assigning to controls changes the answer
    // the window gets the next time it asks, without setting the areas again.
    window->setKeepClearAreas([&] { return controls; });
    struct Case {
        const char* name;
        std::vector<Rect> controls;
        double widgetTop;
    };
    // Avoiding one control can run into another. Below the first, the widget would cover 593 to
    // 760 and hit the one at 650 to 690, so its top goes on down to 650; the lower one is listed
    // first, so the result may not hang on list order. In the last case a top of 100 would put the
    // bottom at -67, so the widget stops at the work area's bottom with its top at 167,
    // overlapping the control.
    const Case cases[] = {
        {"none: below the title bar", {}, 875 - 28},
        {"the layout control at the top right: below it", {{1100, 760, 252, 40}}, 760},
        {"two, one under the other where the widget then goes: below both",
         {{1300, 650, 60, 40}, {1100, 760, 252, 40}},
         650},
        {"one beside the widget's place: below the title bar", {{600, 760, 252, 40}}, 875 - 28},
        {"one down to the work area's bottom: at the bottom", {{1100, 100, 252, 740}}, 167},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controls = c.controls;
        defaults->removeObject("widgetFrameSaved");
        window->restoreFrame(*defaults);
        expectRect(window->frame(), {1200, c.widgetTop - 167, 240, 167});
    }

    // Placed there, the widget follows the control.
    controls = {{1100, 760, 252, 40}};
    defaults->removeObject("widgetFrameSaved");
    window->restoreFrame(*defaults);
    window->orderFront();
    controls = {{1100, 700, 252, 40}};
    // The vector gives no notice when it changes; this call makes the window look again. The
    // control now covers 700 to 740, so the widget's top moves from 760 to 700 without another
    // restoreFrame.
    window->keepClearAreasChanged();
    expectRect(window->frame(), {1200, 700 - 167, 240, 167});
    window->orderOut();
    meeting->orderOut();
}

// The meeting window zooms to the work area and back, and moves: the widget at its default place keeps
// below its title bar and comes back to the corner; once the user drags it, it stays where it was put.
TEST_F(WidgetWindowTest, atItsDefaultPlaceItKeepsClearOfTheTitleBarAsTheWindowZoomsAndMoves)
{
    auto meeting = kit::Window::make(Rect{100, 100, 800, 600}, kit::WindowStyleMask::titled);
    meeting->setFrame(Rect{100, 100, 800, 600});
    meeting->orderFront();
    defaults->removeObject("widgetFrameSaved");
    window->restoreFrame(*defaults);
    window->orderFront();
    // Below the bar of a window filling the work area, the origin is 875 - 28 - 167 = 680, which
    // is 28 less than in the corner.
    const Rect corner{1200, 708, 240, 167}, belowTheBar{1200, 875 - 28 - 167, 240, 167};
    expectRect(window->frame(), corner);
    EXPECT_TRUE(window->followsWindows());

    struct Step {
        const char* name;
        Rect meetingWindow;
        Rect widget;
    };
    const Step steps[] = {
        {"zoomed to the work area: below its title bar", {0, 0, 1440, 875}, belowTheBar},
        {"restored: the corner again", {100, 100, 800, 600}, corner},
        {"moved up to the right: below its title bar",
         {700, 200, 740, 600},
         {1200, 800 - 28 - 167, 240, 167}},
        {"moved down, its bar under the widget: the corner", {700, 0, 740, 500}, corner},
    };
    // Only the meeting window is changed here: the widget has to move by itself, and back up as
    // well as down. The steps build on one another, and the last must end in the corner, where the
    // drag below starts.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        meeting->setFrame(step.meetingWindow);
        expectRect(window->frame(), step.widget);
    }

    // The press is outside the resize square, so the drag moves the window by the pointer's offset
    // of -10, -10: from {1200, 708} to {1190, 698}. That ends the following, and zooming the
    // meeting window afterwards no longer brings the widget to y = 680.
    window->mouseDown(mouse(kit::EventType::leftMouseDown, {50, 100}));
    window->mouseDragged(mouse(kit::EventType::leftMouseDragged, {40, 90}));
    const Rect dragged{1190, 698, 240, 167};
    expectRect(window->frame(), dragged);
    EXPECT_FALSE(window->followsWindows());
    meeting->setFrame(Rect{0, 0, 1440, 875});
    expectRect(window->frame(), dragged);
    meeting->orderOut();
}

TEST_F(WidgetWindowTest, aFrameSavedAtTheDefaultPlaceKeepsToItAndOneTheUserChoseStays)
{
    auto meeting = kit::Window::make(Rect{100, 100, 800, 600}, kit::WindowStyleMask::titled);
    meeting->setFrame(Rect{100, 100, 800, 600});
    meeting->orderFront();
    struct Case {
        const char* name;
        Rect saved;
        bool follows;
        Rect afterZoom;
    };
    // What counts is the top-right corner, not the size: 1140 + 300 = 1440 and 675 + 200 = 875 is
    // the default place for a larger widget, which then drops to 875 - 28 - 200 = 647. The last
    // frame ends at 1430 and 867, only 10 and 8 points off, and is still taken as the user's
    // choice.
    const Case cases[] = {
        {"saved in the corner", {1200, 708, 240, 167}, true, {1200, 875 - 28 - 167, 240, 167}},
        {"saved in the corner, larger", {1140, 675, 300, 200}, true, {1140, 875 - 28 - 200, 300, 200}},
        {"saved elsewhere", {300, 400, 240, 167}, false, {300, 400, 240, 167}},
        {"saved near the corner", {1190, 700, 240, 167}, false, {1190, 700, 240, 167}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left this window zoomed. It has to be clear of the corner again before
        // restoreFrame, or the widget would not come up at the saved frame.
        meeting->setFrame(Rect{100, 100, 800, 600});
        app::saveWidgetFrame(*defaults, c.saved);
        window->restoreFrame(*defaults);
        window->orderFront();
        expectRect(window->frame(), c.saved);
        EXPECT_EQ(window->followsWindows(), c.follows);
        meeting->setFrame(Rect{0, 0, 1440, 875});
        expectRect(window->frame(), c.afterZoom);
        window->orderOut();
    }
    meeting->orderOut();
}

TEST_F(WidgetWindowTest, aspectFillKeepsTheWantedWidthOrHeightWhicheverCoversMore)
{
    struct Case {
        Size wanted;
        double ratio;
        Size result;
    };
    // The 32 points of the bar are outside the ratio. A wanted 300 × 100 needs 300 / 1.778 + 32,
    // about 200.7, which is more than 100, so the width stands and the height grows. A wanted 200
    // × 232 needs only about 144.5, so the height stands and the width becomes (232 - 32) * 1.778
    // = 355.6.
    const Case cases[] = {
        {{300, 100}, 1.778, {300, 300 / 1.778 + 32}},
        {{200, 232}, 1.778, {200 * 1.778, 232}},
        {{240, 0}, 1.778, {240, 240 / 1.778 + 32}},
        {{240, 300}, 0.888888888888889, {240, 240 / 0.888888888888889 + 32}},
        {{200, 300}, 0.888888888888889, {268 * 0.888888888888889, 300}},
    };
    for (const auto& c : cases) {
        const auto size = WidgetWindow::aspectFill(c.wanted, c.ratio, 0, WidgetWindow::kToolbarHeight);
        EXPECT_NEAR(size.width, c.result.width, 1e-9) << c.wanted.width << "x" << c.wanted.height;
        EXPECT_NEAR(size.height, c.result.height, 1e-9) << c.wanted.width << "x" << c.wanted.height;
    }
}

TEST_F(WidgetWindowTest, onlyTheBottomRightSquareStartsAResize)
{
    // For a width of 240 the square takes x from 220 up to but not including 240, and y from 0 up
    // to but not including 20.
    const std::pair<kit::Point, bool> presses[] = {
        {{220, 0}, true}, {{239.9, 19.9}, true}, {{220, 20}, false}, {{240, 5}, false}, {{219.9, 5}, false},
    };
    for (const auto& [location, resizes] : presses)
        EXPECT_EQ(WidgetWindow::isInResizeHitbox(location, 240), resizes) << location.x << ", " << location.y;
}

TEST_F(WidgetWindowTest, frameFromTopLeftStaysAtLeastTheMinimumSizeAndInsideTheVisibleFrame)
{
    // The top edge is 500 + 167 = 667, the y of the corner passed below. A size of 100 × 20 is
    // raised to the content minimum of 160 × 32. From x = 1240 only 200 points are left before the
    // screen's edge at 1440, so the width is cut to 200 and the height worked out again from it,
    // not kept at 257.
    window->setFrame(Rect{100, 500, 240, 167});
    window->setFrameFromTopLeft({100, 667}, {300, 200});
    expectRect(window->frame(), {100, 467, 300, 200});
    window->setFrameFromTopLeft({100, 667}, {100, 20});
    expectRect(window->frame(), {100, 635, 160, 32});
    window->setFrameFromTopLeft({1240, 667}, {400, 257});
    expectRect(window->frame(), {1240, 667 - (200 / 1.778 + 32), 200, 200 / 1.778 + 32});
}

TEST_F(WidgetWindowTest, dragsMoveOrResizeAndReportTheWidthBeforeEachStep)
{
    std::vector<double> widths;
    // Declared after the vector the callback writes to, and so destroyed before it.
    talvo::Lifetime lifetime;
    window->events().trackWidth.subscribe(lifetime,
                                          [&](const kit::CGFloat& width) { widths.push_back(width); });

    window->setFrame(Rect{100, 500, 240, 167});
    window->mouseDown(mouse(kit::EventType::leftMouseDown, {50, 100}));
    window->mouseDragged(mouse(kit::EventType::leftMouseDragged, {60, 90}));
    expectRect(window->frame(), {110, 490, 240, 167});

    // From the corner, 60 points wider: the 16:9 video area plus the bar, the top-left corner kept.
    window->mouseDown(mouse(kit::EventType::leftMouseDown, {230, 5}));
    // {230, 5} lies in the resize square, so the 60 points go into the width. The top edge, 490 +
    // 167 = 657, stays, and the origin drops as the height grows.
    window->mouseDragged(mouse(kit::EventType::leftMouseDragged, {290, 5}));
    expectRect(window->frame(), {110, 657 - (300 / 1.778 + 32), 300, 300 / 1.778 + 32});
    // One report for each drag event and none for the presses. The second is 240 and not 300,
    // because the width is sent before the resize takes effect.
    EXPECT_EQ(widths, (std::vector<double>{240, 240}));

    window->setIsAnimating(true);
    const auto before = window->frame();
    window->mouseDown(mouse(kit::EventType::leftMouseDown, {50, 100}));
    window->mouseDragged(mouse(kit::EventType::leftMouseDragged, {90, 120}));
    expectRect(window->frame(), before);
    EXPECT_EQ(widths.size(), 2u) << "ignored while the self view animates";
}

TEST_F(WidgetWindowTest, anyWindowClosingHandsOnTheFrame)
{
    std::vector<Rect> frames;
    talvo::Lifetime lifetime;
    window->events().widgetFrameSaved.subscribe(lifetime,
                                                [&](const Rect& frame) { frames.push_back(frame); });
    window->setFrame(Rect{100, 200, 240, 167});

    auto other = kit::Window::make(Rect{0, 0, 300, 200});
    other->orderFront();
    other->close();
    window->orderFront();
    window->close();
    // Closing the other window and closing the widget's own each send one event, both with the
    // widget's frame and not the 300 × 200 of the other. The assertion stops the test before a
    // missing entry is indexed.
    ASSERT_EQ(frames.size(), 2u);
    expectRect(frames[0], {100, 200, 240, 167});
    expectRect(frames[1], {100, 200, 240, 167});
}

} // namespace
