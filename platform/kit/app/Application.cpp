/*
 * Ties windows, events, activation and termination together around one shared object that refers
 * to its windows by raw pointer. A window registers itself, reports when it is ordered, hidden or
 * closed, and must unregister before it dies. Queued events leave by one of two ways: a task on
 * the main queue that passes them to `sendEvent`, or a nested loop that pulls them out with
 * `nextEvent`; `_waitingForEvent` decides which. State is changed before delegates and observers
 * hear of it, because their code may call straight back into these methods.
 */
#include "platform/kit/app/Application.h"

#include "platform/foundation/ActionRegistry.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/TrackingArea.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kit {

namespace {

// Held inside a function, so it is constructed on first use and can be set from any static
// initializer. It is empty until set, which `finishTermination` tests for.
std::function<void()>& terminationHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::function<bool(Menu&, const Event&)>& menuKeyEquivalentHandler()
{
    static std::function<bool(Menu&, const Event&)> handler;
    return handler;
}

} // namespace

Application& Application::shared()
{
    // Never destroyed: windows that outlive static destruction still unregister safely.
    static Application* application = new Application();
    return *application;
}

void Application::post(const char* name)
{
    foundation::NotificationCenter::defaultCenter().post(name);
}

// ---- Launch and run ----

void Application::finishLaunching()
{
    // Makes a second call harmless, so a program may finish launching itself and still call `run`.
    if (_launched)
        return;
    auto delegate = _delegate.lock();
    if (delegate)
        delegate->applicationWillFinishLaunching();
    post(willFinishLaunchingNotification);
    // Set between the two announcements: URLs that arrive during the "will" step are still queued,
    // while those arriving during the "did" step go straight to the delegate.
    _launched = true;
    if (delegate)
        delegate->applicationDidFinishLaunching();
    post(didFinishLaunchingNotification);
    if (!_pendingURLs.empty()) {
        // Taken out of the member before the delegate runs. The delegate is looked up again
        // because the launch callbacks may have set another one.
        auto urls = std::move(_pendingURLs);
        _pendingURLs.clear();
        if (auto current = _delegate.lock())
            current->applicationOpenURLs(urls);
    }
}

void Application::run()
{
    finishLaunching();
    foundation::RunLoop::main().run();
}

void Application::stop()
{
    foundation::RunLoop::main().stopAll();
}

void Application::deliverOpenURLs(std::vector<std::string> urls)
{
    if (urls.empty())
        return;
    if (!_launched) {
        // Several deliveries before launch are joined in order of arrival and reach the delegate
        // as one call.
        _pendingURLs.insert(_pendingURLs.end(), urls.begin(), urls.end());
        return;
    }
    if (auto delegate = _delegate.lock())
        delegate->applicationOpenURLs(urls);
}

// ---- Activation and hiding ----

void Application::activate(bool /*ignoringOtherApps*/)
{
    // Showing comes before activating, so the delegate hears that the application is unhidden
    // before it hears that it is active.
    if (_hidden)
        unhide();
    setActive(true);
}

void Application::deactivate()
{
    setActive(false);
}

void Application::setActive(bool active)
{
    // A repeated report of the same state tells nobody, so the display layer and direct callers
    // may both call in.
    if (_active == active)
        return;
    // Changed before any callback, so a `makeKey` from the delegate takes effect at once on
    // activation instead of only being remembered.
    _active = active;
    LOG_INFO("Application: {}", active ? "active" : "no longer active");
    auto delegate = _delegate.lock();
    if (active) {
        _attentionRequests.clear();
        Window* restore = _keyWindowBeforeDeactivation;
        _keyWindowBeforeDeactivation = nullptr;
        if (delegate)
            delegate->applicationDidBecomeActive();
        post(didBecomeActiveNotification);
        // If the delegate or an observer has already made a window key, that choice stands over
        // the remembered one.
        if (restore && restore->isVisible() && !_keyWindow)
            makeKey(*restore);
    } else {
        // The key window resigns until the application comes back; a non-activating panel stays key.
        if (_keyWindow && !_keyWindow->isNonactivating()) {
            // Remembered and cleared before the window is told, so its handlers already see an
            // application without a key window. The main window keeps its status throughout.
            Window* key = _keyWindow;
            _keyWindowBeforeDeactivation = key;
            _keyWindow = nullptr;
            key->setKeyState(false);
        }
        // Walks a copy, since ordering a window out may change `_order` during the loop.
        for (Window* window : std::vector<Window*>(_order)) {
            if (window->hidesOnDeactivate())
                window->orderOut();
        }
        if (delegate)
            delegate->applicationDidResignActive();
        post(didResignActiveNotification);
    }
}

