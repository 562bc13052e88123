#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/Responder.h"
#include "platform/kit/WindowTypes.h"
#include "platform/kit/app/ApplicationDelegate.h"
#include "platform/kit/events/Event.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Menu;

enum class ActivationPolicy { regular = 0, accessory = 1, prohibited = 2 };
enum class RequestUserAttentionType { criticalRequest = 0, informationalRequest = 10 };

// The application object: its windows in stacking order, key and main window, activation, hiding,
// termination, the pending event queue and the top of event dispatch.
//
// Headless, the application starts active, as a launched application does; the display layer reports
// activation changes with `activate`/`deactivate`, tests call them directly.
//
// Notifications on the default centre, with no object: "NSApplicationWillFinishLaunchingNotification",
// "NSApplicationDidFinishLaunchingNotification", "NSApplicationDidBecomeActiveNotification",
// "NSApplicationDidResignActiveNotification", "NSApplicationDidHideNotification",
// "NSApplicationDidUnhideNotification", "NSApplicationDidChangeOcclusionStateNotification",
// "NSApplicationWillTerminateNotification".
//
// Main thread only.
class Application final : public Responder {
public:
    static constexpr const char* willFinishLaunchingNotification =
        "NSApplicationWillFinishLaunchingNotification";
    static constexpr const char* didFinishLaunchingNotification =
        "NSApplicationDidFinishLaunchingNotification";
    static constexpr const char* didBecomeActiveNotification = "NSApplicationDidBecomeActiveNotification";
    static constexpr const char* didResignActiveNotification = "NSApplicationDidResignActiveNotification";
    static constexpr const char* didHideNotification = "NSApplicationDidHideNotification";
    static constexpr const char* didUnhideNotification = "NSApplicationDidUnhideNotification";
    static constexpr const char* didChangeOcclusionStateNotification =
        "NSApplicationDidChangeOcclusionStateNotification";
    static constexpr const char* willTerminateNotification = "NSApplicationWillTerminateNotification";

    static Application& shared();

    std::shared_ptr<ApplicationDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(const std::shared_ptr<ApplicationDelegate>& delegate) { _delegate = delegate; }

    // ---- Launch and run ----
    // Tells the delegate and the centre that launching will finish and did, delivering URLs that
    // arrived before; `run` calls it first.
    void finishLaunching();
    bool isRunning() const { return _launched; }
    // Finishes launching, then runs the main run loop until `stop` or termination.
    void run();
    // Makes `run` return: every loop running inside it (mouse tracking, a menu, a modal alert) ends
    // first, as the program is leaving.
    void stop();
    // The get-URL event: URLs given to the program. Before launching finished they wait for it.
    void deliverOpenURLs(std::vector<std::string> urls);

    // ---- The first frame ----
    // Runs `work` on the main queue once the first frame of a titled window has reached the screen:
    // start-up work that the first frame does not need waits for it. Runs on the next turn when the
    // first frame was shown already, or while no display shows frames (headless); at the latest
    // `kFirstFrameWait` seconds after the first such request, should no titled window show by then.
    void performAfterFirstFrame(std::function<void()> work);
    static constexpr double kFirstFrameWait = 2.0;
    // The display layer: from now on frames reach a screen.
    void setShowsFrames(bool shows) { _showsFrames = shows; }
    // The display layer: a titled window's first frame reached the screen.
    void firstFramePresented();
    bool hasPresentedFirstFrame() const { return _firstFramePresented; }

    // ---- Activation and hiding ----
    bool isActive() const { return _active; }
    void activate(bool ignoringOtherApps = true);
    void deactivate();
    bool isHidden() const { return _hidden; }
    void hide(const std::any& sender = {});
    void unhide(const std::any& sender = {});
    ActivationPolicy activationPolicy() const { return _activationPolicy; }
    bool setActivationPolicy(ActivationPolicy policy);
    // `OcclusionState::visible` while some window shows.
    unsigned occlusionState() const;

    // ---- Termination ----
    // Asks the delegate and ends the program when it answers now (or later replies true): posts
    // will-terminate, then runs the termination handler (by default: write the user defaults and exit).
    void terminate(const std::any& sender = {});
    // The answer to a `terminateLater`.
    void replyToApplicationShouldTerminate(bool shouldTerminate);
    bool isTerminationPending() const { return _terminationPending; }
    static void setTerminationHandler(std::function<void()> handler);

    // ---- Windows ----
    // Every window of the application, front to back by stacking order for the visible ones, then
    // the others in creation order.
    std::vector<std::shared_ptr<Window>> windows() const;
    // The visible windows, front to back.
    std::vector<std::shared_ptr<Window>> orderedWindows() const;
    std::shared_ptr<Window> keyWindow() const;
    std::shared_ptr<Window> mainWindow() const;
    std::shared_ptr<Window> windowWithWindowNumber(int number) const;
    // The frontmost visible window under a screen point that takes mouse events.
    std::shared_ptr<Window> windowAtScreenPoint(Point point) const;

