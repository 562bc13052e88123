/*
 * Exercises tooltips attached to any view: setting a text gives the view a tracking area and
 * state, and the pointer entering opens a separate tooltip window. The fixture puts one view in a
 * window, and the tests drive it with real mouse events or, where an order of events cannot be
 * produced by moving the pointer, by calling the view directly. They follow the tooltip through
 * leaving, pressing, a changed text, a removed text and the view's release. The last test lays out
 * the bubble on its own, without a window.
 */
#include "app/ui/controls/CustomToolTip.h"

#include "app/ui/controls/CustomToolTipWindow.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/TooltipView.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

using namespace app;
using kit::Point;
using kit::Rect;

namespace {

class CustomToolTipTest : public ::testing::Test {
protected:
    CustomToolTipTest()
    {
        kit::Application::shared().resetForTesting();
        window = kit::Window::make(Rect(100, 200, 400, 300), kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
        // Covers x from 50 to 150 and y from 60 to 100, so the tests use (100, 80), its middle, as
        // inside and (5, 5) as outside.
        view = std::make_shared<kit::View>(Rect(50, 60, 100, 40));
        window->contentView()->addSubview(view);
        // Starts the pointer outside, so the first move to the view is an entry.
        moveTo({5, 5});
    }
    ~CustomToolTipTest() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
        kit::Cursor::reset();
    }

    void send(kit::EventType type, Point at)
    {
        window->sendEvent(kit::Event::mouseEvent(type, at, 0, window));
    }
    void moveTo(Point at) { send(kit::EventType::mouseMoved, at); }

    foundation::TestClock clock;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::View> view;
};

} // namespace

TEST_F(CustomToolTipTest, EnteringShowsTheWindowCentredFourPointsAboveAndLeavingClosesIt)
{
    setCustomToolTip(*view, std::string("Your camera is in use by another app"));
    EXPECT_EQ(customToolTip(*view), "Your camera is in use by another app");
    moveTo({100, 80});
    // Gives the window only while the tooltip shows and null otherwise, so the tests use it to ask
    // whether one is open.
    auto tooltip = customToolTipWindow(*view);
    ASSERT_TRUE(tooltip);
    EXPECT_TRUE(tooltip->isVisible());
    EXPECT_EQ(tooltip->level(), CustomToolTipWindow::kLevel);
    EXPECT_FALSE(tooltip->canBecomeKeyWindow());
    EXPECT_EQ(tooltip->viewController()->tooltipView()->label()->stringValue(),
              "Your camera is in use by another app");

    // The view's bounds go to window and then to screen coordinates, because the tooltip is a
    // window with a screen frame.
    const Rect anchor = window->convertRectToScreen(view->convertRectTo(view->bounds(), nullptr));
    const Rect placed = tooltip->frame();
    EXPECT_GT(placed.width(), 100) << "sized to the text and its margins";
    EXPECT_GT(placed.height(), 12);
    EXPECT_DOUBLE_EQ(placed.midX(), anchor.midX());
    // Screen y grows upwards, so sitting above the view means the tooltip's lowest edge is 4
    // points over the view's highest.
    EXPECT_DOUBLE_EQ(placed.minY(), anchor.maxY() + 4);
    EXPECT_TRUE(customToolTipViewMetadata(*view)->visible);
    apptest::checkScreen(tooltip, "tooltip");

    moveTo({5, 5});
    // The local keeps the closed window reachable, so the test can tell a window that was really
    // hidden from one that was merely forgotten.
    EXPECT_FALSE(tooltip->isVisible());
    EXPECT_EQ(customToolTipWindow(*view), nullptr);
    EXPECT_FALSE(customToolTipViewMetadata(*view)->visible);
}

TEST_F(CustomToolTipTest, TheTooltipIsPlacedOnceAndDoesNotFollowAMovingWindow)
{
    setCustomToolTip(*view, std::string("Muted"));
    moveTo({100, 80});
    auto tooltip = customToolTipWindow(*view);
    ASSERT_TRUE(tooltip);
    const Rect placed = tooltip->frame();
    // Moves the window by (50, 30) with no pointer event, so nothing prompts a new placement.
    window->setFrameOrigin({window->frame().minX() + 50, window->frame().minY() + 30});
    EXPECT_EQ(tooltip->frame(), placed);
}

TEST_F(CustomToolTipTest, APressHidesTheTooltipUntilThePointerEntersAgain)
{
    setCustomToolTip(*view, std::string("Muted"));
    moveTo({100, 80});
    ASSERT_TRUE(customToolTipWindow(*view));
    send(kit::EventType::leftMouseDown, {100, 80});
    EXPECT_EQ(customToolTipWindow(*view), nullptr);
    EXPECT_TRUE(customToolTipViewMetadata(*view)->down);
    send(kit::EventType::leftMouseUp, {100, 80});
    EXPECT_EQ(customToolTipWindow(*view), nullptr) << "a release does not bring it back";
    EXPECT_FALSE(customToolTipViewMetadata(*view)->down);

    // The pointer never left during the press, so it has to go out first; a move within the view
    // would be no entry.
    moveTo({5, 5});
    moveTo({100, 80});
    EXPECT_TRUE(customToolTipWindow(*view));
}

TEST_F(CustomToolTipTest, ASecondEntryWhileShowingOpensNoSecondWindow)
{
    setCustomToolTip(*view, std::string("Muted"));
    moveTo({100, 80});
    auto first = customToolTipWindow(*view);
    ASSERT_TRUE(first);
    // Called directly, because moving a pointer that is already inside would not report another
    // entry.
    view->mouseEntered(kit::Event::mouseEvent(kit::EventType::mouseEntered, {100, 80}, 0, window));
    EXPECT_EQ(customToolTipWindow(*view), first);
}