void Application::hide(const std::any& /*sender*/)
{
    if (_hidden)
        return;
    // Set first so that `occlusionState` answers 0 from here on. An active application reports
    // losing activation before it reports being hidden.
    _hidden = true;
    deactivate();
    if (auto delegate = _delegate.lock())
        delegate->applicationDidHide();
    post(didHideNotification);
    updateOcclusion();
}

void Application::unhide(const std::any& /*sender*/)
{
    if (!_hidden)
        return;
    // Unhiding alone does not activate; `activate` does both.
    _hidden = false;
    if (auto delegate = _delegate.lock())
        delegate->applicationDidUnhide();
    post(didUnhideNotification);
    updateOcclusion();
}

bool Application::setActivationPolicy(ActivationPolicy policy)
{
    _activationPolicy = policy;
    // Moving to `prohibited` gives up activation; moving back to another policy does not restore
    // it.
    if (policy == ActivationPolicy::prohibited)
        deactivate();
    return true;
}

unsigned Application::occlusionState() const
{
    if (_hidden)
        return 0;
    for (Window* window : _order) {
        if (window->occlusionState() & OcclusionState::visible)
            return OcclusionState::visible;
    }
    return 0;
}

void Application::updateOcclusion()
{
    for (Window* window : std::vector<Window*>(_windows)) {
        unsigned state = window->occlusionState();
        if (state == window->_lastOcclusionState)
            continue;
        // Stored before the callbacks, so an update started from inside one of them finds this
        // window unchanged and does not report it twice.
        window->_lastOcclusionState = state;
        if (auto delegate = window->delegate())
            delegate->windowDidChangeOcclusionState(*window);
        window->post(Window::didChangeOcclusionStateNotification);
    }
    // The application's state is the sum of its windows. With two visible windows, covering one
    // reports that window's change, but the total stays `visible` and the application reports
    // nothing.
    unsigned state = occlusionState();
    if (state == _lastOcclusion)
        return;
    _lastOcclusion = state;
    if (auto delegate = _delegate.lock())
        delegate->applicationDidChangeOcclusionState();
    post(didChangeOcclusionStateNotification);
}

// ---- Termination ----

void Application::terminate(const std::any& /*sender*/)
{
    // Stops a second pass when the delegate or the handler calls `terminate` during the ending
    // itself.
    if (_terminating)
        return;
    if (_terminationPending) {
        LOG_DEBUG("Application: terminate while an answer is pending");
        return;
    }
    // Without a delegate nobody can object, so the program ends at once.
    TerminateReply reply = TerminateReply::terminateNow;
    if (auto delegate = _delegate.lock())
        reply = delegate->applicationShouldTerminate();
    switch (reply) {
    case TerminateReply::terminateCancel:
        LOG_INFO("Application: termination cancelled by the delegate");
        return;
    case TerminateReply::terminateLater:
        // The program keeps running as before until `replyToApplicationShouldTerminate` comes. The
        // flag is raised after the delegate returns, so a reply counts only from then on.
        _terminationPending = true;
        return;
    case TerminateReply::terminateNow:
        break;
    }
    finishTermination();
}

