/*
 * Moves a simulated pointer over windows and checks which tracking areas report entries, exits and
 * moves, and which cursor shows. Recording views append "name.event" strings to the fixture's
 * shared log, so a test clears the log, sends an event or changes geometry, and compares the whole
 * list, order included. Events sent to a window use window coordinates, while those sent to the
 * application use screen coordinates. Where geometry changes without a pointer event, the areas
 * are brought up to date by running the fixture's clock, by a layout pass or by an explicit update
 * call before the result is read.
 */
#include "platform/kit/events/TrackingArea.h"
#include "EventTestSupport.h"
#include "platform/kit/Screen.h"
#include "platform/kit/views/ScrollView.h"

using namespace kit;

namespace {

// A view that tracks itself with one area over its bounds.
std::shared_ptr<RecordingView> trackedView(const char* name, Rect frame, std::vector<std::string>& log,
                                           unsigned options, int tag)
{
    // The view owns its area's events, so they land in the log under its name. The area rectangle
    // is in the view's own coordinates and therefore starts at 0, 0 wherever the frame lies.
    auto view = std::make_shared<RecordingView>(name, frame, log);
    view->addTrackingArea(
        TrackingArea::make({0, 0, frame.size.width, frame.size.height}, options, view, {{"tag", tag}}));
    return view;
}

// Active in any application or window state, so tests built on it depend on pointer position and
// geometry alone.
constexpr unsigned kEnterExit = trackingMouseEnteredAndExited | trackingActiveAlways;

} // namespace

// Left covers x 0 to 100 and right 100 to 200 in a window 300 wide. A move inside left is silent
// because its options ask for no moves. Crossing the border reports the exit first, then the
// entry, then the move for the area that asked for moves; 250 lies over neither view.
TEST_F(EventTest, EnteredAndExitedFollowThePointerAcrossSiblingViews)
{
    auto window = Window::make(Rect(0, 0, 300, 100));
    auto left = trackedView("left", {0, 0, 100, 100}, log, kEnterExit, 1);
    auto right = trackedView("right", {100, 0, 100, 100}, log, kEnterExit | trackingMouseMoved, 2);
    window->contentView()->addSubview(left);
    window->contentView()->addSubview(right);
    window->orderFront();
    std::vector<int> tags;
    struct Step {
        Point at;
        std::vector<std::string> expected;
    } steps[] = {
        {{50, 50}, {"left.mouseEntered"}},
        {{60, 50}, {}},
        {{150, 50}, {"left.mouseExited", "right.mouseEntered", "right.mouseMoved"}},
        {{160, 50}, {"right.mouseMoved"}},
        {{250, 50}, {"right.mouseExited"}},
    };
    for (const auto& step : steps) {
        log.clear();
        window->sendEvent(mouse(EventType::mouseMoved, step.at));
        EXPECT_EQ(log, step.expected) << toString(step.at);
    }
    // The events carry their area and its user info.
    struct Owner : Responder {
        void mouseEntered(const Event& e) override
        {
            const auto* info = e.userData();
            // Tells three outcomes apart: 0 means the handler never ran, -1 means it ran without a
            // tag, and otherwise the stored value appears. The any_cast requires the value to have
            // been stored as exactly an int.
            tag = info && info->count("tag") ? std::any_cast<int>(info->at("tag")) : -1;
        }
        int tag = 0;
    };
    auto owner = std::make_shared<Owner>();
    // The area belongs to the left view but names another responder as owner, so the event goes to
    // that owner. The pointer was last at 250, which makes the move to 5, 5 an entry.
    auto area = TrackingArea::make({0, 0, 10, 10}, kEnterExit, owner, {{"tag", 7}});
    left->addTrackingArea(area);
    window->sendEvent(mouse(EventType::mouseMoved, {5, 5}));
    EXPECT_EQ(owner->tag, 7);
    EXPECT_EQ(left->trackingAreas().size(), 2u);
    left->removeTrackingArea(area);
    EXPECT_EQ(left->trackingAreas().size(), 1u);
    // Removal also clears the area's link back to its view, not just the view's list.
    EXPECT_EQ(area->view(), nullptr);
}

