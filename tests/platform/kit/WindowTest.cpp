/*
 * Drives windows, panels and sheets through their public calls and checks frames, stacking, key
 * and main status, and the order in which delegates and observers hear of changes. The tests run
 * on the EventTest fixture, whose log collects delegate calls and whose clock runs work put off to
 * a later turn. Much of the state belongs to shared objects: the application, the default
 * notification center, the standard defaults and the screen list. Tests whose numbers depend on a
 * screen therefore set up their own arrangement first, and the log is cleared before a step whose
 * exact messages matter.
 */
#include "EventTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/Panel.h"
#include "platform/kit/Screen.h"
#include "tests/support/foundation/LogCapture.h"

using namespace kit;

namespace {

// Turns delegate calls into strings in a log owned by the caller, so one list shows their order
// across different kinds of event. Set on one window only, it leaves out what happens to the
// others.
struct RecordingDelegate : WindowDelegate {
    explicit RecordingDelegate(std::vector<std::string>& log)
        : log(log)
    {
    }
    bool windowShouldClose(Window&) override
    {
        // Logged before the answer is given, so a refused close leaves a trace too.
        log.push_back("shouldClose");
        return allowClose;
    }
    void windowWillClose(Window&) override { log.push_back("willClose"); }
    void windowDidResize(Window&) override { log.push_back("didResize"); }
    void windowDidMove(Window&) override { log.push_back("didMove"); }
    void windowDidBecomeKey(Window&) override { log.push_back("didBecomeKey"); }
    void windowDidResignKey(Window&) override { log.push_back("didResignKey"); }
    void windowDidBecomeMain(Window&) override { log.push_back("didBecomeMain"); }
    void windowDidResignMain(Window&) override { log.push_back("didResignMain"); }
    void windowWillEnterFullScreen(Window&) override { log.push_back("willEnterFullScreen"); }
    void windowDidEnterFullScreen(Window&) override { log.push_back("didEnterFullScreen"); }
    void windowWillExitFullScreen(Window&) override { log.push_back("willExitFullScreen"); }
    void windowDidExitFullScreen(Window&) override { log.push_back("didExitFullScreen"); }
    void windowDidChangeScreen(Window&) override { log.push_back("didChangeScreen"); }
    // A reference, not a copy: the log has to outlive the delegate.
    std::vector<std::string>& log;
    bool allowClose = true;
};

// Gives a window the title bar and buttons that several tests rely on. With it, a frame is 28
// taller than its content.
constexpr unsigned kStandard = WindowStyleMask::titled | WindowStyleMask::closable |
                               WindowStyleMask::miniaturizable | WindowStyleMask::resizable;

} // namespace

TEST_F(EventTest, WindowFramesAreSavedUnderTheirNameAndComeBack)
{
    Screen::Arrangement screens({std::make_shared<Screen>(Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 875))});
    auto defaults = foundation::UserDefaults::standard();
    // A value left in the standard defaults would be applied as soon as the window takes the name,
    // so the test starts without one.
    defaults->removeObject("NSWindow Frame KitTest");
    // Kept outside the block because the window it is read from is gone by the time it is
    // compared.
    Rect last;
    {
        // The block ends this window's life, which frees the name for the reopened window further
        // down.
        auto window = Window::make(Rect(100, 200, 960, 540), kStandard);
        EXPECT_TRUE(window->setFrameAutosaveName("KitTest"));
        window->setFrame(Rect(40, 60, 1000, 600), true);
        last = window->frame();
        // The text holds the window's frame followed by the visible area of its screen, 875 high
        // and not 900, with a space after the last number.
        EXPECT_EQ(defaults->string("NSWindow Frame KitTest"), "40 60 1000 600 0 0 1440 875 ");
        auto other = Window::make(Rect(0, 0, 100, 100), kStandard);
        EXPECT_FALSE(other->setFrameAutosaveName("KitTest")) << "one window per name";
    }
    auto reopened = Window::make(Rect(0, 0, 300, 200), kStandard);
    // Taking the name is enough to restore the frame; the 300 by 200 passed at creation is
    // replaced.
    EXPECT_TRUE(reopened->setFrameAutosaveName("KitTest"));
    EXPECT_EQ(reopened->frame(), last);

    // The screen part may be missing, but the size must be positive and the numbers finite. The
    // frame from a lost screen keeps its size and is placed anew: x = (1440 - 400) / 2 = 520
    // centres it, and y = 875 - 300 = 575 puts it against the top of the visible area.
    struct Case {
        const char* saved;
        bool accepted;
        Rect frame;
    } cases[] = {
        {"10 20 500 400 0 0 1440 875 ", true, {10, 20, 500, 400}},
        {"10 20 500 400", true, {10, 20, 500, 400}},
        {"5000 5000 400 300 2000 0 1920 1080 ", true, {520, 575, 400, 300}}, // its screen is gone
        {"not a frame", false, {}},
        {"10 20 0 400", false, {}},
        {"10 20 nan 400", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        auto window = Window::make(Rect(1, 2, 3, 4));
        testsupport::LogCapture logs;
        // The explicit std::string selects the overload that reads text and reports whether it was
        // accepted. A rejected text must leave the frame alone and log one error.
        EXPECT_EQ(window->setFrame(std::string(c.saved)), c.accepted) << c.saved;
        EXPECT_EQ(window->frame(), c.accepted ? c.frame : Rect(1, 2, 3, 4)) << c.saved;
        EXPECT_EQ(logs.count(foundation::LogLevel::error), c.accepted ? 0 : 1) << c.saved;
    }
    // The standard defaults outlast the test, so the entry is taken out again.
    defaults->removeObject("NSWindow Frame KitTest");
}