void Application::replyToApplicationShouldTerminate(bool shouldTerminate)
{
    if (!_terminationPending) {
        LOG_WARNING("Application: a termination reply with no question pending is ignored");
        return;
    }
    // Cleared for either answer: after a refusal, the next `terminate` asks the delegate afresh.
    _terminationPending = false;
    if (!shouldTerminate)
        return;
    finishTermination();
}

// The end of every termination, whether the delegate agreed at once or replied later.
void Application::finishTermination()
{
    _terminating = true;
    if (auto delegate = _delegate.lock())
        delegate->applicationWillTerminate();
    post(willTerminateNotification);
    // An installed handler replaces the default ending completely: the user defaults are not
    // written here, and control returns to the caller if the handler returns.
    if (auto& handler = terminationHandler()) {
        handler();
    } else {
        foundation::UserDefaults::synchronizeAll();
        std::exit(0);
    }
}

void Application::setTerminationHandler(std::function<void()> handler)
{
    terminationHandler() = std::move(handler);
}

// ---- Windows ----

void Application::registerWindow(Window* window)
{
    // The pointer does not keep the window alive; `unregisterWindow` must run before the window is
    // gone.
    _windows.push_back(window);
}

void Application::unregisterWindow(Window* window)
{
    // Every member that can point to a window is cleared here. A new one has to be added to this
    // method and to `resetForTesting`, or it would outlive its window.
    std::erase(_windows, window);
    std::erase(_order, window);
    std::erase(_closed, window);
    if (_keyWindow == window)
        _keyWindow = nullptr;
    if (_mainWindow == window)
        _mainWindow = nullptr;
    if (_keyWindowBeforeDeactivation == window)
        _keyWindowBeforeDeactivation = nullptr;
    if (_mouseDownWindow == window)
        _mouseDownWindow = nullptr;
    if (_pointerWindow == window)
        _pointerWindow = nullptr;
}

std::vector<std::shared_ptr<Window>> Application::orderedWindows() const
{
    std::vector<std::shared_ptr<Window>> result;
    // `_order` runs back to front, so it is read in reverse. A window that no shared pointer holds
    // any more, such as one being destroyed, fails the lock and is left out.
    for (auto it = _order.rbegin(); it != _order.rend(); ++it) {
        if (auto window = (*it)->weak_from_this().lock())
            result.push_back(window);
    }
    return result;
}

std::vector<std::shared_ptr<Window>> Application::windows() const
{
    auto result = orderedWindows();
    for (Window* window : _windows) {
        // Visible windows are already in the result from `_order`. With A, B and C created in that
        // order and `_order` holding C, A, the answer is A, C, B.
        if (window->isVisible() || std::find(_closed.begin(), _closed.end(), window) != _closed.end())
            continue;
        if (auto held = window->weak_from_this().lock())
            result.push_back(held);
    }
    return result;
}

std::shared_ptr<Window> Application::keyWindow() const
{
    return _keyWindow ? _keyWindow->weak_from_this().lock() : nullptr;
}

std::shared_ptr<Window> Application::mainWindow() const
{
    return _mainWindow ? _mainWindow->weak_from_this().lock() : nullptr;
}

std::shared_ptr<Window> Application::windowWithWindowNumber(int number) const
{
    for (Window* window : _windows) {
        if (window->windowNumber() == number)
            return window->weak_from_this().lock();
    }
    return nullptr;
}

std::shared_ptr<Window> Application::windowAtScreenPoint(Point point) const
{
    for (auto it = _order.rbegin(); it != _order.rend(); ++it) {
        Window* window = *it;
        // A window that ignores the mouse is passed over, and the search goes on to whatever lies
        // behind it.
        if (!window->ignoresMouseEvents() && window->frame().contains(point))
            return window->weak_from_this().lock();
    }
    return nullptr;
}

