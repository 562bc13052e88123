/*
 * Drives the one shared application object through quitting, activation, URL delivery, window
 * listing, event posting and first-frame work. An AppDelegate given to it writes its callbacks
 * into the fixture's log, so one string comparison checks both which callbacks came and in what
 * order. Deferred work moves only when a test advances the clock or runs it until idle, which is
 * why several tests assert before and after that step. Because the application is shared, tests
 * that loop over cases reset it at the start of each round and install a TerminationRecorder, so
 * that quitting is counted.
 */
#include "EventTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Panel.h"
#include "tests/support/foundation/LogCapture.h"

#include <unistd.h>

using namespace kit;

namespace {

// Holds the log by reference, so the vector must outlive the delegate; the tests pass the
// fixture's own. The two plain fields choose the answers and may be changed after construction,
// before the application asks.
struct AppDelegate : ApplicationDelegate {
    explicit AppDelegate(std::vector<std::string>& log)
        : log(log)
    {
    }
    void applicationDidFinishLaunching() override { log.push_back("didFinishLaunching"); }
    void applicationDidBecomeActive() override { log.push_back("didBecomeActive"); }
    void applicationDidResignActive() override { log.push_back("didResignActive"); }
    void applicationDidHide() override { log.push_back("didHide"); }
    void applicationDidUnhide() override { log.push_back("didUnhide"); }
    void applicationDidChangeOcclusionState() override { log.push_back("didChangeOcclusionState"); }
    // Logs before answering, so a refused or postponed termination still shows that the question
    // was put.
    TerminateReply applicationShouldTerminate() override
    {
        log.push_back("shouldTerminate");
        return reply;
    }
    void applicationWillTerminate() override { log.push_back("willTerminate"); }
    // Unlike the other callbacks this one leaves no log entry; its effect shows only in the
    // termination count.
    bool applicationShouldTerminateAfterLastWindowClosed() override { return quitAfterLastWindow; }
    void applicationOpenURLs(const std::vector<std::string>& urls) override
    {
        // One entry per URL, so the log shows their order but not how they were grouped into
        // calls.
        for (const auto& url : urls)
            log.push_back("open " + url);
    }
    std::vector<std::string>& log;
    TerminateReply reply = TerminateReply::terminateNow;
    bool quitAfterLastWindow = false;
};

// Records terminations instead of ending the test program.
struct TerminationRecorder {
    TerminationRecorder()
    {
        // The handler captures this, so it must not outlive the recorder. The destructor takes it
        // out again, and a recorder has to exist before the step that may terminate.
        Application::setTerminationHandler([this] { ++terminations; });
    }
    ~TerminationRecorder() { Application::setTerminationHandler(nullptr); }
    int terminations = 0;
};

} // namespace

TEST_F(EventTest, TerminationFollowsTheDelegatesReply)
{
    auto& app = Application::shared();
    struct Case {
        TerminateReply reply;
        // Three states: empty sends no answer, while true and false are both sent as answers.
        std::optional<bool> laterAnswer;
        // Also the expected number of willTerminate notifications, since the two must agree.
        int terminations;
        std::vector<std::string> expected;
    } cases[] = {
        {TerminateReply::terminateNow, {}, 1, {"shouldTerminate", "willTerminate"}},
        {TerminateReply::terminateCancel, {}, 0, {"shouldTerminate"}},
        {TerminateReply::terminateLater, {}, 0, {"shouldTerminate"}},
        {TerminateReply::terminateLater, true, 1, {"shouldTerminate", "willTerminate"}},
        {TerminateReply::terminateLater, false, 0, {"shouldTerminate"}},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left in the shared application. The third case ends with
        // its question still unanswered, which would otherwise reach the fourth.
        app.resetForTesting();
        log.clear();
        TerminationRecorder recorder;
        auto delegate = std::make_shared<AppDelegate>(log);
        delegate->reply = c.reply;
        app.setDelegate(delegate);
        int notified = 0;
        auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
            Application::willTerminateNotification, nullptr,
            [&](const foundation::Notification&) { ++notified; });
        app.terminate();
        // Checked before the later answer goes out, because only terminateLater leaves a question
        // open at this point.
        EXPECT_EQ(app.isTerminationPending(), c.reply == TerminateReply::terminateLater);
        // Tests whether an answer exists, not its value, so a stored false is sent too. With
        // terminateLater and true, the log goes from "shouldTerminate" alone to "shouldTerminate",
        // "willTerminate" and the count from 0 to 1.
        if (c.laterAnswer)
            app.replyToApplicationShouldTerminate(*c.laterAnswer);
        EXPECT_EQ(recorder.terminations, c.terminations);
        EXPECT_EQ(notified, c.terminations);
        EXPECT_EQ(log, c.expected);
    }
    testsupport::LogCapture logs;
    app.resetForTesting();
    // An answer after a reset matches no question: it is reported in the log rather than acted on.
    app.replyToApplicationShouldTerminate(true);
    EXPECT_TRUE(logs.contains("no question pending"));
}