TEST_F(EventTest, TitledWindowsHaveATitleBarAboveTheirContent)
{
    Screen::Arrangement screens({std::make_shared<Screen>(Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 875))});
    auto window = Window::make(Rect(100, 100, 400, 300), kStandard);
    // The rectangle given at creation is the content's, so the title bar adds 28 on top: 300 + 28
    // = 328.
    EXPECT_EQ(window->frame(), Rect(100, 100, 400, 328));
    EXPECT_EQ(window->contentView()->frame(), Rect(0, 0, 400, 300));
    EXPECT_NE(window->standardWindowButton(WindowButton::closeButton), nullptr);
    window->setContentSize({500, 400});
    // The top edge was at 100 + 328 = 428. The new frame is 400 + 28 = 428 high, so its origin
    // drops to y = 0.
    EXPECT_EQ(window->frame(), Rect(100, 0, 500, 428)) << "the top edge stays";
    window->center();
    // Centred across at (1440 - 500) / 2 = 470. Of the 875 - 428 = 447 free in height, two thirds
    // go below the window, 298, and one third above, 149.
    EXPECT_EQ(window->frame().origin, (Point{470, 298}));

    auto full =
        Window::make(Rect(0, 0, 400, 300), WindowStyleMask::titled | WindowStyleMask::fullSizeContentView);
    // With full-size content the title bar lies over the content instead of adding height; the
    // layout rectangle leaves its 28 out, hence 272.
    EXPECT_EQ(full->frame(), Rect(0, 0, 400, 300));
    EXPECT_EQ(full->contentView()->frame(), Rect(0, 0, 400, 300));
    EXPECT_EQ(full->contentLayoutRect(), Rect(0, 0, 400, 272));
    EXPECT_EQ(full->standardWindowButton(WindowButton::closeButton), nullptr) << "not closable";
    EXPECT_EQ(Window::make(Rect(0, 0, 10, 10))->standardWindowButton(WindowButton::zoomButton), nullptr);

    // Resizing by the user keeps the content's minimum and proportions.
    window->setContentMinSize({960, 540});
    // The width leads and the height follows from it: 1280 * 9 / 16 = 720 whatever height was
    // proposed. A width of 500 is first raised to the minimum of 960, which gives 540.
    window->setContentAspectRatio({16, 9});
    struct Case {
        Size proposed, expected;
    } cases[] = {{{1280, 500}, {1280, 720}}, {{500, 500}, {960, 540}}, {{1920, 1200}, {1920, 1080}}};
    for (const auto& c : cases)
        EXPECT_EQ(window->constrainedContentSize(c.proposed), c.expected);
    // Passes through the same constraint, so the proposed height of 100 becomes 720.
    window->resizeByUser({1280, 100});
    EXPECT_EQ(window->contentView()->frame().size, (Size{1280, 720}));

    // Accessories sit in the title bar, at its left end or at its right end before the buttons.
    struct Accessory : TitlebarAccessory {
        Accessory(CGFloat width, TitlebarAccessoryPosition position)
            : view(std::make_shared<View>(Rect(0, 0, width, 20)))
            , position(position)
        {
        }
        std::shared_ptr<View> accessoryView() override { return view; }
        TitlebarAccessoryPosition layoutAttribute() const override { return position; }
        std::shared_ptr<View> view;
        TitlebarAccessoryPosition position;
    };
    auto left = std::make_shared<Accessory>(50, TitlebarAccessoryPosition::left);
    auto right = std::make_shared<Accessory>(80, TitlebarAccessoryPosition::right);
    window->addTitlebarAccessoryViewController(left);
    window->addTitlebarAccessoryViewController(right);
    EXPECT_EQ(left->view->frame(), Rect(6, 8, 50, 20));
    Rect minimise = window->standardWindowButton(WindowButton::miniaturizeButton)->frame();
    EXPECT_EQ(right->view->frame().size, (Size{80, 20}));
    // The exact gap is left open: the accessory may end up to 10 short of the minimise button but
    // must not overlap it.
    EXPECT_LE(right->view->frame().maxX(), minimise.minX());
    EXPECT_GE(right->view->frame().maxX(), minimise.minX() - 10) << "next to the buttons";
    EXPECT_EQ(left->view->window(), window.get());
    // The index follows the order of adding, so 0 is the left accessory and the right one remains.
    window->removeTitlebarAccessoryViewController(0);
    EXPECT_EQ(left->view->superview(), nullptr);
    EXPECT_EQ(window->titlebarAccessoryViewControllers().size(), 1u);
}