void Application::orderWindow(Window& window, WindowOrderingMode place, Window* relativeTo)
{
    // Removed first, so a window that moves within the order is never listed twice. This must come
    // before the searches below, as erasing invalidates iterators.
    std::erase(_order, &window);
    // Showing a closed window again brings it back into `windows()`.
    std::erase(_closed, &window);
    auto position = _order.end();
    if (relativeTo && relativeTo != &window) {
        auto found = std::find(_order.begin(), _order.end(), relativeTo);
        // Inserting at `found` puts the window just behind the other, and at `found + 1` just in
        // front. With A, B, C from back to front, placing X above B gives A, B, X, C.
        if (found != _order.end())
            position = place == WindowOrderingMode::below ? found : found + 1;
    } else if (place == WindowOrderingMode::below) {
        // The bottom of its level.
        position = std::find_if(_order.begin(), _order.end(),
                                [&](Window* w) { return w->level() >= window.level(); });
    } else {
        // The top of its level.
        position = std::find_if(_order.begin(), _order.end(),
                                [&](Window* w) { return w->level() > window.level(); });
    }
    // Without a relative window, levels rise from back to front. For levels 0, 0, 3, a new window
    // of level 0 goes in at index 2 when ordered above and at index 0 when ordered below.
    _order.insert(position, &window);
}

void Application::removeFromOrder(Window& window)
{
    std::erase(_order, &window);
}

void Application::makeKey(Window& window)
{
    if (_keyWindow == &window)
        return;
    // A non-activating panel is exempt and can become key while the application is inactive.
    if (!_active && !window.isNonactivating()) {
        // Becomes key when the application is activated.
        _keyWindowBeforeDeactivation = &window;
        return;
    }
    Window* old = _keyWindow;
    // Switched before either window is told, so the old window's handlers already see the new key
    // window.
    _keyWindow = &window;
    if (old)
        old->setKeyState(false);
    window.setKeyState(true);
    // A panel that cannot become main takes the keys but leaves the main window as it was.
    if (window.canBecomeMainWindow())
        makeMain(window);
}

void Application::makeMain(Window& window)
{
    if (_mainWindow == &window)
        return;
    Window* old = _mainWindow;
    _mainWindow = &window;
    if (old)
        old->setMainState(false);
    window.setMainState(true);
}

void Application::chooseNewKeyWindow(Window* leaving)
{
    // The main window is the first choice. Otherwise the first pass looks for a window that can
    // become main and the second takes any that can be key, so a document behind a panel still
    // wins. If none qualifies, there is no key window.
    Window* candidate = nullptr;
    if (_mainWindow && _mainWindow != leaving && _mainWindow->isVisible() &&
        _mainWindow->canBecomeKeyWindow())
        candidate = _mainWindow;
    // A document window before a panel, front to back.
    for (bool needsMain : {true, false}) {
        for (auto it = _order.rbegin(); !candidate && it != _order.rend(); ++it) {
            if (*it != leaving && (*it)->canBecomeKeyWindow() && (!needsMain || (*it)->canBecomeMainWindow()))
                candidate = *it;
        }
    }
    if (candidate)
        makeKey(*candidate);
}

void Application::windowDidHide(Window& window)
{
    if (_keyWindowBeforeDeactivation == &window)
        _keyWindowBeforeDeactivation = nullptr;
    if (_mouseDownWindow == &window) {
        // A loop tracking the press in it would wait for a release it cannot get; other windows (a
        // tooltip that goes as the press begins) leave the press alone.
        if (_waitingForEvent > 0)
            cancelEventWaits();
        _mouseDownWindow = nullptr;
    }
    if (_keyWindow == &window) {
        // Must be cleared before the search, or `makeKey` would tell this window a second time
        // that it lost key status.
        _keyWindow = nullptr;
        window.setKeyState(false);
        chooseNewKeyWindow(&window);
    }
    // Often no longer true here: if the new key window can become main, `makeKey` has already
    // moved main status and told this window.
    if (_mainWindow == &window) {
        _mainWindow = nullptr;
        window.setMainState(false);
        // This search does not skip `window`, so the window must have left `_order` before this
        // method is called.
        for (auto it = _order.rbegin(); it != _order.rend(); ++it) {
            if ((*it)->canBecomeMainWindow()) {
                makeMain(**it);
                break;
            }
        }
    }
}