// One window lies on each screen, and the pointer leaves the first and enters the second in a
// single event. Log order shows the exit in one window being delivered before the entry in the
// other.
TEST_F(EventTest, EnteredAndExitedCrossWindowsOnDifferentScreens)
{
    // The screen list is global state, so a copy is kept and put back at the end. EXPECT failures
    // do not end the test, so a mismatch still reaches that restore.
    auto saved = Screen::screens();
    Screen::setScreens({std::make_shared<Screen>(Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 875)),
                        std::make_shared<Screen>(Rect(1440, 0, 1920, 1080), Rect(1440, 0, 1920, 1080), 2)});
    auto first = Window::make(Rect(100, 100, 200, 200));
    auto second = Window::make(Rect(1600, 100, 200, 200));
    first->contentView()->addSubview(trackedView("first", {0, 0, 200, 200}, log, kEnterExit, 1));
    second->contentView()->addSubview(trackedView("second", {0, 0, 200, 200}, log, kEnterExit, 2));
    first->orderFront();
    second->orderFront();
    // The window starts at x 1600, beyond the first screen's right edge at 1440, so it belongs to
    // the second screen and takes that screen's scale of 2.
    EXPECT_EQ(second->screen(), Screen::screens()[1]);
    EXPECT_EQ(second->backingScaleFactor(), 2);
    auto& app = Application::shared();
    struct Step {
        Point screen;
        std::vector<std::string> expected;
    } steps[] = {
        {{150, 150}, {"first.mouseEntered"}},
        {{1650, 150}, {"first.mouseExited", "second.mouseEntered"}},
        {{1000, 500}, {"second.mouseExited"}}, // over no window
    };
    for (const auto& step : steps) {
        log.clear();
        // Goes through the application because a point on the desktop must first be matched to a
        // window. The window at 1600, 100 covers 1650, 150; no window covers 1000, 500.
        app.sendEvent(mouse(EventType::mouseMoved, step.screen));
        EXPECT_EQ(log, step.expected) << toString(step.screen);
        EXPECT_EQ(Event::mouseLocation(), step.screen);
    }
    // The last screen point relative to the window's origin: 1000 - 1600 = -600 and 500 - 100 =
    // 400. The answer is given even though the pointer is outside the window, so negative values
    // are normal.
    EXPECT_EQ(second->mouseLocationOutsideOfEventStream(), (Point{-600, 400}));
    Screen::setScreens(saved);
}

// Three views share one rectangle and differ only in when their areas are active. Overlap does not
// hide the lower ones: each active area under the pointer reports, in the order the views were
// added.
TEST_F(EventTest, TrackingAreasAreActiveAsTheirOptionsSay)
{
    auto& app = Application::shared();
    auto window = Window::make(Rect(0, 0, 400, 100), WindowStyleMask::titled);
    auto always = trackedView("always", {0, 0, 100, 100}, log, kEnterExit, 0);
    auto activeApp = trackedView("activeApp", {0, 0, 100, 100}, log,
                                 trackingMouseEnteredAndExited | trackingActiveInActiveApp, 0);
    auto keyOnly = trackedView("key", {0, 0, 100, 100}, log,
                               trackingMouseEnteredAndExited | trackingActiveInKeyWindow, 0);
    for (const auto& view : {always, activeApp, keyOnly})
        window->contentView()->addSubview(view);
    window->orderFront();
    struct Case {
        bool appActive;
        bool key;
        std::vector<std::string> entered;
    } cases[] = {
        {true, true, {"always.mouseEntered", "activeApp.mouseEntered", "key.mouseEntered"}},
        {true, false, {"always.mouseEntered", "activeApp.mouseEntered"}},
        {false, false, {"always.mouseEntered"}},
    };
    for (const auto& c : cases) {
        // Key and active state must not carry over from the previous case, so each round resets
        // the application and then sets up the window again.
        app.resetForTesting();
        window->orderFront();
        if (c.key)
            window->makeKeyWindow();
        if (!c.appActive)
            app.deactivate();
        // Parks the pointer at 300, outside the views' 100 points, so that the next move counts as
        // an entry. Clearing the log afterwards drops whatever this move reported.
        window->sendEvent(mouse(EventType::mouseMoved, {300, 50}));
        log.clear();
        // Moved events only: a press would bring the window forward.
        window->sendEvent(mouse(EventType::mouseMoved, {50, 50}));
        EXPECT_EQ(log, c.entered) << "active " << c.appActive << " key " << c.key;
        // Leaves the views while the round's state still holds, so the next round does not begin
        // with the pointer inside them.
        window->sendEvent(mouse(EventType::mouseMoved, {300, 50}));
    }
}

