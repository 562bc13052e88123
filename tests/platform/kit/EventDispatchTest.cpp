#include "EventTestSupport.h"
#include "platform/kit/Panel.h"
#include "platform/kit/events/MouseTracking.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Timer.h"

using namespace kit;

namespace {

// A content of overlapping, hidden, pass-through and clipped views:
//   a (0,0 100×100) with a1 (10,10 30×30); b (50,50 100×100) above a; hidden (200,0 50×50);
//   under (200,100 50×50) beneath a pass-through view of the same frame; clip (0,150 40×40) whose
//   child clipped (30,0 40×40) reaches out of it.
struct Scene {
    explicit Scene(std::vector<std::string>& log)
    {
        window = std::make_shared<RecordingWindow>(Rect(0, 0, 300, 200), log, WindowStyleMask::borderless);
        auto content = window->contentView();
        a = add(content, "a", {0, 0, 100, 100}, log);
        a1 = add(a, "a1", {10, 10, 30, 30}, log);
        b = add(content, "b", {50, 50, 100, 100}, log);
        hidden = add(content, "hidden", {200, 0, 50, 50}, log);
        hidden->setHidden(true);
        under = add(content, "under", {200, 100, 50, 50}, log);
        pass = add(content, "pass", {200, 100, 50, 50}, log);
        pass->passThrough = true;
        clip = add(content, "clip", {0, 150, 40, 40}, log);
        clipped = add(clip, "clipped", {30, 0, 40, 40}, log);
        window->orderFront();
    }
    static std::shared_ptr<RecordingView> add(const std::shared_ptr<View>& parent, const char* name,
                                              Rect frame, std::vector<std::string>& log)
    {
        auto view = std::make_shared<RecordingView>(name, frame, log);
        parent->addSubview(view);
        return view;
    }
    std::shared_ptr<RecordingWindow> window;
    std::shared_ptr<RecordingView> a, a1, b, hidden, under, pass, clip, clipped;
};

} // namespace

TEST_F(EventTest, HitTestingTakesTheFrontmostVisibleViewThatAnswers)
{
    Scene scene(log);
    struct Case {
        Point at;
        const char* expected; // null: the content view (no view of ours)
    } cases[] = {
        {{15, 15}, "a1"},     {{5, 5}, "a"},         {{60, 60}, "b"},      {{120, 120}, "b"},
        {{210, 10}, nullptr}, {{210, 110}, "under"}, {{60, 160}, nullptr}, {{35, 160}, "clipped"},
    };
    for (const auto& c : cases) {
        log.clear();
        View* hit = scene.window->contentView()->hitTest(c.at);
        auto* recording = dynamic_cast<RecordingView*>(hit);
        EXPECT_EQ(recording ? recording->name : std::string("content"), c.expected ? c.expected : "content")
            << toString(c.at);
        scene.window->sendEvent(mouse(EventType::leftMouseDown, c.at));
        scene.window->sendEvent(mouse(EventType::leftMouseUp, c.at));
        std::vector<std::string> expected =
            c.expected ? std::vector<std::string>{std::string(c.expected) + ".mouseDown",
                                                  std::string(c.expected) + ".mouseUp"}
                       : std::vector<std::string>{"window.mouseDown", "window.mouseUp"};
        EXPECT_EQ(log, expected) << toString(c.at);
    }
}

TEST_F(EventTest, DragsAndTheReleaseGoToTheViewThatTookThePress)
{
    Scene scene(log);
    auto& w = scene.window;
    w->sendEvent(mouse(EventType::leftMouseDown, {15, 15}));
    w->sendEvent(mouse(EventType::leftMouseDragged, {60, 60}));   // over b
    w->sendEvent(mouse(EventType::leftMouseDragged, {-40, 500})); // out of the window
    w->sendEvent(mouse(EventType::leftMouseUp, {250, 190}));
    EXPECT_EQ(log,
              (std::vector<std::string>{"a1.mouseDown", "a1.mouseDragged", "a1.mouseDragged", "a1.mouseUp"}));

    // The release ends it: a later stray release goes to the window, not to a1.
    log.clear();
    w->sendEvent(mouse(EventType::leftMouseUp, {15, 15}));
    EXPECT_EQ(log, (std::vector<std::string>{"window.mouseUp"}));

    // The wheel and the right button go to the view under the pointer.
    log.clear();
    w->sendEvent(Event::scrollEvent({60, 60}, 0, -3));
    w->sendEvent(mouse(EventType::rightMouseDown, {15, 15}));
    EXPECT_EQ(log, (std::vector<std::string>{"b.scrollWheel", "a1.rightMouseDown"}));
}

