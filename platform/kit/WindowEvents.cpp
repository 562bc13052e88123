/*
 * Takes an event handed to sendEvent, picks its path by type and calls the matching handler on a
 * responder. Keys go to the first responder, presses and scrolls to the view under the pointer,
 * drags and releases to the view that took the press, and area events to the area's owner. Mouse
 * dispatch first brings the tracking areas up to date, because moves are delivered by the inside
 * flag that updatePointer keeps on each area. First responder changes mark those areas stale
 * again, since some are active just for the first responder. Handlers may change focus, the view
 * tree or the window's lifetime, so targets are held by shared pointers while they are called.
 */
#include "platform/kit/Window.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Weak.h"
#include "platform/kit/View.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/events/ViewEventState.h"
#include "platform/kit/views/ImageView.h"

#include <algorithm>
#include <functional>
#include <set>
#include <typeinfo>

// Windows: event routing, the first responder and the key-view loop, tracking areas and cursors.
namespace kit {

namespace {

// Every view of a tree, depth first, back to front: the order views are drawn in.
void collectViews(View* root, std::vector<std::shared_ptr<View>>& views)
{
    // A window without a content view or title bar passes null here and gets an empty list.
    if (!root)
        return;
    // The list owns its views, so a callback that removes one from the tree does not leave the
    // caller with a dangling pointer. shared_from_this needs every view in the tree to be owned by
    // a shared pointer.
    views.push_back(root->shared_from_this());
    for (const auto& subview : root->subviews())
        collectViews(subview.get(), views);
}

// One factory serves all windows. A function-local static is built on first use, so setting it
// during static initialization works too.
std::function<std::shared_ptr<View>()>& fieldEditorFactoryFunction()
{
    static std::function<std::shared_ptr<View>()> factory;
    return factory;
}

// Shift is left out on purpose of the test: Shift+Tab still counts as a plain key in keyDown and
// reaches the backward key-view step.
constexpr std::uint64_t kCommandKeys = modifierCommand | modifierControl | modifierOption;

} // namespace

// With nested sendEvent calls this is the innermost event. The pointer refers to a local of
// sendEvent, so it is valid just until that call returns.
const Event* Window::currentEvent() const
{
    return _currentEvents.empty() ? nullptr : _currentEvents.back();
}

void Window::sendEvent(const Event& incoming)
{
    // A handler may drop the last outside reference to the window, for instance by closing it.
    // This one keeps the members usable until the pop at the end.
    auto keepAlive = weak_from_this().lock();
    Event event = incoming;
    // Handlers must see this window in the event, so one made for another window, or for none, is
    // copied with the window replaced and the location unchanged.
    if (incoming.window() != keepAlive)
        event = incoming.withWindow(keepAlive, incoming.locationInWindow());
    _currentEvents.push_back(&event);
    switch (event.type()) {
    case EventType::keyDown:
    case EventType::keyUp:
    case EventType::flagsChanged:
        dispatchKey(event);
        break;
    case EventType::mouseEntered:
    case EventType::mouseExited:
    case EventType::cursorUpdate:
        // An entered or exited event made elsewhere goes to its area's owner.
        if (event.trackingArea()) {
            // An area whose owner is gone swallows the event; nothing else in the window is tried.
            if (auto owner = event.trackingArea()->owner()) {
                if (event.type() == EventType::mouseEntered)
                    owner->mouseEntered(event);
                else if (event.type() == EventType::mouseExited)
                    owner->mouseExited(event);
                else
                    owner->cursorUpdate(event);
            }
        }
        break;
    // Types that deliverMouse does not list also come this way; they refresh the button and
    // modifier state and then end without a handler.
    default:
        dispatchMouse(event);
        break;
    }
    _currentEvents.pop_back();
}

View* Window::hitView(Point location) const
{
    // The title bar's accessories lie above the content (which reaches under a transparent title bar).
    if (_titlebarView) {
        View* hit = _titlebarView->hitTest(location);
        // The bar returning itself counts as a miss, so a press on its empty part can still find
        // the content view beneath it.
        if (hit && hit != _titlebarView.get())
            return hit;
    }
    return _contentView ? _contentView->hitTest(location) : nullptr;
}

// The bar itself, or a view in it that only shows something (a plain container, an image).
bool Window::isTitlebarDragArea(Point location, View* hit) const
{
    if (!_titlebarView || !_titlebarView->frame().contains(location))
        return false;
    if (!hit || hit == _contentView.get() || hit == _titlebarView.get())
        return true;
    // The walk starts at the parent and climbs to the root, so a control nested several levels
    // deep in the bar counts as inside it, while content that merely reaches under the bar does
    // not.
    bool inBar = false;
    for (View* up = hit->superview(); up && !inBar; up = up->superview())
        inBar = up == _titlebarView.get();
    // typeid compares the exact class. A dynamic_cast to View would accept every control as well,
    // and pressing a button in the bar would then drag the window.
    return inBar && (typeid(*hit) == typeid(View) || typeid(*hit) == typeid(ImageView));
}

void Window::deliverMouse(Responder& target, const Event& event)
{
    switch (event.type()) {
    case EventType::leftMouseDown:
        target.mouseDown(event);
        break;
    case EventType::leftMouseUp:
        target.mouseUp(event);
        break;
    case EventType::leftMouseDragged:
        target.mouseDragged(event);
        break;
    case EventType::rightMouseDown:
        target.rightMouseDown(event);
        break;
    case EventType::rightMouseUp:
        target.rightMouseUp(event);
        break;
    case EventType::rightMouseDragged:
        target.rightMouseDragged(event);
        break;
    case EventType::otherMouseDown:
        target.otherMouseDown(event);
        break;
    case EventType::otherMouseUp:
        target.otherMouseUp(event);
        break;
    case EventType::otherMouseDragged:
        target.otherMouseDragged(event);
        break;
    case EventType::scrollWheel:
        target.scrollWheel(event);
        break;
    case EventType::mouseMoved:
        target.mouseMoved(event);
        break;
    default:
        break;
    }
}

void Window::dispatchMouse(const Event& event)
{
    // Returning this early also leaves the shared button and modifier state and the tracking areas
    // untouched.
    if (_ignoresMouseEvents)
        return;
    auto& app = Application::shared();
    Point location = event.locationInWindow();
    // The stored state predates this event, so its own button is added or removed here. With left
    // held (1), pressing button 1 gives 1 | 2 = 3; releasing left then gives 2. The result is
    // stored before any handler runs, so handlers that ask for the pressed buttons see the new
    // state.
    unsigned buttons = Event::pressedMouseButtons();
    if (event.isMouseDown())
        buttons |= 1u << event.buttonNumber();
    else if (event.isMouseUp())
        buttons &= ~(1u << event.buttonNumber());
    detail::setPressedMouseButtons(buttons);
    detail::setCurrentModifierFlags(event.modifierFlags());

    // Areas must match the current geometry before the pointer is reported against them.
    updateTrackingAreasIfNeeded();
    app.pointerMoved(convertPointToScreen(location), this, buttons != 0);

    if (event.type() == EventType::mouseMoved) {
        // Only the owners of mouse-moved areas (and a first responder that asked) hear of moves.
        std::vector<std::pair<std::shared_ptr<Responder>, std::shared_ptr<TrackingArea>>> owners;
        std::vector<std::shared_ptr<View>> views;
        collectViews(_contentView.get(), views);
        collectViews(_titlebarView.get(), views);
        for (const auto& view : views) {
            for (const auto& area : view->trackingAreas()) {
                // The inside flag was set by updatePointer, so activity, visibility and the area's
                // rectangle are not tested again here.
                if ((area->options() & trackingMouseMoved) && area->_inside) {
                    if (auto owner = area->owner())
                        owners.emplace_back(owner, area);
                }
            }
        }
        // Owners are called after the walk is complete, since a handler may add or remove areas
        // and invalidate the loops above. An owner with two matching areas is called twice.
        for (const auto& [owner, area] : owners)
            owner->mouseMoved(event);
        if (_acceptsMouseMovedEvents) {
            // firstResponder falls back to the window itself; that case is skipped, so the window
            // gets no move of its own.
            Responder* first = firstResponder();
            if (first != this)
                first->mouseMoved(event);
        }
        updateCursor(location);
        return;
    }

    if (event.isMouseDown()) {
        View* hit = hitView(location);
        // Activation, ordering front and focus changes below can all run code that removes the hit
        // view; this reference keeps it valid until the press is delivered.
        std::shared_ptr<View> hitHeld = hit ? hit->shared_from_this() : nullptr;
        // Read before activate(), which can change the answer; the later first-click test needs
        // the state from before the press.
        bool firstClick = !app.isActive();
        if (firstClick && !isNonactivating())
            app.activate();
        // A window with a sheet does not become key from a click. A window that becomes key only
        // if needed does so when the view under the pointer asks for it; a press on no view leaves
        // it as it was.
        bool becomesKey = !isKeyWindow() && canBecomeKeyWindow() && !_sheet &&
                          (!becomesKeyOnlyIfNeeded() || (hit && hit->needsPanelToBecomeKey()));
        if (becomesKey) {
            orderFront();
            app.makeKey(*this);
        }
        // A press on the bar where no control takes it moves the window, or zooms it on a double click,
        // also when it brought the application forward.
        if (event.type() == EventType::leftMouseDown && isTitlebarDragArea(location, hit)) {
            // A double click on a window that cannot be resized does nothing, and it does not
            // start a drag either.
            if (event.clickCount() == 2) {
                if (_styleMask & WindowStyleMask::resizable)
                    zoom();
            } else {
                performWindowDrag(event);
            }
            // The window system has the button until its release, which may never reach the window.
            detail::setPressedMouseButtons(buttons & ~1u);
            return;
        }
        // The click that brought an inactive application forward reaches only views that take it. A
        // panel that never activates the application brought nothing forward: its clicks always act.
        if (firstClick && !isNonactivating() && !(hit && hit->acceptsFirstMouse(&event)))
            return;
        if (_sheet)
            return; // a window with a sheet takes no clicks
        // Focus moves before the view sees the press, so its mouseDown already runs with it as
        // first responder. If the old responder refuses to resign, the press is delivered all the
        // same.
        if (event.type() == EventType::leftMouseDown && hit && hit != firstResponder() &&
            hit->acceptsFirstResponder())
            makeFirstResponder(hit);
        // Set before delivery, so that drags and a release arriving while mouseDown still runs
        // find their target. A press on no view clears it, which sends them to the window.
        _mouseDownView = hitHeld;
        app.setMouseDownWindow(this);
        if (hitHeld)
            deliverMouse(*hitHeld, event);
        else
            deliverMouse(*this, event);
        return;
    }

    if (event.isMouseDrag() || event.isMouseUp()) {
        // The view that took the press gets the drags and the release, wherever the pointer is.
        auto target = _mouseDownView.lock();
        if (event.isMouseUp() && buttons == 0)
            _mouseDownView.reset();
        if (target)
            deliverMouse(*target, event);
        else
            deliverMouse(*this, event);
        if (event.isMouseUp())
            updateCursor(location);
        return;
    }

    if (event.type() == EventType::scrollWheel) {
        View* hit = hitView(location);
        // Scrolling follows the pointer even during a press. The temporary shared pointer lives
        // until the call ends, so the view survives its own handler.
        if (hit)
            deliverMouse(*hit->shared_from_this(), event);
        else
            deliverMouse(*this, event);
    }
}

void Window::dispatchKey(const Event& event)
{
    // Not null: without a usable responder this is the window. The held pointer keeps the target
    // alive if its handler gives up focus and is released.
    Responder* target = firstResponder();
    auto held = target->responderPtr();
    if (event.type() == EventType::keyUp) {
        target->keyUp(event);
        return;
    }
    if (event.type() == EventType::flagsChanged) {
        detail::setCurrentModifierFlags(event.modifierFlags());
        target->flagsChanged(event);
        return;
    }
    // F10 opens the main menu of a window that shows one, before any view sees the key, as the desktop's
    // applications do.
    if (event.keyCode() == KeyCode::f10 && (event.modifierFlags() & kCommandKeys) == 0 &&
        !(event.modifierFlags() & modifierShift) && !event.isARepeat() && mainMenuButton()) {
        showMainMenu();
        return;
    }
    // The scope has to exist before keyDown runs, because it is asked afterwards whether the key
    // was declined.
    Responder::DispatchScope scope;
    target->keyDown(event);
    if (!scope.declined())
        return;
    // Nobody on the chain took it: the main menu's key equivalents, else the alert sound.
    if (!Application::shared().performMainMenuKeyEquivalent(event))
        beep();
}

bool Window::performKeyEquivalent(const Event& event)
{
    // The title bar is asked first and the search stops at the first taker, so a shortcut present
    // in both places acts once, in the bar.
    if (_titlebarView && _titlebarView->performKeyEquivalent(event))
        return true;
    return _contentView && _contentView->performKeyEquivalent(event);
}

void Window::keyDown(const Event& event)
{
    // Key equivalents come before the keys handled below, so a view that claims Tab, Escape or
    // Return as its equivalent wins over the key-view loop and the standard actions.
    if (performKeyEquivalent(event))
        return;
    bool plain = (event.modifierFlags() & kCommandKeys) == 0;
    Responder* first = firstResponder();
    if (plain && event.keyCode() == KeyCode::tab) {
        if (event.modifierFlags() & modifierShift)
            selectPreviousKeyView();
        else
            selectNextKeyView();
        return;
    }
    // An action that no responder performs returns false, and the key falls through to the base
    // class as unhandled.
    if (plain && event.keyCode() == KeyCode::escape && first->tryToPerform(actions::cancelOperation, event))
        return;
    if (plain && (event.keyCode() == KeyCode::returnKey || event.keyCode() == KeyCode::keypadEnter) &&
        first->tryToPerform(actions::insertNewline, event))
        return;
    Responder::keyDown(event);
}

// ---- First responder ----

Responder* Window::firstResponder() const
{
    // The method is const but its fallback result is the window as a mutable responder. Callers
    // can rely on a non-null answer.
    auto* self = const_cast<Window*>(this);
    auto responder = _firstResponder.lock();
    if (!responder)
        return self;
    // A view that left the window is first responder no more.
    if (auto* view = dynamic_cast<View*>(responder.get()); view && view->window() != this)
        return self;
    return responder.get();
}

bool Window::makeFirstResponder(Responder* responder)
{
    // Null means giving up focus to the window itself.
    if (!responder)
        responder = this;
    Responder* current = firstResponder();
    if (responder == current)
        return true;
    auto currentHeld = current->responderPtr();
    // A refusal to resign leaves the old responder and all state unchanged. The window as current
    // responder is not asked.
    if (current != this && !current->resignFirstResponder())
        return false;
    // From here the window is first responder, and it stays so if a later step fails. The counter
    // lets an outer call notice that focus changed while it waited for a callback.
    ++_firstResponderGeneration;
    _firstResponder.reset();
    if (current == _fieldEditor.get())
        _fieldEditorClient = nullptr;
    // Areas active when their owner is first responder may now have to report an entry or exit.
    setTrackingNeedsUpdate();
    if (responder == this)
        return true;
    auto held = responder->responderPtr();
    // The window keeps a weak reference, which cannot be formed without a shared owner.
    if (!held) {
        LOG_ERROR("{}: a responder no shared pointer owns cannot become first responder", description());
        return false;
    }
    if (!responder->acceptsFirstResponder())
        return false;
    // becomeFirstResponder may itself hand focus on. Say the counter is 5 here and the nested call
    // raises it to 6: if the outer responder then returns false, 5 differs from 6 and the nested
    // choice is kept rather than reset.
    unsigned generation = _firstResponderGeneration;
    // Stored before the call, so the responder already finds itself as first responder inside
    // becomeFirstResponder.
    _firstResponder = held;
    if (!responder->becomeFirstResponder()) {
        if (generation == _firstResponderGeneration)
            _firstResponder.reset();
        return false;
    }
    return true;
}

View* Window::initialFirstResponder() const
{
    return _initialFirstResponder.lock().get();
}

void Window::setInitialFirstResponder(View* view)
{
    _initialFirstResponder = view ? view->weak_from_this() : std::weak_ptr<View>();
}

void Window::becomeKeyInitialFirstResponder()
{
    // Focus that a view already holds is not taken away.
    if (firstResponder() != this)
        return;
    View* candidate = initialFirstResponder();
    // An initial view that cannot take keys now is passed over for the first view in reading
    // order; with no candidate the window remains first responder.
    if (!candidate || !candidate->canBecomeKeyView()) {
        auto order = keyViewOrder();
        candidate = order.empty() ? nullptr : order.front();
    }
    if (candidate)
        makeFirstResponder(candidate);
}

// Derives the automatic tab order from positions: top edge first, then left edge, in window
// coordinates with y growing upward. Tops 300, 300 and 200 with left edges 100, 20 and 0 give
// second, first, third. Title bar views are not included. The raw pointers returned own nothing,
// so use them before the tree can change.
std::vector<View*> Window::keyViewOrder() const
{
    std::vector<std::shared_ptr<View>> views;
    collectViews(_contentView.get(), views);
    std::vector<std::pair<Rect, View*>> candidates;
    for (const auto& view : views) {
        if (view->canBecomeKeyView())
            candidates.emplace_back(view->convertRectTo(view->bounds(), nullptr), view.get());
    }
    // Stable, so views at the same place keep their drawing order. Tops are compared exactly; a
    // small offset already makes a separate row.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a.first.maxY() != b.first.maxY())
            return a.first.maxY() > b.first.maxY();
        return a.first.minX() < b.first.minX();
    });
    std::vector<View*> order;
    for (const auto& entry : candidates)
        order.push_back(entry.second);
    return order;
}