// With trackingInVisibleRect the given rectangle is ignored and the unclipped part of the view is
// used, so an empty one works. Without that option an empty rectangle stays empty and reports
// nothing.
TEST_F(EventTest, VisibleRectAreasFollowClippingAndEmptyRectsNeverReport)
{
    auto window = Window::make(Rect(0, 0, 300, 300));
    auto clip = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto inner = std::make_shared<RecordingView>("inner", Rect(50, 0, 100, 100), log); // half clipped away
    auto empty = std::make_shared<RecordingView>("empty", Rect(200, 0, 50, 50), log);
    window->contentView()->addSubview(clip);
    clip->addSubview(inner);
    window->contentView()->addSubview(empty);
    inner->addTrackingArea(TrackingArea::make(Rect(), kEnterExit | trackingInVisibleRect, inner));
    empty->addTrackingArea(TrackingArea::make(Rect(), kEnterExit, empty));
    window->orderFront();
    // The inner view spans x 50 to 150 but is clipped at 100. So 120 is inside its frame yet
    // silent, and 70 enters it. Both visits to 210, 10 are inside the other view, whose area is
    // empty.
    for (Point p : {Point{120, 50}, Point{210, 10}, Point{70, 50}, Point{210, 10}})
        window->sendEvent(mouse(EventType::mouseMoved, p));
    EXPECT_EQ(log, (std::vector<std::string>{"inner.mouseEntered", "inner.mouseExited"}));

    // Scrolling the clip's bounds moves the visible part, and the area with it.
    log.clear();
    // The inner view now shows at window x 0 to 100. Window x 20 is 70 in the clip's coordinates,
    // which is inside the view; before the scroll the same point missed it.
    clip->setBoundsOrigin({50, 0});
    window->sendEvent(mouse(EventType::mouseMoved, {20, 50}));
    EXPECT_EQ(log, (std::vector<std::string>{"inner.mouseEntered"}));
}

// Geometry that moves under a pointer that stays put reports as a move of the pointer would, once the
// window brings its areas up to date (the next turn, or a layout pass): a scroll, a view taken out and
// put back elsewhere, a view hidden.
TEST_F(EventTest, AreasThatMoveUnderAStillPointerHearTheirEntriesAndExits)
{
    auto window = Window::make(Rect(0, 0, 300, 300));
    auto clip = std::make_shared<View>(Rect(0, 0, 100, 200));
    auto top = std::make_shared<RecordingView>("top", Rect(0, 100, 100, 100), log);
    auto bottom = std::make_shared<RecordingView>("bottom", Rect(0, 0, 100, 100), log);
    window->contentView()->addSubview(clip);
    clip->addSubview(top);
    clip->addSubview(bottom);
    for (const auto& view : {top, bottom})
        view->addTrackingArea(TrackingArea::make(Rect(), kEnterExit | trackingInVisibleRect, view));
    window->orderFront();
    window->sendEvent(mouse(EventType::mouseMoved, {50, 150}));
    EXPECT_EQ(log, (std::vector<std::string>{"top.mouseEntered"}));

    log.clear();
    // The pointer stays at 50, 150, which now maps to content y 150 - 100 = 50, inside the bottom
    // view. No mouse event is sent here: running the clock alone delivers the exit and the entry.
    clip->setBoundsOrigin({0, -100}); // the content moves up by one view under the pointer
    clock.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"top.mouseExited", "bottom.mouseEntered"}));

    log.clear();
    // While the view is out of the window, the pointer moves off to 250, 250. After the view
    // returns and layout runs, the log must hold exactly one exit: neither lost with the removal
    // nor repeated on return.
    bottom->removeFromSuperview();
    window->sendEvent(mouse(EventType::mouseMoved, {250, 250}));
    clip->addSubview(bottom);
    window->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.mouseExited"}))
        << "the view came back away from the pointer, which left it meanwhile";

    log.clear();
    // The clip is still scrolled by -100, so this point falls on the bottom view again.
    window->sendEvent(mouse(EventType::mouseMoved, {50, 150}));
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.mouseEntered"}));
    log.clear();
    bottom->setHidden(true);
    clock.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.mouseExited"}));
}

