#include "platform/kit/events/ClickGestureRecognizer.h"

#include "tests/platform/kit/EventTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;

TEST_F(EventTest, ClickRecognizersFireForTheirClickCountAndButtonsWhileTheViewStillGetsItsEvents)
{
    auto& app = Application::shared();
    auto window = Window::make(Rect(0, 0, 200, 200));
    auto tile = std::make_shared<RecordingView>("tile", Rect(10, 10, 100, 100), log, true);
    auto badge = std::make_shared<RecordingView>("badge", Rect(80, 80, 20, 20), log, true);
    tile->addSubview(badge);
    window->contentView()->addSubview(tile);
    window->orderFront();
    int fired = 0;
    auto recognizer = ClickGestureRecognizer::create([&](ClickGestureRecognizer& r) {
        ++fired;
        EXPECT_EQ(r.location(tile.get()), (Point{20, 20}));
    });
    recognizer->setNumberOfClicksRequired(2);
    recognizer->setView(tile);
    auto click = [&](EventType down, EventType up, Point at, int count, Point release) {
        app.sendEvent(Event::mouseEvent(down, at, 0, window, count));
        app.sendEvent(Event::mouseEvent(up, release, 0, window, count));
    };
    struct Case {
        EventType down, up;
        Point at;
        int count;
        Point release;
        int fired;
    } cases[] = {
        {EventType::leftMouseDown, EventType::leftMouseUp, {30, 30}, 1, {30, 30}, 0},
        {EventType::leftMouseDown, EventType::leftMouseUp, {30, 30}, 2, {30, 30}, 1},
        {EventType::leftMouseDown, EventType::leftMouseUp, {30, 30}, 2, {150, 150}, 0},
        {EventType::rightMouseDown, EventType::rightMouseUp, {30, 30}, 2, {30, 30}, 0},
        {EventType::leftMouseDown, EventType::leftMouseUp, {150, 150}, 2, {30, 30}, 0},
    };
    for (const auto& c : cases) {
        fired = 0;
        click(c.down, c.up, c.at, c.count, c.release);
        EXPECT_EQ(fired, c.fired) << c.at.x << " " << c.count;
    }
    // A press on a subview counts (its location differs, so check only the count).
    recognizer->setAction([&](ClickGestureRecognizer&) { ++fired; });
    fired = 0;
    click(EventType::leftMouseDown, EventType::leftMouseUp, {95, 95}, 2, {95, 95});
    EXPECT_EQ(fired, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "badge.mouseDown"), log.end())
        << "the view still gets the press";

    recognizer->setButtonMask(2);
    fired = 0;
    click(EventType::rightMouseDown, EventType::rightMouseUp, {30, 30}, 2, {30, 30});
    EXPECT_EQ(fired, 1);
    recognizer->setEnabled(false);
    click(EventType::rightMouseDown, EventType::rightMouseUp, {30, 30}, 2, {30, 30});
    EXPECT_EQ(fired, 1);
    clock.runUntilIdle();
}