TEST_F(EventTest, ClosingTheLastWindowQuitsWhenTheDelegateSaysSo)
{
    auto& app = Application::shared();
    // The false round is the control: the same window steps must then end with no termination.
    for (bool quits : {false, true}) {
        app.resetForTesting();
        TerminationRecorder recorder;
        auto delegate = std::make_shared<AppDelegate>(log);
        delegate->quitAfterLastWindow = quits;
        app.setDelegate(delegate);
        auto first = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
        auto second = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
        first->makeKeyAndOrderFront();
        second->orderFront();
        first->close();
        // No window is on screen now, yet second is still open, so this must not count as closing
        // the last one.
        second->orderOut(); // ordering out is not closing
        // Lets deferred work run first; a zero read straight after the calls could miss a
        // termination queued for a later turn.
        clock.runUntilIdle();
        EXPECT_EQ(recorder.terminations, 0);
        second->orderFront();
        second->close();
        clock.runUntilIdle();
        EXPECT_EQ(recorder.terminations, quits ? 1 : 0);
    }
}

TEST_F(EventTest, ActivationHidingAndOcclusionNotifyTheDelegate)
{
    auto& app = Application::shared();
    auto delegate = std::make_shared<AppDelegate>(log);
    app.setDelegate(delegate);
    auto window = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
    auto panel = Panel::make(Rect(0, 0, 50, 50), WindowStyleMask::titled);
    // Both windows exist but neither has been ordered in, so nothing counts as visible yet.
    EXPECT_EQ(app.occlusionState(), 0u);
    window->makeKeyAndOrderFront();
    panel->orderFront();
    EXPECT_EQ(app.occlusionState(), OcclusionState::visible);
    // Drops whatever showing the windows logged, so the list compared below starts at
    // deactivate().
    log.clear();

    EXPECT_EQ(app.requestUserAttention(RequestUserAttentionType::criticalRequest), 0)
        << "ignored while active";
    app.deactivate();
    EXPECT_FALSE(panel->isVisible()) << "panels hide on deactivation";
    // Made only to read its default: a nonactivating panel is exempt from the hiding just seen.
    EXPECT_FALSE(Panel::make(Rect(), WindowStyleMask::nonactivatingPanel)->hidesOnDeactivate());
    int request = app.requestUserAttention(RequestUserAttentionType::informationalRequest);
    EXPECT_NE(request, 0);
    EXPECT_TRUE(app.hasUserAttentionRequest());
    app.activate(true);
    EXPECT_FALSE(app.hasUserAttentionRequest()) << "activation answers the request";
    app.hide();
    EXPECT_EQ(app.occlusionState(), 0u);
    app.unhide();
    // deactivate() gives the first entry and activate() the second. hide() on the active
    // application gives three: it resigns, hides, then changes occlusion. unhide() gives the last
    // two, without a didBecomeActive.
    EXPECT_EQ(log,
              (std::vector<std::string>{"didResignActive", "didBecomeActive", "didResignActive", "didHide",
                                        "didChangeOcclusionState", "didUnhide", "didChangeOcclusionState"}));
    EXPECT_TRUE(app.setActivationPolicy(ActivationPolicy::accessory));
    EXPECT_FALSE(RunningApplication::current().ownsMenuBar());
    EXPECT_EQ(RunningApplication::current().processIdentifier(), ::getpid());
}