// Finds the next or previous view that can take keys, or null if there is none. Links are followed
// past views that cannot; when they lead nowhere, the geometric order decides.
View* Window::validKeyView(View* from, bool forward) const
{
    // The links set by hand come first.
    if (from) {
        // Hand-set links may form a ring. Remembering each visited view, the start included, ends
        // the walk once it comes round.
        std::set<View*> seen{from};
        View* next = forward ? from->nextKeyView() : from->previousKeyView();
        while (next && !seen.count(next)) {
            if (next->canBecomeKeyView() && next->window() == this)
                return next;
            seen.insert(next);
            next = forward ? next->nextKeyView() : next->previousKeyView();
        }
    }
    auto order = keyViewOrder();
    if (order.empty())
        return nullptr;
    auto found = std::find(order.begin(), order.end(), from);
    // Null, or a view that is not itself a candidate, enters the loop at its first view going
    // forward and its last going backward.
    if (found == order.end())
        return forward ? order.front() : order.back();
    auto index = static_cast<std::size_t>(found - order.begin());
    std::size_t count = order.size();
    // Wraps at both ends. Adding count before subtracting avoids unsigned underflow: with 3 views,
    // index 0 going back gives (0 + 3 - 1) % 3 = 2. A single view yields itself, and
    // makeFirstResponder then changes nothing.
    return order[forward ? (index + 1) % count : (index + count - 1) % count];
}

