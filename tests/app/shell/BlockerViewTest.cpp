/*
 * Checks a view that covers another: while shown it swallows clicks with a beep, while hidden it
 * lets them through, and it turns the pointer into an arrow. The fixture builds a window with the
 * blocker nested in a click counter, and the tests push mouse events through the window so that
 * its own dispatch picks the receiver. They then read the counter, the global beep count and the
 * current cursor.
 */
#include "app/shell/BlockerView.h"

#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"

#include <gtest/gtest.h>

namespace {

using kit::EventType;

// A view that counts the clicks it hears.
class ClickCountingView final : public kit::View {
public:
    using View::View;
    void mouseDown(const kit::Event&) override { ++downs; }
    void mouseUp(const kit::Event&) override { ++ups; }
    int downs = 0;
    int ups = 0;
};

class BlockerViewTest : public testing::Test {
protected:
    BlockerViewTest()
    {
        // The application and the cursor are shared by the whole process, so both are put back to
        // keep one test's state out of the next.
        kit::Application::shared().resetForTesting();
        // The blocker inside the view it covers: a click it passed on would reach that view too.
        window->contentView()->addSubview(below);
        below->addSubview(blocker);
        blocker->awakeFromNib();
        window->orderFront();
    }
    ~BlockerViewTest() override
    {
        kit::Cursor::reset();
        kit::Application::shared().resetForTesting();
    }

    void click(kit::Point at)
    {
        window->sendEvent(kit::Event::mouseEvent(EventType::leftMouseDown, at, 0, window));
        window->sendEvent(kit::Event::mouseEvent(EventType::leftMouseUp, at, 0, window));
    }

    foundation::TestClock clock;
    std::shared_ptr<kit::Window> window = kit::Window::make({{0, 0}, {400, 300}});
    std::shared_ptr<ClickCountingView> below =
        std::make_shared<ClickCountingView>(kit::Rect{{0, 0}, {400, 300}});
    std::shared_ptr<app::BlockerView> blocker =
        std::make_shared<app::BlockerView>(kit::Rect{{0, 0}, {400, 300}});
};

TEST_F(BlockerViewTest, SwallowsClicksWithABeepWhileShownAndLetsThemThroughWhileHidden)
{
    ASSERT_TRUE(blocker->layer());
    EXPECT_EQ(blocker->layer()->opacity(), 0.5);

    // The beep count is global and may already be above zero, so the test compares differences
    // from this starting value.
    const int beeps = kit::beepCount();
    click({100, 100});
    EXPECT_EQ(below->downs, 0);
    EXPECT_EQ(kit::beepCount() - beeps, 1);

    blocker->setHidden(true);
    click({100, 100});
    // The hidden blocker leaves the beep count at 1 while the view beneath gets its first click.
    EXPECT_EQ(below->downs, 1);
    EXPECT_EQ(kit::beepCount() - beeps, 1);

    blocker->setHidden(false);
    click({300, 250});
    EXPECT_EQ(below->downs, 1);
    EXPECT_EQ(kit::beepCount() - beeps, 2);
}

TEST_F(BlockerViewTest, ShowsTheArrowWhileThePointerMovesOverIt)
{
    window->updateTrackingAreasIfNeeded();
    ASSERT_TRUE(blocker->trackingArea());
    EXPECT_EQ(blocker->trackingArea()->rect(), blocker->bounds());

    // Starting from a different cursor proves that the mouse moves set the arrow; otherwise the
    // check could pass on a leftover value.
    kit::Cursor::pointingHand()->set();
    window->sendEvent(kit::Event::mouseEvent(EventType::mouseMoved, {50, 50}, 0, window));
    window->sendEvent(kit::Event::mouseEvent(EventType::mouseMoved, {60, 60}, 0, window));
    EXPECT_EQ(kit::Cursor::current(), kit::Cursor::arrow());

    // A new size replaces the area instead of adding another.
    blocker->setFrameSize({200, 100});
    // The area is rebuilt on this call, so the new rectangle is read only afterwards.
    window->updateTrackingAreasIfNeeded();
    EXPECT_EQ(blocker->trackingArea()->rect(), (kit::Rect{{0, 0}, {200, 100}}));
}

} // namespace