void Application::windowDidClose(Window& window)
{
    // Keeps the window out of `windows()` even while something still holds it.
    if (window.isReleasedWhenClosed())
        _closed.push_back(&window);
    // Whether that was the last window is decided now; the question waits for the closing to settle.
    bool anyLeft =
        std::any_of(_order.begin(), _order.end(), [](Window* w) { return w->canBecomeMainWindow(); }) ||
        std::any_of(_windows.begin(), _windows.end(), [](Window* w) { return w->isMiniaturized(); });
    // Panels that cannot become main do not count as left, but a miniaturized window does,
    // although it is not in `_order`.
    if (anyLeft)
        return;
    foundation::DispatchQueue::main().async([] {
        auto& app = Application::shared();
        auto delegate = app._delegate.lock();
        if (delegate && delegate->applicationShouldTerminateAfterLastWindowClosed())
            app.terminate();
    });
}

// ---- Appearance, icon, menu, attention ----

void Application::setMenuKeyEquivalentHandler(std::function<bool(Menu&, const Event&)> handler)
{
    menuKeyEquivalentHandler() = std::move(handler);
}

void Application::setMainMenu(std::shared_ptr<Menu> menu)
{
    // Title bars may hold a button for the menu, so each is laid out again when the menu changes.
    _mainMenu = std::move(menu);
    for (const auto& window : windows())
        window->layoutTitlebar();
}

void Application::setShowsMainMenuInWindows(bool shows)
{
    if (shows == _showsMainMenuInWindows)
        return;
    _showsMainMenuInWindows = shows;
    for (const auto& window : windows())
        window->layoutTitlebar();
}

bool Application::performMainMenuKeyEquivalent(const Event& event)
{
    auto& handler = menuKeyEquivalentHandler();
    // False when there is no menu, no handler is installed or the handler declines, so the caller
    // can go on to beep.
    return _mainMenu && handler && handler(*_mainMenu, event);
}

int Application::requestUserAttention(RequestUserAttentionType /*type*/)
{
    if (_active)
        return 0;
    // Numbers start at 1, which keeps 0 free to mean an ignored request. Activation clears all
    // requests.
    int request = _nextAttentionRequest++;
    _attentionRequests.push_back(request);
    return request;
}

void Application::cancelUserAttentionRequest(int request)
{
    std::erase(_attentionRequests, request);
}

// ---- Events ----

const Event* Application::currentEvent() const
{
    return _currentEvents.empty() ? nullptr : _currentEvents.back();
}

void Application::sendEvent(const Event& incoming)
{
    // A monitor may replace the event or swallow it; an empty result ends the dispatch.
    auto filtered = detail::runLocalMonitors(incoming);
    if (!filtered)
        return;
    Event event = *filtered;
    // A stack, because a handler may run a tracking loop that dispatches further events.
    // `currentEvent` gives the innermost one, and its pointer is valid only until that dispatch
    // returns; `Pop` removes it on every way out, exceptions included.
    _currentEvents.push_back(&event);
    struct Pop {
        std::vector<const Event*>& events;
        ~Pop() { events.pop_back(); }
    } pop{_currentEvents};

    if (event.isKey()) {
        // A key event's own window comes before the key window. With neither, a key press is
        // offered to the main menu and beeps if declined, while a key release is dropped.
        auto window = event.window() ? event.window() : keyWindow();
        if (window)
            window->sendEvent(event);
        else if (event.type() == EventType::keyDown && !performMainMenuKeyEquivalent(event))
            beep();
        return;
    }
    if (auto window = event.window()) {
        window->sendEvent(event);
        // The window that took the press is kept until the last button is up: with two buttons
        // held, releasing one still leaves drags going to it.
        if (event.isMouseUp() && Event::pressedMouseButtons() == 0)
            _mouseDownWindow = nullptr;
        return;
    }
    if (event.type() == EventType::mouseEntered || event.type() == EventType::mouseExited)
        return; // only meaningful for a tracking area's window
    // A screen-wide event: to the window under the pointer, or the one that took the press.
    Point screenPoint = event.locationInWindow();
    std::shared_ptr<Window> target;
    // A drag or release follows the press even outside the window's frame. If that window is gone,
    // the one under the pointer gets the event.
    if ((event.isMouseDrag() || event.isMouseUp()) && _mouseDownWindow)
        target = _mouseDownWindow->weak_from_this().lock();
    if (!target)
        target = windowAtScreenPoint(screenPoint);
    if (target) {
        target->sendEvent(event.withWindow(target, target->convertPointFromScreen(screenPoint)));
    } else {
        // No window handles this event, so the button mask is kept up to date here, one bit for
        // each button number. Pressing button 1 while button 0 is held turns binary 01 into 11;
        // releasing button 0 then leaves 10.
        unsigned buttons = Event::pressedMouseButtons();
        if (event.isMouseDown())
            buttons |= 1u << event.buttonNumber();
        else if (event.isMouseUp())
            buttons &= ~(1u << event.buttonNumber());
        detail::setPressedMouseButtons(buttons);
        pointerMoved(screenPoint, nullptr, buttons != 0);
    }
    if (event.isMouseUp() && Event::pressedMouseButtons() == 0)
        _mouseDownWindow = nullptr;
}