void Window::selectKeyViewFollowingView(View* view)
{
    if (View* next = validKeyView(view, true))
        makeFirstResponder(next);
}

void Window::selectKeyViewPrecedingView(View* view)
{
    if (View* previous = validKeyView(view, false))
        makeFirstResponder(previous);
}

void Window::selectNextKeyView(const std::any& /*sender*/)
{
    Responder* first = firstResponder();
    // During text editing the shared editor has the focus, but the place in the loop is that of
    // the view it edits for, so the step starts there.
    if (first == _fieldEditor.get() && _fieldEditorClient)
        first = _fieldEditorClient;
    // A first responder that is not a view becomes null here, which validKeyView treats as having
    // no starting point.
    selectKeyViewFollowingView(dynamic_cast<View*>(first));
}

void Window::selectPreviousKeyView(const std::any& /*sender*/)
{
    Responder* first = firstResponder();
    if (first == _fieldEditor.get() && _fieldEditorClient)
        first = _fieldEditorClient;
    selectKeyViewPrecedingView(dynamic_cast<View*>(first));
}

// The editor is made on first demand and then reused for the window. The result is null if it does
// not exist and creation was not asked for or no factory is set.
std::shared_ptr<View> Window::fieldEditor(bool create, Responder* /*forObject*/)
{
    if (!_fieldEditor && create && fieldEditorFactoryFunction())
        _fieldEditor = fieldEditorFactoryFunction()();
    return _fieldEditor;
}

