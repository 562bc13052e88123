/*
 * Keeps the view tree consistent: each view holds shared pointers to its subviews, while the
 * superview and window links back up are raw pointers that must be set and cleared in step with
 * them. Additions go through insertSubview() and removals through detachFromSuperview(), which
 * tell the layout engine, pass the window down the subtree and run the "will" and "did" hooks
 * around the change. Hiding, alpha, shadow and layer setters skip unchanged values where they can,
 * then mark the view for drawing. Hit testing and lookups walk the same tree, and the animator
 * proxy sends changes either to the animation driver or straight to the view.
 */
#include "platform/kit/View.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/ClassNames.h"
#include "platform/kit/Coder.h"
#include "platform/kit/Layer.h"
#include "platform/kit/Window.h"
#include "platform/kit/animation/AnimationDriver.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/events/ViewEventState.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/layout/LayoutEngine.h"

#include <fmt/format.h>

#include <algorithm>

namespace kit {

View::View(const Rect& frame)
    : _frame(frame)
    , _bounds(0, 0, frame.size.width, frame.size.height)
{
}

View::View(const Coder& coder)
    : View(coder.frame)
{
    _identifier = coder.identifier;
    _tag = coder.tag;
    _hidden = coder.hidden;
    _translatesAutoresizingMask = coder.translatesAutoresizingMaskIntoConstraints;
    // Without a stored mask the default viewNotSizable stays.
    if (coder.autoresizingMask)
        _autoresizingMask = *coder.autoresizingMask;
}

View::~View()
{
    // Tracking areas, subviews and constraints are shared, so others may keep them alive after
    // this view. Their raw pointers back to it are cleared here, or they would dangle.
    if (_events) {
        for (const auto& area : _events->trackingAreas)
            area->_view = nullptr;
    }
    for (const auto& subview : _subviews) {
        subview->_superview = nullptr;
        subview->setWindowDirectly(nullptr);
    }
    for (const auto& constraint : _constraints) {
        constraint->_owner = nullptr;
        constraint->_active = false;
        constraint->_solverConstraint.reset();
    }
}

std::shared_ptr<View> View::superviewPtr() const
{
    // The link up is a raw pointer, so ownership is recovered from the superview itself, which
    // must therefore be held by a shared_ptr.
    return _superview ? _superview->shared_from_this() : nullptr;
}

// ---- Tree ----

void View::addSubview(const std::shared_ptr<View>& view)
{
    addSubview(view, WindowOrderingMode::above, nullptr);
}

void View::addSubview(const std::shared_ptr<View>& view, WindowOrderingMode place, const View* relativeTo)
{
    foundation::precondition(view != nullptr, "View::addSubview: no view");
    // isDescendant() counts the view itself and climbs to the root, so this refuses any ancestor
    // of this view. A cycle would make every walk up the tree endless.
    foundation::precondition(view.get() != this && !isDescendant(*view),
                             "View::addSubview: a view cannot become a subview of itself or its descendant");
    // A view cannot be placed relative to itself, so this falls back to the very front or back.
    if (relativeTo == view.get())
        relativeTo = nullptr;
    // Runs only after the view has left its old place, because the removal shifts indexes. Moving
    // A above C in [A, B, C] first leaves [B, C]; C is then at 1, so A goes in at 2, giving [B, C,
    // A]. A relativeTo that is not a subview here counts as null.
    auto indexFor = [&]() -> std::size_t {
        auto found = std::find_if(_subviews.begin(), _subviews.end(),
                                  [&](const auto& s) { return s.get() == relativeTo; });
        if (!relativeTo || found == _subviews.end())
            return place == WindowOrderingMode::below ? 0 : _subviews.size();
        std::size_t index = static_cast<std::size_t>(found - _subviews.begin());
        return place == WindowOrderingMode::below ? index : index + 1;
    };
    if (view->_superview == this) {
        // Re-adding reorders only: the view keeps its constraints.
        auto self = std::find(_subviews.begin(), _subviews.end(), view);
        // The caller may have passed a reference into _subviews itself, which the erase would
        // change, so the insertion uses this copy.
        std::shared_ptr<View> keep = *self;
        _subviews.erase(self);
        _subviews.insert(_subviews.begin() + static_cast<std::ptrdiff_t>(indexFor()), keep);
        setNeedsDisplay(true);
        return;
    }
    // Calls the non-virtual detach, so a subclass's removeFromSuperview() override does not run
    // when a view is merely moved.
    if (view->_superview)
        view->detachFromSuperview();
    insertSubview(view, indexFor());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index)
{
    view->viewWillMoveToSuperview(this);
    // Read before linking, so that notifyHiddenChange() below can tell whether the new ancestors
    // change what shows: a visible view added under a hidden one gets viewDidHide().
    bool wasHidden = view->isHiddenOrHasHiddenAncestor();
    // The subtree's constraints join this tree's system.
    view->_engine.reset();
    _subviews.insert(_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->_superview = this;
    if (auto* engine = existingLayoutEngine())
        engine->subtreeAdded(*view);
    // Follows the superview link, so window hooks in the subtree already see the new ancestors.
    view->setWindowRecursively(_window);
    view->noteEventGeometryChange();
    view->notifyHiddenChange(wasHidden);
    view->viewDidMoveToSuperview();
    didAddSubview(*view);
    view->markSubtreeNeedsLayout();
    if (view->_needsUpdateConstraints || view->_descendantNeedsUpdateConstraints)
        view->setNeedsUpdateConstraints(true);
    setNeedsLayout(true);
    setNeedsDisplay(true);
}

void View::removeFromSuperview()
{
    if (_superview)
        detachFromSuperview();
}

void View::detachFromSuperview()
{
    View* superview = _superview;
    // The superview's list may hold the last reference; this one keeps the view alive through the
    // erase and the hooks after it.
    auto self = shared_from_this();
    // Constraints that tie this subtree to its old surroundings go; the ones inside it stay.
    for (View* ancestor = superview; ancestor; ancestor = ancestor->_superview) {
        // Copied because deactivating a constraint can take it out of the list being walked.
        auto held = ancestor->_constraints;
        for (const auto& constraint : held) {
            auto first = constraint->firstItem();
            auto second = constraint->secondItem();
            // True when either item is this view or lies inside it. Only ancestors' lists are
            // searched, so constraints held within the subtree are not touched.
            if ((first && first->isDescendant(*this)) || (second && second->isDescendant(*this)))
                constraint->setActive(false);
        }
    }
    // Must come before the link is cut, while the view is still part of the engine's tree.
    if (auto* engine = superview->existingLayoutEngine())
        engine->forgetSubtree(*this);
    viewWillMoveToSuperview(nullptr);
    superview->willRemoveSubview(*this);
    // Taken while still linked: a view that was hidden only through an ancestor gets
    // viewDidUnhide() once it is detached.
    bool wasHidden = isHiddenOrHasHiddenAncestor();
    auto& siblings = superview->_subviews;
    siblings.erase(std::find(siblings.begin(), siblings.end(), self));
    _superview = nullptr;
    setWindowRecursively(nullptr);
    notifyHiddenChange(wasHidden);
    viewDidMoveToSuperview();
    superview->setNeedsLayout(true);
    superview->setNeedsDisplay(true);
    superview->noteEventGeometryChange();
}

void View::setSubviews(std::vector<std::shared_ptr<View>> subviews)
{
    // A copy, since each removal edits _subviews.
    auto current = _subviews;
    for (const auto& view : current) {
        if (std::find(subviews.begin(), subviews.end(), view) == subviews.end())
            view->removeFromSuperview();
    }
    // Adding a view already present moves it to the front, so going through the list in order
    // leaves exactly that order. From [A, B, C] to [C, A]: B is removed, C stays last in [A, C],
    // then A moves to give [C, A]. Views that stay keep their window and constraints.
    for (const auto& view : subviews)
        addSubview(view);
}

bool View::isDescendant(const View& ancestor) const
{
    for (const View* view = this; view; view = view->_superview) {
        if (view == &ancestor)
            return true;
    }
    return false;
}

View* View::ancestorShared(const View& other) const
{
    // Climbing from this view upwards means the first match is the nearest one.
    for (const View* a = this; a; a = a->_superview) {
        if (other.isDescendant(*a))
            return const_cast<View*>(a);
    }
    return nullptr;
}

void View::setWindowRecursively(Window* window)
{
    if (_window != window) {
        // Appearance depends on whether a shown window is entered or left, not on the window
        // itself, so a move between two visible windows reports nothing.
        const bool shownBefore = isInVisibleWindow();
        const bool shownAfter = window && window->isVisible();
        // Copied: the callback may replace itself.
        auto appearance = _appearance;
        if (appearance && shownBefore != shownAfter)
            appearance(shownAfter ? ViewAppearance::willAppear : ViewAppearance::willDisappear);
        viewWillMoveToWindow(window);
        _window = window;
        viewDidMoveToWindow();
        if (appearance && shownBefore != shownAfter)
            appearance(shownAfter ? ViewAppearance::didAppear : ViewAppearance::didDisappear);
    }
    // Copied because the hooks may add or remove subviews. The walk goes on even when this view's
    // window was unchanged, and a parent hears before its children.
    auto subviews = _subviews;
    for (const auto& subview : subviews)
        subview->setWindowRecursively(window);
}

View* View::rootView()
{
    View* view = this;
    while (view->_superview)
        view = view->_superview;
    return view;
}

// ---- Visibility and drawing ----

void View::setHidden(bool hidden)
{
    if (_hidden == hidden)
        return;
    // With a hidden ancestor the effective state is the same before and after, so no view gets a
    // hide or unhide hook, though the superview still hears of the flag.
    bool wasHidden = isHiddenOrHasHiddenAncestor();
    _hidden = hidden;
    notifyHiddenChange(wasHidden);
    noteEventGeometryChange();
    if (_superview) {
        _superview->subviewDidChangeHidden(*this);
        _superview->setNeedsDisplay(true);
    }
}

bool View::isHiddenOrHasHiddenAncestor() const
{
    for (const View* view = this; view; view = view->_superview) {
        if (view->_hidden)
            return true;
    }
    return false;
}

void View::notifyHiddenChange(bool wasHidden)
{
    bool hidden = isHiddenOrHasHiddenAncestor();
    if (hidden == wasHidden)
        return;
    // Descendants that are hidden themselves see no change.
    std::vector<View*> stack{this};
    while (!stack.empty()) {
        View* view = stack.back();
        stack.pop_back();
        // The starting view is exempt: when it has just been hidden its own flag is set, and it
        // must still hear of it.
        if (view != this && view->_hidden)
            continue;
        if (hidden)
            view->viewDidHide();
        else
            view->viewDidUnhide();
        for (const auto& subview : view->_subviews)
            stack.push_back(subview.get());
    }
}

void View::setShadow(std::optional<Shadow> shadow)
{
    if (shadow == _shadow)
        return;
    _shadow = std::move(shadow);
    if (_shadow)
        _clipsToBounds = false;
    setNeedsDisplay(true);
}

void View::setAlphaValue(CGFloat alpha)
{
    // Clamped before the comparison, so setting 1.5 on a view already at 1 does nothing.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == _alphaValue)
        return;
    _alphaValue = alpha;
    setNeedsDisplay(true);
    noteEventGeometryChange();
}

void View::setWantsLayer(bool wants)
{
    if (_wantsLayer == wants)
        return;
    _wantsLayer = wants;
    // A layer hosted through setLayer() beforehand is kept, and it also survives turning layers
    // off; only a backing layer made here is dropped.
    if (wants && !_layer) {
        _layer = Layer::makeBackingLayer();
        _layer->setFrame(_frame);
    } else if (!wants && !_layerIsHosted) {
        _layer.reset();
    }
    setNeedsDisplay(true);
}

void View::setLayer(std::shared_ptr<Layer> layer)
{
    _layer = std::move(layer);
    _layerIsHosted = _layer != nullptr;
    if (_layer)
        _layer->setFrame(_frame);
}

void View::setNeedsDisplay(bool needs)
{
    // Replaces the dirty area with the whole bounds, or clears it, whereas the rectangle overload
    // adds to it.
    _needsDisplay = needs;
    _dirtyRect = needs ? _bounds : Rect::zero();
}

void View::setNeedsDisplay(const Rect& rect)
{
    // Only the part inside the bounds counts: with bounds 100 wide, a mark from x 80 to 120
    // dirties 80 to 100. A mark wholly outside leaves earlier ones alone.
    Rect part = rect.intersection(_bounds);
    if (part.isEmpty())
        return;
    _needsDisplay = true;
    _dirtyRect = _dirtyRect.unionWith(part);
}

void View::didDisplay()
{
    _needsDisplay = false;
    _dirtyRect = Rect::zero();
}

// ---- Hit testing ----

View* View::hitTest(Point point)
{
    if (_hidden)
        return nullptr;
    Point local = convertPointFrom(point, _superview);
    bool inside = _bounds.contains(local);
    // A view that does not clip still offers the point to its subviews, which may reach past its
    // bounds.
    if (!inside && _clipsToBounds)
        return nullptr;
    // The last subview is frontmost, so the search runs backwards and the topmost hit wins. Alpha
    // plays no part: a fully transparent view can still be hit.
    for (auto it = _subviews.rbegin(); it != _subviews.rend(); ++it) {
        if (View* hit = (*it)->hitTest(local))
            return hit;
    }
    return inside ? this : nullptr;
}

Responder* View::nextResponder() const
{
    if (_nextResponder)
        return _nextResponder;
    if (_superview)
        return _superview;
    // Only the content view leads on to the window; the root of any other tree ends the chain.
    if (_window && _window->contentView().get() == this)
        return _window;
    return nullptr;
}

// ---- Identity ----

View* View::viewWithTag(int tag)
{
    // Tags start at 0, so a search for 0 returns this view unless it was given another tag.
    if (_tag == tag)
        return this;
    for (const auto& subview : _subviews) {
        if (View* found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

std::shared_ptr<View> View::descendant(const std::string& accessibilityIdentifier)
{
    if (_accessibilityIdentifier == accessibilityIdentifier)
        return shared_from_this();
    for (const auto& subview : _subviews) {
        if (auto found = subview->descendant(accessibilityIdentifier))
            return found;
    }
    return nullptr;
}

std::string View::className() const
{
    // typeid on the object yields its dynamic type, so subclasses get their own name without an
    // override.
    return classNameOf(typeid(*this));
}

std::string View::description() const
{
    return fmt::format("<{}: {}>", className(), fmt::ptr(this));
}

View::Animator View::animator()
{
    // The proxy holds the view weakly: it does not extend the view's life, and its setters do
    // nothing once the view is gone.
    return Animator(weak_from_this());
}

void View::Animator::setFrame(const Rect& frame)
{
    auto view = _view.lock();
    if (!view)
        return;
    AnimationContext& context = AnimationContext::current();
    if (context.animates())
        detail::AnimationDriver::shared().animateFrame(*view, frame, true, context);
    else
        view->setFrame(frame);
}

void View::Animator::setFrameOrigin(Point origin)
{
    if (auto view = _view.lock())
        setFrame({origin, view->frame().size});
}

void View::Animator::setFrameSize(Size size)
{
    if (auto view = _view.lock())
        setFrame({view->frame().origin, size});
}

void View::Animator::setAlphaValue(CGFloat alpha)
{
    auto view = _view.lock();
    if (!view)
        return;
    AnimationContext& context = AnimationContext::current();
    if (context.animates())
        detail::AnimationDriver::shared().animateAlpha(*view, alpha, context);
    else
        view->setAlphaValue(alpha);
}

void View::Animator::setHidden(bool hidden)
{
    // Takes effect at once, even when the current context animates.
    if (auto view = _view.lock())
        view->setHidden(hidden);
}

void View::setAppearanceCallback(std::function<void(ViewAppearance)> callback)
{
    _appearance = std::move(callback);
}

bool View::isInVisibleWindow() const
{
    return _window && _window->isVisible();
}

void View::noteWindowVisibility(bool visible, bool did)
{
    // The callback is copied because it may replace itself while running. Every view in the
    // subtree is told, hidden ones included, parents first.
    if (auto appearance = _appearance) {
        if (visible)
            appearance(did ? ViewAppearance::didAppear : ViewAppearance::willAppear);
        else
            appearance(did ? ViewAppearance::didDisappear : ViewAppearance::willDisappear);
    }
    auto subviews = _subviews;
    for (const auto& subview : subviews)
        subview->noteWindowVisibility(visible, did);
}

} // namespace kit