TEST_F(EventTest, KeyAndMainStatusMoveBetweenWindows)
{
    auto& app = Application::shared();
    auto first = Window::make(Rect(0, 0, 100, 100), kStandard);
    auto second = Window::make(Rect(0, 0, 100, 100), kStandard);
    auto panel = Panel::make(Rect(0, 0, 100, 100), WindowStyleMask::titled | WindowStyleMask::utilityWindow);
    auto borderless = Window::make(Rect(0, 0, 100, 100));
    // Borderless like the window above, but its override lets it become key, which separates the
    // default rule from what a subclass may decide.
    struct Overlay : Window {
        using Window::Window;
        bool canBecomeKeyWindow() const override { return true; }
    };
    auto overlay = std::make_shared<Overlay>(Rect(0, 0, 100, 100));
    auto delegate = std::make_shared<RecordingDelegate>(log);
    first->setDelegate(delegate);
    int keyNotifications = 0;
    // The null object subscribes to this notification from any window, so the counter isn't
    // limited to the window with the delegate.
    auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
        Window::didBecomeKeyNotification, nullptr,
        [&](const foundation::Notification&) { ++keyNotifications; });

    first->makeKeyAndOrderFront();
    EXPECT_EQ(log, (std::vector<std::string>{"didBecomeKey", "didBecomeMain"}));
    second->makeKeyAndOrderFront();
    // Only the first window has the delegate, so the second window's own gains are absent; what
    // shows is the first one losing key and then main.
    EXPECT_EQ(log,
              (std::vector<std::string>{"didBecomeKey", "didBecomeMain", "didResignKey", "didResignMain"}));
    panel->makeKeyAndOrderFront();
    EXPECT_TRUE(panel->isKeyWindow());
    // Key and main part ways here: the panel has key status while the second window stays main.
    EXPECT_TRUE(second->isMainWindow()) << "a panel never becomes main";
    borderless->makeKeyAndOrderFront();
    EXPECT_TRUE(panel->isKeyWindow()) << "a borderless window does not become key";
    overlay->makeKeyAndOrderFront();
    EXPECT_TRUE(overlay->isKeyWindow());
    // Counts the first and second window, the panel and the overlay. The refused borderless window
    // sends nothing.
    EXPECT_EQ(keyNotifications, 4);

    // Ordering the key window out hands key status to the main window.
    overlay->orderOut();
    // The main window gets key status, not the panel that held it before the overlay did.
    EXPECT_TRUE(second->isKeyWindow());
    second->close();
    // With the main window closed, both roles pass to the first window, although the panel is
    // still on screen.
    EXPECT_TRUE(first->isKeyWindow());
    EXPECT_TRUE(first->isMainWindow());
    // Deactivating resigns key status until the application comes back.
    app.deactivate();
    // The application remembers which window was key, since activating it below gives the status
    // back to the same one.
    EXPECT_EQ(app.keyWindow(), nullptr);
    app.activate();
    EXPECT_EQ(app.keyWindow(), first);
}