void Application::pointerMoved(Point screenLocation, Window* over, bool buttonDown)
{
    detail::setMouseLocation(screenLocation);
    _pointerWindow = over;
    for (Window* window : std::vector<Window*>(_windows)) {
        // A window may go away while an earlier one's handlers run.
        if (std::find(_windows.begin(), _windows.end(), window) == _windows.end())
            continue;
        // Keeps the window alive while its own handlers run. Windows other than `over` are told
        // too, so they can notice that the pointer left.
        auto held = window->weak_from_this().lock();
        if (!held)
            continue;
        window->updatePointer(window->convertPointFromScreen(screenLocation), window == over, buttonDown);
    }
}

void Application::postEvent(const Event& event, bool atStart)
{
    if (atStart)
        _queue.push_front(event);
    else
        _queue.push_back(event);
    // Stopping the loop makes the waiting `nextEvent` scan the queue again. No dispatch is
    // scheduled here, as `nextEvent` does that for what it leaves behind.
    if (_waitingForEvent > 0)
        foundation::RunLoop::main().stop();
    else
        schedulePendingDispatch();
}

void Application::schedulePendingDispatch()
{
    // However many events are posted in one turn, one task empties the queue.
    if (_dispatchScheduled || _queue.empty())
        return;
    _dispatchScheduled = true;
    foundation::DispatchQueue::main().async([] { Application::shared().dispatchPending(); });
}

void Application::dispatchPending()
{
    // Cleared before the loop, so events left by an early end, or posted by a handler, can
    // schedule a new task.
    _dispatchScheduled = false;
    // A tracking loop waiting in `nextEvent` takes the queue; it reschedules what it leaves. A program
    // on its way out handles nothing more.
    while (!_queue.empty() && _waitingForEvent == 0 && !foundation::RunLoop::main().isStoppingAll()) {
        Event event = _queue.front();
        // Removed before it is handled, so a nested loop started by the handler cannot find the
        // same event again.
        _queue.pop_front();
        sendEvent(event);
    }
}