TEST_F(CustomToolTipTest, ANewTextWhileShowingResetsTheStateAndTheOldWindowStillCloses)
{
    setCustomToolTip(*view, std::string("Old"));
    moveTo({100, 80});
    auto shown = customToolTipWindow(*view);
    ASSERT_TRUE(shown);
    // Setting a text starts again with fresh state, so hover and visible are false even though the
    // pointer is inside and the old window is still open with its old text.
    setCustomToolTip(*view, std::string("New"));
    const auto state = customToolTipViewMetadata(*view);
    EXPECT_FALSE(state->hover);
    EXPECT_FALSE(state->visible);
    EXPECT_EQ(shown->viewController()->tooltipView()->label()->stringValue(), "Old");
    // Each setting adds a tracking area, so one left over would report every entry and exit twice.
    ASSERT_EQ(view->trackingAreas().size(), 1u) << "the old area was replaced";

    // The exit has to close the old window although the fresh state says nothing is visible.
    moveTo({5, 5});
    EXPECT_FALSE(shown->isVisible());
    moveTo({100, 80});
    ASSERT_TRUE(customToolTipWindow(*view));
    EXPECT_EQ(customToolTipWindow(*view)->viewController()->tooltipView()->label()->stringValue(), "New");

    // A reset while showing, then an entry reported before the exit: the old window does not linger.
    shown = customToolTipWindow(*view);
    setCustomToolTip(*view, std::string("Newer"));
    // Here the entry arrives first: with visible reset, it opens a window for "Newer" and has to
    // close the one for "New" on the way, or that one would have nothing left to close it.
    view->mouseEntered(kit::Event::mouseEvent(kit::EventType::mouseEntered, {100, 80}, 0, window));
    EXPECT_FALSE(shown->isVisible());
    moveTo({5, 5});
    EXPECT_EQ(customToolTipWindow(*view), nullptr);
}

TEST_F(CustomToolTipTest, SettingNoneStopsTheTooltipButKeepsTheText)
{
    setCustomToolTip(*view, std::string("Muted"));
    setCustomToolTip(*view, std::nullopt);
    // With no tracking area the view gets no entry, which is why the move below opens nothing.
    EXPECT_TRUE(view->trackingAreas().empty());
    EXPECT_EQ(customToolTip(*view), "Muted");
    moveTo({100, 80});
    EXPECT_EQ(customToolTipWindow(*view), nullptr);

    auto plain = std::make_shared<kit::View>(Rect(0, 0, 10, 10));
    setCustomToolTip(*plain, std::nullopt);
    EXPECT_EQ(customToolTipViewMetadata(*plain), std::nullopt) << "a view without a text has no state";
}

TEST_F(CustomToolTipTest, AReleasedViewTakesItsShowingTooltipWindowWithIt)
{
    setCustomToolTip(*view, std::string("Muted"));
    moveTo({100, 80});
    auto shown = customToolTipWindow(*view);
    ASSERT_TRUE(shown);
    // The superview and the fixture each hold the view, so both have to let go before it is
    // destroyed. The local holds only the tooltip window, so its visibility can still be asked.
    view->removeFromSuperview();
    view.reset();
    EXPECT_FALSE(shown->isVisible()) << "no tooltip may stay floating above everything";
}

// Places each bubble in a host view by its leading and top edges only, so its size has to come
// from the text. The arrow and the label's box must then stack with no gap, the arrow on the edge
// it points from.
TEST_F(CustomToolTipTest, TheBubbleCarriesItsPointerOnTheChosenEdge)
{
    struct Case {
        std::shared_ptr<TooltipView> tooltip;
        ArrowDirection expected;
    } cases[] = {
        {TooltipView::create(ArrowDirection::down), ArrowDirection::down},
        {TooltipView::create(kit::Coder{}), ArrowDirection::up},
    };
    for (const auto& c : cases) {
        auto host = std::make_shared<kit::View>(Rect(0, 0, 300, 100));
        host->addSubview(c.tooltip);
        c.tooltip->label()->setStringValue("Recording");
        c.tooltip->leadingAnchor().constraint(host->leadingAnchor(), 20)->setActive(true);
        c.tooltip->topAnchor().constraint(host->topAnchor(), 20)->setActive(true);
        host->layoutSubtreeIfNeeded();
        EXPECT_EQ(c.tooltip->arrowDirection(), c.expected);
        const Rect box = c.tooltip->labelContainer()->frame();
        const Rect arrow = c.tooltip->arrow()->frame();
        EXPECT_EQ(arrow.size, (kit::Size{8, 4}));
        EXPECT_DOUBLE_EQ(arrow.midX(), c.tooltip->bounds().midX());
        // Unflipped: the top edge is the maximum y.
        if (c.expected == ArrowDirection::down) {
            EXPECT_DOUBLE_EQ(arrow.minY(), 0);
            EXPECT_DOUBLE_EQ(box.minY(), arrow.maxY());
        } else {
            EXPECT_DOUBLE_EQ(arrow.maxY(), c.tooltip->bounds().maxY());
            EXPECT_DOUBLE_EQ(box.maxY(), arrow.minY());
        }
        // The label's frame is relative to its box: 8 points on either side, and 8 in height
        // shared between top and bottom. A label 60 wide and 14 high would give a box of 76 by 22.
        const Rect label = c.tooltip->label()->frame();
        EXPECT_DOUBLE_EQ(label.minX(), 8);
        EXPECT_DOUBLE_EQ(box.width() - label.maxX(), 8);
        EXPECT_DOUBLE_EQ(box.height() - label.height(), 8);
        EXPECT_EQ(c.tooltip->label()->textColor(), normalColor(72, 80, 92, 1));
    }
}