// Both tracked views cover the same rectangle, so only the drag option separates them. The one
// with it hears its entry during the drag; the other waits for the release, although the pointer
// no longer moves then. In both cases the entry comes before the source's own event. The source
// keeps getting the drag and the release because it took the press.
TEST_F(EventTest, EnteredAndExitedWaitForTheReleaseUnlessEnabledDuringDrags)
{
    auto window = Window::make(Rect(0, 0, 300, 100));
    auto plain = trackedView("plain", {100, 0, 100, 100}, log, kEnterExit, 0);
    auto dragging =
        trackedView("dragging", {100, 0, 100, 100}, log, kEnterExit | trackingEnabledDuringMouseDrag, 0);
    auto source = std::make_shared<RecordingView>("source", Rect(0, 0, 100, 100), log);
    for (const auto& view : {source, plain, dragging})
        window->contentView()->addSubview(view);
    window->orderFront();
    window->sendEvent(mouse(EventType::leftMouseDown, {50, 50}));
    window->sendEvent(mouse(EventType::leftMouseDragged, {150, 50}));
    window->sendEvent(mouse(EventType::leftMouseUp, {150, 50}));
    EXPECT_EQ(log, (std::vector<std::string>{"source.mouseDown", "dragging.mouseEntered",
                                             "source.mouseDragged", "plain.mouseEntered", "source.mouseUp"}));
}

// Counts update calls rather than events. The window is never ordered front, so the updates depend
// on being in a window, not on being shown.
TEST_F(EventTest, UpdateTrackingAreasRunsWhenTheVisibleGeometryChanges)
{
    auto window = Window::make(Rect(0, 0, 300, 300));
    auto parent = std::make_shared<View>(Rect(0, 0, 200, 200));
    auto child = std::make_shared<RecordingView>("child", Rect(10, 10, 50, 50), log);
    window->contentView()->addSubview(parent);
    parent->addSubview(child);
    clock.runUntilIdle();
    EXPECT_EQ(child->trackingUpdates, 1) << "once on entering the window";
    struct Step {
        const char* what;
        std::function<void()> change;
        int updates;
    } steps[] = {
        {"nothing", [] {}, 0},
        {"own frame",
         [&] {
             child->setFrameOrigin({20, 10});
         },
         1},
        {"parent moves",
         [&] {
             parent->setFrameOrigin({5, 5});
         },
         1},
        {"parent scrolls",
         [&] {
             parent->setBoundsOrigin({0, 30});
         },
         1},
        {"unrelated sibling",
         [&] { window->contentView()->addSubview(std::make_shared<View>(Rect(250, 0, 10, 10))); }, 0},
        {"hidden", [&] { child->setHidden(true); }, 1},
    };
    for (const auto& step : steps) {
        // Comparing with the count before the step keeps the expected numbers independent of
        // earlier steps.
        int before = child->trackingUpdates;
        step.change();
        clock.runUntilIdle();
        EXPECT_EQ(child->trackingUpdates - before, step.updates) << step.what;
    }
}