std::optional<Event> Application::nextEvent(EventTypeMask mask,
                                            std::optional<foundation::TimeInterval> timeout,
                                            foundation::RunLoopMode mode, bool dequeue)
{
    auto& loop = foundation::RunLoop::main();
    std::optional<foundation::MonotonicTime> limit;
    // A fixed end time, so waking for events of other types does not lengthen the wait. A timeout
    // of 0 scans the queue once and returns.
    if (timeout)
        limit = loop.now() + foundation::toDuration(*timeout);
    // Each wait compares the counter with its own copy, so one cancel ends all nested waits and no
    // flag needs resetting. If two waits both started at 4, a cancel makes it 5 and both end.
    const std::uint64_t generation = _eventWaitGeneration;
    for (;;) {
        auto found = std::find_if(_queue.begin(), _queue.end(),
                                  [&](const Event& event) { return (mask & eventMask(event.type())) != 0; });
        if (found != _queue.end()) {
            // Copied before the erase destroys the original. With `dequeue` false the event stays
            // queued, and ordinary dispatch handles it later unless someone takes it first.
            Event event = *found;
            if (dequeue)
                _queue.erase(found);
            schedulePendingDispatch();
            return event;
        }
        // Tested after the queue, so a matching event that is already there is returned even when
        // the time is up or the wait was cancelled.
        if ((limit && loop.now() >= *limit) || generation != _eventWaitGeneration || loop.isStoppingAll())
            break;
        // A count instead of a flag, since waits nest: when an inner one ends, the outer one must
        // still read as waiting.
        ++_waitingForEvent;
        bool couldWake = loop.runMode(mode, limit);
        --_waitingForEvent;
        // The loop reported that nothing could wake it. The queue is checked once more, because a
        // matching event may have been posted during that run; the next pass then returns it.
        if (!couldWake && std::none_of(_queue.begin(), _queue.end(), [&](const Event& event) {
                return (mask & eventMask(event.type())) != 0;
            }))
            break;
    }
    schedulePendingDispatch();
    return std::nullopt;
}

void Application::discardEvents(EventTypeMask mask)
{
    std::erase_if(_queue, [&](const Event& event) { return (mask & eventMask(event.type())) != 0; });
}

void Application::cancelEventWaits()
{
    // Raised before the loop is stopped, so the woken wait sees the change and gives up instead of
    // waiting again.
    ++_eventWaitGeneration;
    if (_waitingForEvent > 0)
        foundation::RunLoop::main().stop();
}

// ---- Actions ----

bool Application::respondsToAction(std::string_view /*action*/)
{
    // The application performs no action itself, so an action nobody in the window chains takes
    // goes to the delegate.
    return false;
}

bool Application::performAction(std::string_view /*action*/, const std::any& /*sender*/)
{
    return false;
}

Responder* Application::targetForAction(std::string_view action, Responder* target)
{
    // A given target is final: if it does not respond, nobody else is searched.
    if (target)
        return target->respondsToAction(action) ? target : nullptr;
    auto search = [&](Window* window) -> Responder* {
        if (!window)
            return nullptr;
        for (Responder* r = window->firstResponder(); r; r = r->nextResponder()) {
            if (r->respondsToAction(action))
                return r;
        }
        return nullptr;
    };
    if (Responder* found = search(_keyWindow))
        return found;
    if (_mainWindow != _keyWindow) {
        if (Responder* found = search(_mainWindow))
            return found;
    }
    auto delegate = _delegate.lock();
    if (delegate && (delegate->respondsToAction(action) || foundation::ActionRegistry::shared().respondsTo(
                                                               foundation::AnyObject::of(delegate), action)))
        return delegate.get();
    // Any responder returned above is borrowed. The delegate in particular is held weakly here, so
    // the caller should use the result at once.
    return nullptr;
}

bool Application::sendAction(std::string_view action, Responder* target, const std::any& sender)
{
    if (target)
        return target->tryToPerform(action, sender);
    // Holds the window while its responders run, as the action may close it. The main window is
    // looked up only after that, since the action may have changed it.
    auto keyHeld = keyWindow();
    if (_keyWindow && _keyWindow->firstResponder()->tryToPerform(action, sender))
        return true;
    auto mainHeld = mainWindow();
    if (_mainWindow && _mainWindow != _keyWindow &&
        _mainWindow->firstResponder()->tryToPerform(action, sender))
        return true;
    auto delegate = _delegate.lock();
    if (!delegate)
        return false;
    // A delegate that claims the action gives the final answer, even if it is false. The registry
    // and the delegate's own chain are tried only when it does not.
    if (delegate->respondsToAction(action))
        return delegate->performAction(action, sender);
    if (foundation::ActionRegistry::shared().perform(foundation::AnyObject::of(delegate), action, sender))
        return true;
    return delegate->tryToPerform(action, sender);
}