void Window::setFieldEditorFactory(std::function<std::shared_ptr<View>()> factory)
{
    // Editors that windows have already made stay in use; the new factory serves later creations.
    fieldEditorFactoryFunction() = std::move(factory);
}

bool Window::hasFieldEditorFactory()
{
    return static_cast<bool>(fieldEditorFactoryFunction());
}

void Window::endEditingFor(Responder* object)
{
    if (!_fieldEditor || firstResponder() != _fieldEditor.get())
        return;
    // Null ends editing for whichever client has the editor; another object ends it just when it
    // is the client.
    if (object && object != _fieldEditorClient)
        return;
    auto held = _fieldEditor;
    // Ends the editing whatever the editor answers.
    held->resignFirstResponder();
    // Counts as a focus change, so a makeFirstResponder still waiting on a callback does not
    // mistake the state for its own.
    ++_firstResponderGeneration;
    _firstResponder.reset();
    _fieldEditorClient = nullptr;
}

// ---- Tracking areas and cursors ----

void Window::setTrackingNeedsUpdate()
{
    // Many changes in one turn of the main queue share a single update. The scheduled flag
    // prevents a second block, and dispatchMouse may do the work earlier, in which case the block
    // finds nothing left to do.
    _trackingNeedsUpdate = true;
    if (_trackingUpdateScheduled)
        return;
    auto weak = weak_from_this();
    // Without a shared owner, as during construction, nothing can be scheduled. The need stays
    // recorded for the next mouse event or call.
    if (weak.expired())
        return;
    _trackingUpdateScheduled = true;
    foundation::DispatchQueue::main().async(foundation::weakCapture(weak, [](Window& window) {
        // Cleared before the update, so that a change made by the callbacks can schedule another
        // pass.
        window._trackingUpdateScheduled = false;
        window.updateTrackingAreasIfNeeded();
    }));
}

