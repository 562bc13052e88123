/*
 * Holds a view's event data (key-view link, tracking areas, cursor rectangles) in a side object
 * that is created on the first write; readers and removers test the pointer and take its absence
 * as empty. The mouse handlers call the Responder implementation first and then one hook shared by
 * all views. Objects that other code attaches to a view live in a separate list on the view
 * itself. A new tracking area, like a geometry change, asks the window to refresh its tracking.
 */
#include "platform/kit/View.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/events/ViewEventState.h"

#include <algorithm>

// The event side of views: key equivalents, the key-view loop, tracking areas and cursor rectangles.
namespace kit {

detail::ViewEventState& View::eventState()
{
    if (!_events)
        _events = std::make_unique<detail::ViewEventState>();
    // Calling this allocates, so paths that only look or remove go through `_events` directly.
    return *_events;
}

void View::noteEventGeometryChange()
{
    if (_window)
        _window->setTrackingNeedsUpdate();
}

namespace {

View::SharedMouseEventHook& sharedMouseEventHook()
{
    // A function-local static is built on first use, so the hook can be set even during static
    // initialization elsewhere. An empty function switches it off.
    static View::SharedMouseEventHook hook;
    return hook;
}

void runSharedMouseEventHook(View& view, const Event& event)
{
    if (const auto& hook = sharedMouseEventHook())
        hook(view, event);
}

} // namespace

void View::setSharedMouseEventHook(SharedMouseEventHook hook)
{
    sharedMouseEventHook() = std::move(hook);
}

void View::mouseEntered(const Event& event)
{
    // The hook runs from here, so an override that does not call up to View bypasses it.
    Responder::mouseEntered(event);
    runSharedMouseEventHook(*this, event);
}

void View::mouseExited(const Event& event)
{
    Responder::mouseExited(event);
    runSharedMouseEventHook(*this, event);
}

void View::mouseDown(const Event& event)
{
    Responder::mouseDown(event);
    runSharedMouseEventHook(*this, event);
}

void View::mouseUp(const Event& event)
{
    Responder::mouseUp(event);
    runSharedMouseEventHook(*this, event);
}

void View::setAssociatedObject(const void* key, std::shared_ptr<void> object)
{
    // Keys are compared by address, not content. A null object removes the entry, and removing an
    // unknown key does nothing.
    auto it = std::find_if(_associatedObjects.begin(), _associatedObjects.end(),
                           [key](const auto& entry) { return entry.first == key; });
    if (it != _associatedObjects.end()) {
        // Released after the entry is gone, in case its destructor looks at the view.
        auto previous = std::move(it->second);
        if (object)
            it->second = std::move(object);
        else
            _associatedObjects.erase(it);
        return;
    }
    if (object)
        _associatedObjects.emplace_back(key, std::move(object));
}

std::shared_ptr<void> View::associatedObject(const void* key) const
{
    for (const auto& [entryKey, object] : _associatedObjects) {
        if (entryKey == key)
            return object;
    }
    return nullptr;
}

bool View::performKeyEquivalent(const Event& event)
{
    if (_hidden)
        return false;
    // The copy keeps the children alive and the iteration valid if a handler changes the tree.
    // Later subviews lie on top, so they are asked first.
    auto subviews = _subviews;
    // Hidden subtrees are not offered the key, so a button's override need not check.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (!(*it)->isHidden() && (*it)->performKeyEquivalent(event))
            return true;
    }
    return false;
}

View* View::nextKeyView() const
{
    // The temporary shared pointer ends with this statement: the caller gets a non-owning pointer,
    // null once the linked view is gone.
    return _events ? _events->nextKeyView.lock().get() : nullptr;
}

void View::setNextKeyView(View* view)
{
    eventState().nextKeyView = view ? view->weak_from_this() : std::weak_ptr<View>();
}

View* View::previousKeyView() const
{
    // No back link is stored, so the whole tree is searched from its root for a view whose link
    // points here. The cost grows with the tree, and a link from a view in another tree is not
    // found.
    View* root = const_cast<View*>(this);
    while (root->_superview)
        root = root->_superview;
    std::vector<View*> stack{root};
    while (!stack.empty()) {
        View* view = stack.back();
        stack.pop_back();
        if (view->nextKeyView() == this)
            return view;
        for (const auto& subview : view->_subviews)
            stack.push_back(subview.get());
    }
    return nullptr;
}

bool View::canBecomeKeyView() const
{
    return _window && acceptsFirstResponder() && !isHiddenOrHasHiddenAncestor();
}

const std::vector<std::shared_ptr<TrackingArea>>& View::trackingAreas() const
{
    // Gives the returned reference something lasting to refer to when the view has no event state.
    static const std::vector<std::shared_ptr<TrackingArea>> none;
    return _events ? _events->trackingAreas : none;
}

void View::addTrackingArea(const std::shared_ptr<TrackingArea>& area)
{
    foundation::precondition(area != nullptr, "View::addTrackingArea: no area");
    // An area has a single back pointer, so it must be removed from its old view before it joins
    // another.
    foundation::precondition(area->_view == nullptr || area->_view == this,
                             "View::addTrackingArea: the area belongs to another view");
    auto& areas = eventState().trackingAreas;
    if (std::find(areas.begin(), areas.end(), area) != areas.end())
        return;
    area->_view = this;
    areas.push_back(area);
    noteEventGeometryChange();
}

void View::removeTrackingArea(const std::shared_ptr<TrackingArea>& area)
{
    if (!_events || !area)
        return;
    auto& areas = _events->trackingAreas;
    auto found = std::find(areas.begin(), areas.end(), area);
    if (found == areas.end())
        return;
    // Cleared before the erase, because `area` may be a reference to the very element being
    // erased.
    area->_view = nullptr;
    areas.erase(found);
}

void View::addCursorRect(const Rect& rect, const std::shared_ptr<Cursor>& cursor)
{
    if (!cursor || rect.isEmpty())
        return;
    // Equal pairs are not merged: adding one twice needs two removals.
    eventState().cursorRects.push_back({rect, cursor});
}

void View::removeCursorRect(const Rect& rect, const std::shared_ptr<Cursor>& cursor)
{
    if (!_events)
        return;
    auto& rects = _events->cursorRects;
    auto found = std::find_if(rects.begin(), rects.end(), [&](const auto& entry) {
        return entry.rect == rect && entry.cursor == cursor;
    });
    if (found != rects.end())
        rects.erase(found);
}

void View::discardCursorRects()
{
    if (_events)
        _events->cursorRects.clear();
}

} // namespace kit