TEST_F(EventTest, UnhandledEventsClimbTheResponderChainToTheControllers)
{
    struct Controller : Responder {
        Controller(std::string name, std::vector<std::string>& log)
            : name(std::move(name))
            , log(log)
        {
        }
        Responder* nextResponder() const override { return next; }
        void mouseDown(const Event& e) override
        {
            log.push_back(name + ".mouseDown");
            Responder::mouseDown(e);
        }
        void keyDown(const Event& e) override
        {
            log.push_back(name + ".keyDown");
            Responder::keyDown(e);
        }
        std::string name;
        std::vector<std::string>& log;
        Responder* next = nullptr;
    };
    auto window = std::make_shared<RecordingWindow>(Rect(0, 0, 200, 200), log);
    auto outer = std::make_shared<RecordingView>("outer", Rect(0, 0, 100, 100), log, true);
    auto inner = std::make_shared<RecordingView>("inner", Rect(0, 0, 50, 50), log, true);
    window->contentView()->addSubview(outer);
    outer->addSubview(inner);
    // outer is a view controller's root view; the window has a window controller.
    Controller viewController("viewController", log), windowController("windowController", log);
    outer->setNextResponder(&viewController);
    viewController.next = window->contentView().get();
    window->setWindowController(&windowController);
    inner->accepts = true;
    window->makeKeyAndOrderFront();

    window->sendEvent(mouse(EventType::leftMouseDown, {10, 10}));
    EXPECT_EQ(window->firstResponder(), inner.get()) << "an accepting view takes first responder on a press";
    window->sendEvent(Event::keyEvent(EventType::keyDown, 0, "a"));
    EXPECT_EQ(log, (std::vector<std::string>{"inner.mouseDown", "outer.mouseDown", "viewController.mouseDown",
                                             "window.mouseDown", "windowController.mouseDown",
                                             "inner.keyDown", "outer.keyDown", "viewController.keyDown",
                                             "windowController.keyDown"}));

    // A handler that does not call the base swallows the event.
    log.clear();
    outer->passes = false;
    window->sendEvent(mouse(EventType::leftMouseDown, {10, 10}));
    EXPECT_EQ(log, (std::vector<std::string>{"inner.mouseDown", "outer.mouseDown"}));
    outer->setNextResponder(nullptr);
    window->setWindowController(nullptr);
}

TEST_F(EventTest, TheWindowHookSeesEveryReleaseAndRunsHandlersInOrder)
{
    struct PopupWindow : Window {
        using Window::Window;
        void sendEvent(const Event& event) override
        {
            if (event.isMouseUp()) {
                for (auto& handler : handlers)
                    handler(event);
            }
            Window::sendEvent(event);
        }
        std::vector<std::function<void(const Event&)>> handlers;
    };
    auto window = std::make_shared<PopupWindow>(Rect(0, 0, 100, 100));
    auto view = std::make_shared<RecordingView>("view", Rect(0, 0, 50, 50), log); // swallows
    window->contentView()->addSubview(view);
    window->handlers.push_back([&](const Event&) { log.push_back("first"); });
    window->handlers.push_back([&](const Event&) { log.push_back("second"); });
    window->sendEvent(mouse(EventType::leftMouseDown, {10, 10}));
    window->sendEvent(mouse(EventType::leftMouseUp, {80, 80}));
    EXPECT_EQ(log, (std::vector<std::string>{"view.mouseDown", "first", "second", "view.mouseUp"}));

    // App code may call a handler itself with a blank event.
    log.clear();
    view->mouseExited(Event());
    EXPECT_EQ(log, (std::vector<std::string>{"view.mouseExited"}));
}