// ---- The first frame ----

void Application::performAfterFirstFrame(std::function<void()> work)
{
    if (_firstFramePresented || !_showsFrames) {
        foundation::DispatchQueue::main().async(std::move(work));
        return;
    }
    _afterFirstFrame.push_back(std::move(work));
    // The first request starts the single timer and later ones share it: work added 1.5 seconds
    // after the first waits at most another 0.5.
    if (std::exchange(_firstFrameWaitScheduled, true))
        return;
    foundation::DispatchQueue::main().asyncAfter(kFirstFrameWait, [this] {
        if (_firstFramePresented || _afterFirstFrame.empty())
            return;
        LOG_INFO("No window showed within {} s of the start; the start-up goes on without waiting for it",
                 kFirstFrameWait);
        // Running out of time counts as a shown frame, so later requests run on the next turn
        // instead of waiting again.
        firstFramePresented();
    });
}

void Application::firstFramePresented()
{
    // The list is emptied as it is queued, so the call from the display layer and the one from the
    // timer cannot run the same work twice. Work keeps the order of its requests.
    _firstFramePresented = true;
    // On the next turn: the frame is on its way to the screen before the deferred work runs.
    for (auto& work : std::exchange(_afterFirstFrame, {}))
        foundation::DispatchQueue::main().async(std::move(work));
}

void Application::resetForTesting()
{
    _afterFirstFrame.clear();
    _showsFrames = false;
    _firstFramePresented = false;
    _firstFrameWaitScheduled = false;
    // Assigned directly, with no window, delegate or observer told. `_windows` stays, and the
    // counters for attention requests and event waits run on, so old numbers are not given out
    // again.
    _order.clear();
    _closed.clear();
    _keyWindow = _mainWindow = _keyWindowBeforeDeactivation = _mouseDownWindow = _pointerWindow = nullptr;
    _queue.clear();
    _pendingURLs.clear();
    _attentionRequests.clear();
    _delegate.reset();
    _appearance.reset();
    _iconImage.reset();
    _mainMenu.reset();
    _showsMainMenuInWindows = false;
    _activationPolicy = ActivationPolicy::regular;
    _lastOcclusion = 0;
    _dispatchScheduled = false;
    _active = true;
    _hidden = false;
    _launched = false;
    _terminationPending = false;
    _terminating = false;
    // `_order` was emptied above, so the windows that remain must not go on counting as visible.
    for (Window* window : _windows)
        window->setVisibleForOrdering(false);
    detail::setPressedMouseButtons(0);
    detail::setCurrentModifierFlags(0);
}

// ---- The running application ----

RunningApplication& RunningApplication::current()
{
    static RunningApplication* running = new RunningApplication();
    return *running;
}

int RunningApplication::processIdentifier() const
{
    return foundation::ProcessInfo::processInfo().processIdentifier();
}

std::string RunningApplication::bundleIdentifier() const
{
    return foundation::Bundle::main()->bundleIdentifier().value_or("");
}

std::string RunningApplication::localizedName() const
{
    auto name = foundation::Bundle::main()->objectForInfoDictionaryKey(foundation::kBundleNameKey);
    // Falls back to the process name when the bundle's information has no name entry.
    return name ? *name : foundation::ProcessInfo::processInfo().processName();
}

bool RunningApplication::ownsMenuBar() const
{
    auto& app = Application::shared();
    return app.activationPolicy() == ActivationPolicy::regular && app.isActive();
}

bool RunningApplication::isActive() const
{
    return Application::shared().isActive();
}

bool RunningApplication::terminate()
{
    Application::shared().terminate();
    // True means that the request was passed on; the delegate may still cancel or postpone the
    // ending.
    return true;
}

} // namespace kit