TEST_F(EventTest, WindowsStackByLevelAndChildrenFollowTheirParent)
{
    auto& app = Application::shared();
    auto normal1 = Window::make(Rect(0, 0, 10, 10));
    auto normal2 = Window::make(Rect(0, 0, 10, 10));
    auto floating = Window::make(Rect(0, 0, 10, 10));
    auto status = Window::make(Rect(0, 0, 10, 10));
    auto tooltip = Window::make(Rect(0, 0, 10, 10));
    floating->setLevel(WindowLevel::floating);
    status->setLevel(WindowLevel::status);
    tooltip->setLevel(101);
    // The high levels are ordered front first and the normal windows last, so a result that
    // followed call order alone would fail. Within a level the latest call wins, which puts the
    // second normal window ahead of the first.
    for (const auto& window : {tooltip, status, floating, normal1, normal2})
        window->orderFront();
    EXPECT_EQ(app.orderedWindows(),
              (std::vector<std::shared_ptr<Window>>{tooltip, status, floating, normal2, normal1}));
    normal2->orderBack();
    // The list runs front to back, so index 4 of five windows is the rearmost.
    EXPECT_EQ(app.orderedWindows()[4], normal2);

    auto child = Window::make(Rect(5, 5, 4, 4));
    // Adding the child is enough to show it; it is not ordered front separately.
    normal2->addChildWindow(child, WindowOrderingMode::above);
    // A copy of the order at this moment; the lambda below gives a window's index in it, and a
    // smaller index is nearer the front.
    auto ordered = app.orderedWindows();
    auto position = [&](const std::shared_ptr<Window>& w) {
        return std::find(ordered.begin(), ordered.end(), w) - ordered.begin();
    };
    EXPECT_EQ(position(child) + 1, position(normal2)) << "the child shows right above its parent";
    normal2->setFrameOrigin({100, 100});
    // The parent moved by (100, 100), and the child goes from (5, 5) by the same amount.
    EXPECT_EQ(child->frame().origin, (Point{105, 105}));
    normal2->orderOut();
    EXPECT_FALSE(child->isVisible());
    // Ordering the parent out hides the child but keeps the link; only removing the child clears
    // it.
    EXPECT_EQ(normal2->childWindows(), (std::vector<std::shared_ptr<Window>>{child}));
    normal2->removeChildWindow(child);
    EXPECT_EQ(child->parentWindow(), nullptr);
}