TEST_F(EventTest, CursorRectsSetTheCursorUnderThePointer)
{
    struct Linked : RecordingView {
        using RecordingView::RecordingView;
        // The rectangle is in view coordinates and covers a quarter of the view, which leaves room
        // to test points inside the view but outside the rectangle.
        void resetCursorRects() override { addCursorRect({0, 0, 50, 50}, Cursor::pointingHand()); }
    };
    auto window = Window::make(Rect(0, 0, 300, 300));
    auto link = std::make_shared<Linked>("link", Rect(100, 100, 100, 100), log);
    window->contentView()->addSubview(link);
    window->orderFront();
    std::vector<std::string> shown;
    // Records changes, not moves: four moves give three entries, since going from 110 to 120 stays
    // within the rectangle's 100 to 150. The point 160 is still over the view but outside the
    // rectangle, so the arrow returns.
    Cursor::setChangeHandler([&](const std::shared_ptr<Cursor>& cursor) { shown.push_back(cursor->name()); });
    for (Point p : {Point{110, 110}, Point{120, 120}, Point{160, 160}, Point{110, 110}})
        window->sendEvent(mouse(EventType::mouseMoved, p));
    EXPECT_EQ(shown, (std::vector<std::string>{"pointingHand", "arrow", "pointingHand"}));
    // A moved view moves its rectangles.
    link->setFrameOrigin({0, 0});
    // Brings the rectangles up to date at once, without running the clock. The hand then shows at
    // 10, 10, and the arrow at 110, 110 proves that the old rectangle is gone.
    window->updateTrackingAreasIfNeeded();
    window->sendEvent(mouse(EventType::mouseMoved, {10, 10}));
    EXPECT_EQ(Cursor::current(), Cursor::pointingHand());
    window->sendEvent(mouse(EventType::mouseMoved, {110, 110}));
    EXPECT_EQ(Cursor::current(), Cursor::arrow());
    // Push and pop stack over what the rectangles chose.
    Cursor::closedHand()->push();
    EXPECT_EQ(Cursor::current(), Cursor::closedHand());
    Cursor::pop();
    EXPECT_EQ(Cursor::current(), Cursor::arrow());
    // The handler is global and captures a local vector by reference, so it must be cleared before
    // that vector goes out of scope.
    Cursor::setChangeHandler(nullptr);
}

// Setting the document cursor takes effect immediately, with no pointer move or clock turn in
// between. The document is 400 wide but the scroll view shows 200, so at 250, 250 the arrow is
// back: the cursor applies to the visible part of the document.
TEST_F(EventTest, AScrollViewShowsItsDocumentCursorOverTheDocument)
{
    auto window = Window::make(Rect(0, 0, 300, 300));
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 200, 200));
    scroll->setDocumentView(std::make_shared<View>(Rect(0, 0, 400, 400)));
    window->contentView()->addSubview(scroll);
    window->orderFront();
    window->sendEvent(mouse(EventType::mouseMoved, {50, 50}));
    EXPECT_EQ(Cursor::current(), Cursor::arrow());
    scroll->setDocumentCursor(Cursor::openHand());
    EXPECT_EQ(Cursor::current(), Cursor::openHand()) << "the pointer is over the document already";
    scroll->setDocumentCursor(Cursor::closedHand());
    EXPECT_EQ(Cursor::current(), Cursor::closedHand());
    window->sendEvent(mouse(EventType::mouseMoved, {250, 250}));
    EXPECT_EQ(Cursor::current(), Cursor::arrow());
}

TEST(CursorNames, EachStandardCursorIsFoundByItsNameAndOtherNamesFindNone)
{
    // Comparing shared pointers checks identity, so the lookup has to return the very object the
    // accessor returns, not an equal copy.
    for (const auto& cursor :
         {Cursor::arrow(), Cursor::iBeam(), Cursor::pointingHand(), Cursor::openHand(), Cursor::closedHand(),
          Cursor::crosshair(), Cursor::resizeLeftRight(), Cursor::resizeUpDown(), Cursor::resizeLeft(),
          Cursor::resizeRight(), Cursor::resizeUp(), Cursor::resizeDown(), Cursor::operationNotAllowed()})
        EXPECT_EQ(Cursor::named(cursor->name()), cursor) << cursor->name();
    // Matching is exact: a different case or a trailing space finds nothing, and a failed lookup
    // gives a null pointer rather than falling back to the arrow.
    for (const char* name : {"image", "", "Arrow", "arrow "})
        EXPECT_FALSE(Cursor::named(name)) << '"' << name << '"';
}