TEST_F(EventTest, ClickThroughWindowsLetTheClickReachTheWindowBeneath)
{
    auto back = Window::make(Rect(0, 0, 200, 200), WindowStyleMask::titled);
    auto front = Window::make(Rect(50, 50, 100, 100), WindowStyleMask::borderless);
    auto backView = std::make_shared<RecordingView>("back", Rect(0, 0, 200, 200), log);
    auto frontView = std::make_shared<RecordingView>("front", Rect(0, 0, 100, 100), log);
    back->contentView()->addSubview(backView);
    front->contentView()->addSubview(frontView);
    back->orderFront();
    front->orderFront();
    auto& app = Application::shared();
    struct Case {
        bool ignores;
        std::vector<std::string> expected;
    } cases[] = {{false, {"front.mouseDown", "front.mouseUp"}}, {true, {"back.mouseDown", "back.mouseUp"}}};
    for (const auto& c : cases) {
        log.clear();
        front->setIgnoresMouseEvents(c.ignores);
        app.sendEvent(mouse(EventType::leftMouseDown, {100, 100})); // screen coordinates: no window
        app.sendEvent(mouse(EventType::leftMouseUp, {400, 400}));
        EXPECT_EQ(log, c.expected) << "ignores: " << c.ignores;
    }
    // Sent to it directly, a click-through window drops the click.
    log.clear();
    front->sendEvent(mouse(EventType::leftMouseDown, {10, 10}));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, TheFirstClickOfAnInactiveApplicationReachesOnlyViewsThatAcceptIt)
{
    auto& app = Application::shared();
    auto window = Window::make(Rect(0, 0, 200, 200), WindowStyleMask::titled);
    auto plain = std::make_shared<RecordingView>("plain", Rect(0, 0, 100, 100), log);
    auto eager = std::make_shared<RecordingView>("eager", Rect(100, 0, 100, 100), log);
    eager->firstMouse = true;
    window->contentView()->addSubview(plain);
    window->contentView()->addSubview(eager);
    window->orderFront();

    app.deactivate();
    window->sendEvent(mouse(EventType::leftMouseDown, {10, 10}));
    EXPECT_TRUE(log.empty()) << "the click only activated";
    EXPECT_TRUE(app.isActive());
    EXPECT_TRUE(window->isKeyWindow());

    app.deactivate();
    window->sendEvent(mouse(EventType::leftMouseDown, {110, 10}));
    EXPECT_EQ(log, (std::vector<std::string>{"eager.mouseDown"}));

    // A non-activating panel that never becomes key acts on the first click, in views that do not
    // ask for it too (the click brought nothing forward), and leaves the application inactive, drags
    // included.
    log.clear();
    app.deactivate();
    auto panel = Panel::make(Rect(300, 0, 100, 100),
                             WindowStyleMask::borderless | WindowStyleMask::nonactivatingPanel);
    panel->setHidesOnDeactivate(false);
    auto knob = std::make_shared<RecordingView>("knob", Rect(0, 0, 100, 100), log);
    panel->contentView()->addSubview(knob);
    panel->orderFront();
    panel->sendEvent(mouse(EventType::leftMouseDown, {10, 10}));
    panel->sendEvent(mouse(EventType::leftMouseDragged, {30, 10}));
    panel->sendEvent(mouse(EventType::leftMouseUp, {30, 10}));
    EXPECT_EQ(log, (std::vector<std::string>{"knob.mouseDown", "knob.mouseDragged", "knob.mouseUp"}));
    EXPECT_FALSE(app.isActive());
    EXPECT_FALSE(panel->isKeyWindow());
}

namespace {

// A push button's press: a nested loop until the release; the action only on a release inside.
class PressButton : public View {
public:
    using View::View;
    void mouseDown(const Event& event) override
    {
        if (trackMouse(*this, event, [&](bool on) { highlights.push_back(on); }))
            ++actions;
        returnedAfterRelease = Event::pressedMouseButtons() == 0;
    }
    void mouseUp(const Event&) override { ++strayReleases; }
    std::vector<bool> highlights;
    int actions = 0;
    int strayReleases = 0;
    bool returnedAfterRelease = false;
};

} // namespace