TEST_F(EventTest, ClosingAsksTheDelegateAndNotifiesEveryObserver)
{
    auto window = Window::make(Rect(0, 0, 100, 100), kStandard);
    auto other = Window::make(Rect(0, 0, 100, 100), kStandard);
    auto delegate = std::make_shared<RecordingDelegate>(log);
    window->setDelegate(delegate);
    // Holds the objects the notifications carried, so the tests below compare which windows were
    // reported and not only how many.
    std::vector<std::shared_ptr<void>> closed, resized;
    auto& center = foundation::NotificationCenter::defaultCenter();
    auto closes = center.addObserver(Window::willCloseNotification, nullptr,
                                     [&](const foundation::Notification& n) { closed.push_back(n.object); });
    auto resizes =
        center.addObserver(Window::didResizeNotification, nullptr,
                           [&](const foundation::Notification& n) { resized.push_back(n.object); });

    window->close();
    EXPECT_TRUE(log.empty()) << "closing a window that is not shown does nothing";
    window->makeKeyAndOrderFront();
    other->orderFront();
    // Drops the messages about becoming key and main, so the list begins with the close request.
    log.clear();
    delegate->allowClose = false;
    window->performClose();
    // After a refusal nothing follows the question: no will-close call, and the window stays up.
    EXPECT_EQ(log, (std::vector<std::string>{"shouldClose"}));
    EXPECT_TRUE(window->isVisible());
    delegate->allowClose = true;
    window->performClose();
    other->close();
    // The first entry is the refused request. In the granted one, will-close comes while the
    // window still has its status, and losing key and main follows.
    EXPECT_EQ(log, (std::vector<std::string>{"shouldClose", "shouldClose", "willClose", "didResignKey",
                                             "didResignMain"}));
    // The other window has no delegate and still reaches the observer, as notifications don't
    // depend on one.
    EXPECT_EQ(closed, (std::vector<std::shared_ptr<void>>{window, other}));
    EXPECT_FALSE(window->isVisible());
    // The same window shows again.
    window->makeKeyAndOrderFront();
    EXPECT_TRUE(window->isVisible());

    window->setFrame(Rect(0, 0, 200, 100));
    other->setContentSize({50, 50});
    // Both ways of resizing notify, the frame setter and the content setter, and a closed window
    // reports its change as well.
    EXPECT_EQ(resized, (std::vector<std::shared_ptr<void>>{window, other}));

    // Without a close button, the close request beeps.
    auto plain = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
    plain->orderFront();
    // The count isn't reset per test, so the check is on the difference.
    int beeps = beepCount();
    plain->performClose();
    EXPECT_EQ(beepCount(), beeps + 1);
    EXPECT_TRUE(plain->isVisible());
}

TEST_F(EventTest, FullScreenIsEnteredAndLeftOnALaterTurn)
{
    Screen::Arrangement screens(
        {std::make_shared<Screen>(Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 875)),
         std::make_shared<Screen>(Rect(1440, 0, 1920, 1080), Rect(1440, 0, 1920, 1080))});
    // Lies on the second screen, which shows below that full screen uses the window's own screen
    // and not the first one.
    auto window = Window::make(Rect(1500, 100, 800, 600), kStandard);
    auto delegate = std::make_shared<RecordingDelegate>(log);
    window->setDelegate(delegate);
    window->makeKeyAndOrderFront();
    log.clear();
    // Compared after leaving full screen, which has to restore exactly this frame.
    Rect before = window->frame();
    window->toggleFullScreen();
    window->toggleFullScreen(); // ignored while the change is under way
    // The first call only announces the change; the style bit is set when the clock runs the later
    // turn. The single log entry shows that the second call was dropped.
    EXPECT_FALSE(window->styleMask() & WindowStyleMask::fullScreen);
    EXPECT_EQ(log, (std::vector<std::string>{"willEnterFullScreen"}));
    clock.runUntilIdle();
    EXPECT_TRUE(window->isInFullScreen());
    // Covers the whole frame of the second screen. The content has the same size, so the title bar
    // takes no height here.
    EXPECT_EQ(window->frame(), Rect(1440, 0, 1920, 1080));
    EXPECT_EQ(window->contentView()->frame().size, (Size{1920, 1080}));
    // Only the last entry is checked, so other messages sent during the change don't matter.
    EXPECT_EQ(log.back(), "didEnterFullScreen");
    log.clear();
    window->toggleFullScreen();
    clock.runUntilIdle();
    EXPECT_FALSE(window->isInFullScreen());
    EXPECT_EQ(window->frame(), before);
    EXPECT_EQ(log.front(), "willExitFullScreen");
    EXPECT_EQ(log.back(), "didExitFullScreen");

    // Moving to the other screen tells the delegate.
    log.clear();
    window->setFrameOrigin({100, 100});
    // The window leaves the second screen for the first at an unchanged size, so a move and then a
    // screen change are reported, with no resize.
    EXPECT_EQ(log, (std::vector<std::string>{"didMove", "didChangeScreen"}));
}