TEST_F(EventTest, URLsWaitForLaunchingToFinish)
{
    auto& app = Application::shared();
    auto delegate = std::make_shared<AppDelegate>(log);
    app.setDelegate(delegate);
    app.deliverOpenURLs({"qvxb://join?confno=1"});
    // The URL is held back, not dropped: it shows up in the list below, after didFinishLaunching.
    EXPECT_TRUE(log.empty());
    app.finishLaunching();
    app.deliverOpenURLs({"qvxb://join?confno=2"});
    // The clock is not run here, so the held URL goes out within finishLaunching() and the second
    // one directly on delivery.
    EXPECT_EQ(log, (std::vector<std::string>{"didFinishLaunching", "open qvxb://join?confno=1",
                                             "open qvxb://join?confno=2"}));
    EXPECT_TRUE(app.isRunning());
}

TEST_F(EventTest, TheApplicationListsItsWindowsAndDispatchesQueuedEvents)
{
    auto& app = Application::shared();
    auto back = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
    auto front = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
    auto hidden = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
    auto kept = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
    // Has to be set before close(), which is when a window is released from the list or kept.
    kept->setReleasedWhenClosed(false);
    back->orderFront();
    front->makeKeyAndOrderFront();
    kept->orderFront();
    kept->close();
    auto windows = app.windows();
    // Captures windows by reference, so after the list is fetched again below the same lambda
    // searches the new one.
    auto has = [&](const std::shared_ptr<Window>& w) {
        return std::find(windows.begin(), windows.end(), w) != windows.end();
    };
    // kept was ordered in after front but has been closed, so front leads the list.
    EXPECT_EQ(windows.front(), front);
    EXPECT_TRUE(has(back) && has(hidden) && has(kept));
    EXPECT_EQ(app.keyWindow(), front);
    EXPECT_EQ(app.mainWindow(), front);
    EXPECT_EQ(app.windowWithWindowNumber(back->windowNumber()), back);
    back->orderFront();
    back->close();
    windows = app.windows();
    EXPECT_FALSE(has(back)) << "a closed window that is released leaves the list";

    // Posted events run on the next turn, in order.
    auto view = std::make_shared<RecordingView>("view", Rect(0, 0, 100, 100), log);
    front->contentView()->addSubview(view);
    app.postEvent(mouse(EventType::leftMouseUp, {10, 10}, front));
    // The true puts this event ahead of those waiting: the mouse-up was posted first, yet
    // mouseDown is logged first.
    app.postEvent(mouse(EventType::leftMouseDown, {10, 10}, front), true);
    EXPECT_TRUE(log.empty());
    clock.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"view.mouseDown", "view.mouseUp"}));
}

TEST_F(EventTest, WorkAfterTheFirstFrameWaitsForIt)
{
    auto& app = Application::shared();
    // Headless no frame ever comes: the work runs on the next turn.
    app.performAfterFirstFrame([this] { log.push_back("headless"); });
    EXPECT_TRUE(log.empty());
    clock.runUntilIdle();
    EXPECT_EQ(log, std::vector<std::string>{"headless"});

    // On a display it waits for the first frame, and runs on the turn after it, in the order asked.
    log.clear();
    app.setShowsFrames(true);
    app.performAfterFirstFrame([this] { log.push_back("first"); });
    app.performAfterFirstFrame([this] { log.push_back("second"); });
    // Stops one step short of the wait's end, so an empty log shows that the work is still held.
    clock.advance(int(Application::kFirstFrameWait * 1000) - 1);
    EXPECT_TRUE(log.empty());
    // Only marks the frame as shown; the held work needs another turn, hence the empty log right
    // after it.
    app.firstFramePresented();
    EXPECT_TRUE(log.empty());
    clock.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Once shown, later work runs on the next turn; the wait's end runs nothing twice.
    app.performAfterFirstFrame([this] { log.push_back("later"); });
    // Carries the clock past the end of the original wait as well, so a leftover timeout would
    // show as a repeated "first" or "second".
    clock.advance(int(Application::kFirstFrameWait * 1000));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "later"}));
}

TEST_F(EventTest, WorkAfterTheFirstFrameRunsWhenNoWindowShows)
{
    auto& app = Application::shared();
    app.setShowsFrames(true);
    app.performAfterFirstFrame([this] { log.push_back("deferred"); });
    clock.advance(int(Application::kFirstFrameWait * 1000) - 1);
    EXPECT_TRUE(log.empty());
    // The last step of the wait. No frame was reported, so the timeout itself releases the work.
    clock.advance(1);
    clock.runUntilIdle();
    EXPECT_EQ(log, std::vector<std::string>{"deferred"});
    // Running out of time counts as having presented, so work asked for later is not held again.
    EXPECT_TRUE(app.hasPresentedFirstFrame());
}