TEST_F(EventTest, APressRunsANestedTrackingLoopThatHighlightsAsThePointerLeavesAndReturns)
{
    auto& app = Application::shared();
    auto window = Window::make(Rect(0, 0, 200, 200));
    auto button = std::make_shared<PressButton>(Rect(10, 10, 80, 30));
    window->contentView()->addSubview(button);
    window->orderFront();
    struct Case {
        std::vector<Point> drags;
        Point release;
        std::vector<bool> highlights;
        int actions;
    } cases[] = {
        {{{20, 20}}, {30, 20}, {true, false}, 1},
        {{{150, 150}, {20, 20}}, {30, 20}, {true, false, true, false}, 1},
        {{{150, 150}}, {150, 150}, {true, false}, 0},
    };
    for (const auto& c : cases) {
        button->highlights.clear();
        button->actions = 0;
        for (Point p : c.drags)
            app.postEvent(mouse(EventType::leftMouseDragged, p, window));
        app.postEvent(mouse(EventType::leftMouseUp, c.release, window));
        window->sendEvent(mouse(EventType::leftMouseDown, {20, 20}));
        EXPECT_EQ(button->highlights, c.highlights);
        EXPECT_EQ(button->actions, c.actions);
        EXPECT_TRUE(button->returnedAfterRelease);
    }
    clock.runUntilIdle();
    EXPECT_EQ(button->strayReleases, 0) << "the loop consumes the release";

    // The release may come later, from a timer that runs in the tracking mode; default-mode-only
    // timers wait.
    button->highlights.clear();
    bool defaultModeTimerRan = false;
    auto waiting = foundation::Timer::scheduledTimer(0.05, false,
                                                     [&](foundation::Timer&) { defaultModeTimerRan = true; });
    foundation::DispatchQueue::main().asyncAfter(0.2, [&] {
        app.postEvent(mouse(EventType::leftMouseUp, {20, 20}, window));
    });
    auto start = clock.now();
    window->sendEvent(mouse(EventType::leftMouseDown, {20, 20}));
    EXPECT_EQ(button->actions, 1);
    EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(200));
    EXPECT_FALSE(defaultModeTimerRan);
    clock.runUntilIdle();
    EXPECT_TRUE(defaultModeTimerRan);

    // With nothing left that could post a release, the loop ends without the action.
    button->actions = 0;
    window->sendEvent(mouse(EventType::leftMouseDown, {20, 20}));
    EXPECT_EQ(button->actions, 0);
    EXPECT_EQ(button->highlights.back(), false);
}

// A tracking loop whose release can no longer come ends without the action, and the program can then
// leave its loop: the window closed under the press, the window system took the pointer away, the
// application is stopping.
TEST_F(EventTest, ATrackingLoopEndsWhenItsReleaseCanNoLongerCome)
{
    auto& app = Application::shared();
    struct Case {
        const char* what;
        std::function<void(Window&)> interrupt;
    } cases[] = {
        {"window closed", [](Window& window) { window.close(); }},
        {"pointer taken away", [&](Window&) { app.cancelEventWaits(); }},
        {"application stopping", [&](Window&) { app.stop(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = Window::make(Rect(0, 0, 200, 200));
        window->setReleasedWhenClosed(false);
        auto button = std::make_shared<PressButton>(Rect(10, 10, 80, 30));
        window->contentView()->addSubview(button);
        window->orderFront();
        // A repeating timer keeps the loop able to wake, as a real desktop's events would.
        auto keepAwake = foundation::Timer::scheduledTimer(0.01, true, [](foundation::Timer&) {});
        foundation::RunLoop::main().add(keepAwake, foundation::RunLoopMode::common);
        std::weak_ptr<Window> weakWindow = window;
        foundation::DispatchQueue::main().asyncAfter(0.1, [&, weakWindow] {
            if (auto w = weakWindow.lock())
                c.interrupt(*w);
        });
        bool ended = false;
        foundation::DispatchQueue::main().async([&] {
            window->sendEvent(mouse(EventType::leftMouseDown, {20, 20}));
            ended = true;
        });
        foundation::RunLoop::main().runMode(foundation::RunLoopMode::defaultMode,
                                            clock.now() + std::chrono::seconds(2));
        keepAwake->invalidate();
        EXPECT_TRUE(ended) << c.what;
        EXPECT_EQ(button->actions, 0) << c.what;
        EXPECT_FALSE(button->highlights.empty() || button->highlights.back())
            << c.what << ": still highlighted";
        clock.runUntilIdle();
    }
}

// Another window that closes while a press is tracked (a tooltip going as the press begins) leaves the
// press alone: its release still clicks.
TEST_F(EventTest, AnotherWindowClosingLeavesATrackedPressAlone)
{
    auto& app = Application::shared();
    auto window = Window::make(Rect(0, 0, 200, 200));
    auto button = std::make_shared<PressButton>(Rect(10, 10, 80, 30));
    window->contentView()->addSubview(button);
    window->orderFront();
    auto tooltip = Window::make(Rect(300, 300, 80, 20));
    tooltip->setReleasedWhenClosed(false);
    tooltip->orderFront();
    foundation::DispatchQueue::main().asyncAfter(0.05, [&] { tooltip->close(); });
    foundation::DispatchQueue::main().asyncAfter(0.1, [&] {
        app.postEvent(mouse(EventType::leftMouseUp, {20, 20}, window));
    });
    window->sendEvent(mouse(EventType::leftMouseDown, {20, 20}));
    EXPECT_EQ(button->actions, 1);
    EXPECT_FALSE(tooltip->isVisible());
}