TEST_F(EventTest, ASheetEndsOnceWithItsCode)
{
    auto window = Window::make(Rect(0, 0, 400, 300), kStandard);
    window->makeKeyAndOrderFront();
    std::vector<ModalResponse> results;
    auto sheet = Window::make(Rect(0, 0, 200, 100), WindowStyleMask::titled);
    window->beginSheet(sheet, [&](ModalResponse r) { results.push_back(r); });
    EXPECT_EQ(window->attachedSheet(), sheet);
    EXPECT_EQ(sheet->sheetParent(), window.get());
    // The sheet takes key status from its parent as it opens and gives it back when it ends.
    EXPECT_TRUE(sheet->isKeyWindow());
    // The first call delivers its code and detaches the sheet. The second finds nothing to end, so
    // its code must not appear in the results.
    window->endSheet(sheet, kAlertFirstButtonReturn);
    window->endSheet(sheet, kAlertSecondButtonReturn);
    EXPECT_EQ(results, (std::vector<ModalResponse>{kAlertFirstButtonReturn}));
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(sheet->isVisible());

    window->beginSheet(sheet, [&](ModalResponse r) { results.push_back(r); });
    // The same sheet window can be used again. Closing the parent ends it with the abort code, so
    // its handler still gets an answer.
    window->close();
    EXPECT_EQ(results, (std::vector<ModalResponse>{kAlertFirstButtonReturn, kModalResponseAbort}));
}

// A sheet stays at the top of its window's content, centred, as the window zooms, restores and moves;
// a child window keeps its place beside the parent's origin.
TEST_F(EventTest, ASheetAndAChildWindowFollowTheirWindowThroughZoomAndRestore)
{
    Screen::Arrangement screens({std::make_shared<Screen>(Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 875))});
    auto window = Window::make(Rect(100, 100, 400, 300), kStandard);
    window->makeKeyAndOrderFront();
    auto sheet = Window::make(Rect(0, 0, 200, 100), WindowStyleMask::titled);
    // Starts 20 right of and 20 above the parent's origin at (100, 100); that offset is what later
    // steps expect to survive.
    auto child = Window::make(Rect(120, 120, 50, 50), WindowStyleMask::borderless);
    window->addChildWindow(child, WindowOrderingMode::above);
    window->beginSheet(sheet);
    const Size sheetSize = sheet->frame().size, childSize = child->frame().size;
    const Rect restored = window->frame();
    // Worked out anew on each call from the window's current frame. At first the content spans x
    // from 100 to 500, so a sheet 200 wide starts at 300 - 100 = 200, with its top at the
    // content's top, y = 400.
    auto atTheTop = [&] {
        const Rect content = window->contentRectForFrameRect(window->frame());
        return Rect(content.midX() - sheetSize.width / 2, content.maxY() - sheetSize.height, sheetSize.width,
                    sheetSize.height);
    };
    EXPECT_EQ(sheet->frame(), atTheTop());

    window->zoom();
    // Fatal, because the comparisons after it mean nothing if the window did not zoom.
    ASSERT_TRUE(window->isZoomed());
    EXPECT_EQ(sheet->frame(), atTheTop()) << "zoomed";
    // Zooming takes the parent's origin from (100, 100) to (0, 0), so the child shifts by the same
    // -100 to (20, 20).
    EXPECT_EQ(child->frame().origin, (Point{20, 20})) << "moved with the origin";
    window->zoom();
    ASSERT_EQ(window->frame(), restored);
    EXPECT_EQ(sheet->frame(), atTheTop()) << "restored";
    EXPECT_EQ(child->frame(), Rect(Point{120, 120}, childSize));
    window->setFrameOrigin({300, 200});
    EXPECT_EQ(sheet->frame(), atTheTop()) << "moved";

    window->endSheet(sheet);
    // Read after the sheet has ended, so any difference later could only come from the parent's
    // move.
    const Rect left = sheet->frame();
    window->setFrameOrigin({0, 0});
    EXPECT_EQ(sheet->frame(), left) << "an ended sheet stays where it was";
}