    // ---- Appearance, icon, menu, attention ----
    // The appearance forced on every window by name ("NSAppearanceNameAqua"); none follows the system.
    const std::optional<std::string>& appearance() const { return _appearance; }
    void setAppearance(std::optional<std::string> name) { _appearance = std::move(name); }
    // Null shows the bundle's icon again.
    const std::shared_ptr<Image>& applicationIconImage() const { return _iconImage; }
    void setApplicationIconImage(std::shared_ptr<Image> image) { _iconImage = std::move(image); }
    const std::shared_ptr<Menu>& mainMenu() const { return _mainMenu; }
    void setMainMenu(std::shared_ptr<Menu> menu);
    // Whether each window that can become main shows the main menu itself: a menu button in its title
    // bar, which F10 opens too. For a desktop where applications own no menu bar; the display layer
    // turns it on. Off by default (headless there is nowhere else to show the menu, nor a user).
    bool showsMainMenuInWindows() const { return _showsMainMenuInWindows; }
    void setShowsMainMenuInWindows(bool shows);
    // The menu layer's hook for the main menu's key equivalents.
    static void setMenuKeyEquivalentHandler(std::function<bool(Menu&, const Event&)> handler);
    // A request for the user's attention (a bouncing icon); ignored, with 0, while active.
    int requestUserAttention(RequestUserAttentionType type);
    void cancelUserAttentionRequest(int request);
    bool hasUserAttentionRequest() const { return !_attentionRequests.empty(); }

    // ---- Events ----
    // Dispatches one event: local monitors first, then keys to the key window (with the main menu's key
    // equivalents after the window), mouse events to their window. An event without a window carries
    // a screen location and goes to the window under it (drags and the release to the window that
    // took the press).
    void sendEvent(const Event& event);
    // Queues an event for the next turn of the main run loop (or for a tracking loop waiting in
    // `nextEvent`).
    void postEvent(const Event& event, bool atStart = false);
    // The next queued event of the masked types, waiting for one by running the main run loop in
    // `mode` (so timers of that mode run) until `timeout` seconds pass; nothing when the time is up or
    // nothing can ever post one (headless, with nothing left to run).
    std::optional<Event> nextEvent(EventTypeMask mask, std::optional<foundation::TimeInterval> timeout,
                                   foundation::RunLoopMode mode, bool dequeue = true);
    void discardEvents(EventTypeMask mask);
    // Ends every wait in `nextEvent` with nothing: what a tracking loop waits for can no longer come
    // (its window closed, the window system took the pointer away). Events queued later are handled
    // as usual.
    void cancelEventWaits();
    const Event* currentEvent() const;

    // Sends an action to `target`, or with no target along the key window's chain, then the main
    // window's, then to the application and its delegate. False when nobody performed it.
    bool sendAction(std::string_view action, Responder* target, const std::any& sender = {});
    // Who would perform it.
    Responder* targetForAction(std::string_view action, Responder* target = nullptr);

    // ---- For windows ----
    void registerWindow(Window* window);
    void unregisterWindow(Window* window);
    void orderWindow(Window& window, WindowOrderingMode place, Window* relativeTo);
    void removeFromOrder(Window& window);
    void makeKey(Window& window);
    void makeMain(Window& window);
    void windowDidHide(Window& window);
    void windowDidClose(Window& window);
    void setMouseDownWindow(Window* window) { _mouseDownWindow = window; }
    // Offers a key the key window declined to the main menu.
    bool performMainMenuKeyEquivalent(const Event& event);
    // The pointer moved to `screenLocation` over `over` (null: over no window of the application).
    void pointerMoved(Point screenLocation, Window* over, bool buttonDown);
    void updateOcclusion();

    // Empties every bit of state (windows stay with their owners): for tests.
    void resetForTesting();

private:
    Application() = default;
    void dispatchPending();
    void schedulePendingDispatch();
    void chooseNewKeyWindow(Window* leaving);
    void setActive(bool active);
    void post(const char* name);
    // Tells the delegate and the observers that the application ends, then ends it.
    void finishTermination();
    bool performAction(std::string_view action, const std::any& sender) override;
    bool respondsToAction(std::string_view action) override;

    std::weak_ptr<ApplicationDelegate> _delegate;
    std::vector<Window*> _windows; // every live window, in creation order
    std::vector<Window*> _order;   // visible windows, back to front
    std::vector<Window*> _closed;  // closed windows released from `windows()`
    Window* _keyWindow = nullptr;
    Window* _mainWindow = nullptr;
    Window* _keyWindowBeforeDeactivation = nullptr;
    Window* _mouseDownWindow = nullptr;
    Window* _pointerWindow = nullptr;
    std::deque<Event> _queue;
    std::vector<const Event*> _currentEvents;
    std::vector<std::string> _pendingURLs;
    std::vector<std::function<void()>> _afterFirstFrame;
    std::optional<std::string> _appearance;
    std::shared_ptr<Image> _iconImage;
    std::shared_ptr<Menu> _mainMenu;
    bool _showsMainMenuInWindows = false;
    std::vector<int> _attentionRequests;
    ActivationPolicy _activationPolicy = ActivationPolicy::regular;
    unsigned _lastOcclusion = 0;
    int _nextAttentionRequest = 1;
    int _waitingForEvent = 0;
    std::uint64_t _eventWaitGeneration = 0; // counts `cancelEventWaits`
    bool _dispatchScheduled = false;
    bool _showsFrames = false;
    bool _firstFramePresented = false;
    bool _firstFrameWaitScheduled = false;
    bool _active = true;
    bool _hidden = false;
    bool _launched = false;
    bool _terminationPending = false;
    bool _terminating = false;
};

// The running program as other programs see it.
class RunningApplication final {
public:
    static RunningApplication& current();
    int processIdentifier() const;
    std::string bundleIdentifier() const;
    std::string localizedName() const;
    // Whether the program shows the global menu bar: a regular application that is active.
    bool ownsMenuBar() const;
    bool isActive() const;
    // Asks the application to quit, through `Application::terminate`.
    bool terminate();

private:
    RunningApplication() = default;
};

} // namespace kit