void Window::updateTrackingAreasIfNeeded()
{
    if (!_trackingNeedsUpdate)
        return;
    // Cleared before the walk for the same reason: a callback that marks the areas stale must not
    // have its mark erased at the end.
    _trackingNeedsUpdate = false;
    std::vector<std::shared_ptr<View>> views;
    collectViews(_contentView.get(), views);
    collectViews(_titlebarView.get(), views);
    for (const auto& view : views) {
        // A callback on an earlier view may have taken this one out of the window after the list
        // was made.
        if (view->window() != this)
            continue;
        view->exposureMayHaveChanged();
        Rect visible = view->convertRectTo(view->visibleRect(), nullptr);
        Rect frame = view->convertRectTo(view->bounds(), nullptr);
        auto& state = view->eventState();
        // Both rectangles are needed: clipping by an ancestor can change the visible part while
        // the frame stays put. Views where neither changed keep their areas and cursor rectangles.
        if (state.tracked && state.trackedVisibleRect == visible && state.trackedFrameInWindow == frame)
            continue;
        state.tracked = true;
        state.trackedVisibleRect = visible;
        state.trackedFrameInWindow = frame;
        view->updateTrackingAreas();
        view->discardCursorRects();
        view->resetCursorRects();
    }
    // Geometry that moved under a still pointer (a scroll, a view shown, hidden or swapped in) reports
    // the entries and exits and shows the cursor it caused, as a move of the pointer would; a pointer
    // that moved since is reported where it is next.
    if (_pointerInside) {
        updatePointer(_lastPointer, true, Event::pressedMouseButtons() != 0);
        updateCursor(_lastPointer);
    }
}