TEST_F(EventTest, NonactivatingPanelsTakeKeysWithoutActivatingTheApplication)
{
    Screen::Arrangement screens(
        {std::make_shared<Screen>(Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 875)),
         std::make_shared<Screen>(Rect(1440, 0, 1920, 1080), Rect(1440, 0, 1920, 1080))});
    // Covers a whole screen. The rectangle starts at (0, 0) because it is relative to the screen
    // passed along; on the second screen that becomes x = 1440.
    struct Overlay : Panel {
        Overlay(const std::shared_ptr<Screen>& screen)
            : Panel(Rect(0, 0, screen->frame().size.width, screen->frame().size.height), 0x90,
                    BackingStoreType::buffered, false, screen)
        {
        }
        bool canBecomeKeyWindow() const override { return acceptsInput; }
        // Can be switched off on a living panel, which lets the test withdraw the right to key
        // status later on.
        bool acceptsInput = true;
    };
    auto& app = Application::shared();
    auto document = Window::make(Rect(0, 0, 400, 300), kStandard);
    document->makeKeyAndOrderFront();
    // The application is inactive from here on, so key status gained below can't come from
    // activating it.
    app.deactivate();
    auto left = std::make_shared<Overlay>(Screen::screens()[0]);
    auto right = std::make_shared<Overlay>(Screen::screens()[1]);
    EXPECT_EQ(right->frame(), Rect(1440, 0, 1920, 1080)) << "the content rect is relative to its screen";
    for (const auto& overlay : {left, right}) {
        // A panel that hides on deactivation would not stay on screen while the application is
        // inactive.
        overlay->setHidesOnDeactivate(false);
        overlay->setLevel(WindowLevel::status);
        overlay->orderFront();
    }
    left->makeKeyWindow();
    EXPECT_TRUE(left->isKeyWindow());
    right->makeKeyWindow();
    EXPECT_TRUE(right->isKeyWindow());
    // Key status is exclusive: giving it to the right panel takes it from the left one.
    EXPECT_FALSE(left->isKeyWindow());
    EXPECT_FALSE(app.isActive());
    EXPECT_EQ(app.orderedWindows().front()->level(), WindowLevel::status);
    // Both panels refuse before the key one is ordered out, as otherwise the left could take over.
    // The document window doesn't step in either while the application is inactive.
    right->acceptsInput = false;
    left->acceptsInput = false;
    right->orderOut();
    EXPECT_EQ(app.keyWindow(), nullptr) << "no window that can take keys is left";

    // A panel that becomes key only if needed does so for a view that needs it.
    app.activate();
    struct NeedsKey : View {
        using View::View;
        bool needsPanelToBecomeKey() const override { return true; }
    };
    auto panel = std::make_shared<Panel>(Rect(500, 0, 200, 100),
                                         WindowStyleMask::titled | WindowStyleMask::utilityWindow);
    // From now on a click gives the panel key status only if the view under it asks for that.
    panel->setBecomesKeyOnlyIfNeeded(true);
    auto label = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto field = std::make_shared<NeedsKey>(Rect(100, 0, 100, 100));
    panel->contentView()->addSubview(label);
    panel->contentView()->addSubview(field);
    panel->orderFront();
    // Puts key status back on the document, so the two clicks below start from a known holder.
    document->makeKeyWindow();
    // x = 10 falls on the label, which has no need of keys; x = 110 in the second click falls on
    // the field beside it.
    panel->sendEvent(mouse(EventType::leftMouseDown, {10, 10}));
    EXPECT_TRUE(document->isKeyWindow());
    panel->sendEvent(mouse(EventType::leftMouseDown, {110, 10}));
    EXPECT_TRUE(panel->isKeyWindow());
}

TEST_F(EventTest, MiniaturisedWindowsComeBackOnDeminiaturize)
{
    auto& app = Application::shared();
    auto window = Window::make(Rect(0, 0, 100, 100), kStandard);
    window->makeKeyAndOrderFront();
    unsigned changes = 0;
    // Bound to this window and added after it was shown, so neither other windows nor the first
    // appearance are counted.
    auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
        Window::didChangeOcclusionStateNotification, window,
        [&](const foundation::Notification&) { ++changes; });
    window->miniaturize();
    EXPECT_TRUE(window->isMiniaturized());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->occlusionState(), 0u);
    // This test shows no second window, so nothing can inherit key status.
    EXPECT_EQ(app.keyWindow(), nullptr);
    window->deminiaturize();
    EXPECT_FALSE(window->isMiniaturized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->occlusionState(), OcclusionState::visible);
    // One change when the window became fully hidden and one when it came back.
    EXPECT_EQ(changes, 2u);
    EXPECT_EQ(window->backgroundColor(), Color::windowBackgroundColor());
}