// Compares each area's new inside state with the stored one and reports the differences. All flags
// are settled before the first owner is called, and exits go out before entries, so moving from
// one area to another is heard as leave, then enter.
void Window::updatePointer(Point location, bool inside, bool buttonDown, bool force)
{
    _lastPointer = location;
    _pointerInside = inside;
    auto& app = Application::shared();
    bool key = isKeyWindow();
    Responder* first = firstResponder();
    struct Report {
        std::shared_ptr<Responder> owner;
        std::shared_ptr<TrackingArea> area;
        bool entered;
    };
    std::vector<Report> exits, entries;
    std::vector<std::shared_ptr<View>> views;
    collectViews(_contentView.get(), views);
    collectViews(_titlebarView.get(), views);
    for (const auto& view : views) {
        for (const auto& area : view->trackingAreas()) {
            unsigned options = area->options();
            // Skipping leaves the inside flag at its old value, so a crossing made during the drag
            // still shows as a difference in the next call without a button.
            if (buttonDown && !force && !(options & trackingEnabledDuringMouseDrag))
                continue; // reported after the release
            auto owner = area->owner();
            bool active;
            // The options are tested from broadest to narrowest, so the broadest one set decides.
            if (options & trackingActiveAlways)
                active = true;
            else if (options & trackingActiveInActiveApp)
                active = app.isActive();
            else if (options & trackingActiveInKeyWindow)
                active = key;
            else if (options & trackingActiveWhenFirstResponder)
                active = key && owner && owner.get() == first;
            else
                active = false;
            Rect rect = (options & trackingInVisibleRect) ? view->visibleRect() : area->rect();
            Rect inWindow = view->convertRectTo(rect, nullptr);
            // An inactive area counts as outside even with the pointer over it. A window that
            // stops being key therefore produces exits without any movement.
            bool now = active && inside && _visible && !view->isHiddenOrHasHiddenAncestor() &&
                       !rect.isEmpty() && inWindow.contains(location);
            if (now == area->_inside)
                continue;
            // Stored even if nobody wants entry reports, since mouse-moved delivery reads the
            // flag.
            area->_inside = now;
            if (owner && (options & (trackingMouseEnteredAndExited | trackingCursorUpdate)))
                (now ? entries : exits).push_back({owner, area, now});
        }
    }
    auto self = weak_from_this().lock();
    for (const auto& report : exits) {
        if (report.area->options() & trackingMouseEnteredAndExited)
            report.owner->mouseExited(
                Event::enterExitEvent(EventType::mouseExited, location, report.area, self));
    }
    for (const auto& report : entries) {
        if (report.area->options() & trackingMouseEnteredAndExited)
            report.owner->mouseEntered(
                Event::enterExitEvent(EventType::mouseEntered, location, report.area, self));
        if (report.area->options() & trackingCursorUpdate)
            report.owner->cursorUpdate(
                Event::enterExitEvent(EventType::cursorUpdate, location, report.area, self));
    }
}

// Searches the content tree front to back, children before their parent, and takes the first
// cursor rectangle under the pointer. A view in front without one does not block those behind it.
void Window::updateCursor(Point location)
{
    std::shared_ptr<Cursor> found;
    std::function<bool(View&)> visit = [&](View& view) {
        // Hiding a view removes its whole subtree from the search.
        if (view.isHidden())
            return false;
        const auto& subviews = view.subviews();
        for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
            if (visit(**it))
                return true;
        }
        if (!view._events || view._events->cursorRects.empty())
            return false;
        Rect visible = view.visibleRect();
        for (const auto& entry : view._events->cursorRects) {
            // Clipping to the visible part matters in scrolled views: a rectangle spanning x 0 to
            // 100 with 0 to 40 visible does not match a pointer at 60.
            Rect inWindow = view.convertRectTo(entry.rect.intersection(visible), nullptr);
            if (!inWindow.isEmpty() && inWindow.contains(location)) {
                found = entry.cursor;
                return true;
            }
        }
        return false;
    };
    if (_contentView)
        visit(*_contentView);
    // Remembers the cursor this window set, so that it can later tell its own from one set
    // elsewhere. The latter is left alone and just the memory is dropped.
    auto shown = _cursorShown.lock();
    if (found) {
        if (found != Cursor::current())
            found->set();
        _cursorShown = found;
    } else if (shown) {
        // Outside every rectangle the arrow shows again, unless someone else set a cursor meanwhile.
        if (Cursor::current() == shown)
            Cursor::arrow()->set();
        _cursorShown.reset();
    }
}

void Window::invalidateCursorRectsForView(View* view)
{
    if (!view || view->window() != this)
        return;
    // The old rectangles go first, so the view builds its set from nothing; the cursor is then
    // chosen again without waiting for the pointer to move.
    view->discardCursorRects();
    view->resetCursorRects();
    updateCursor(_lastPointer);
}

// Rebuilds the whole content tree unconditionally, unlike updateTrackingAreasIfNeeded, which skips
// views whose geometry is unchanged.
void Window::resetCursorRects()
{
    std::vector<std::shared_ptr<View>> views;
    collectViews(_contentView.get(), views);
    for (const auto& view : views) {
        view->discardCursorRects();
        view->resetCursorRects();
    }
    updateCursor(_lastPointer);
}

} // namespace kit
