/*
 * Runs constraint layout for a tree of views. The root holds one engine, created on first need,
 * and changes to constraints or content sizes are reported to it if it exists. Changes also set
 * dirty flags, with a summary flag on the ancestors so that a pass descends only into branches
 * with work, and ask the window to schedule layout. layoutSubtreeIfNeeded then updates
 * constraints, solves and runs layout() in turn until nothing is dirty or the pass limit is
 * reached.
 */
#include "platform/kit/LayoutStatistics.h"
#include "platform/kit/View.h"

#include "platform/foundation/Log.h"
#include "platform/kit/Window.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/layout/LayoutEngine.h"

#include <algorithm>

namespace kit {

namespace {
// Passes of one layout before it counts as not settling. Real layouts settle in two or three (text
// that re-wraps to its new width takes the second).
constexpr int kMaxLayoutPasses = 8;
} // namespace

detail::LayoutEngine& View::layoutEngine()
{
    View* root = rootView();
    if (!root->_engine)
        root->_engine = std::make_unique<detail::LayoutEngine>(*root);
    return *root->_engine;
}

detail::LayoutEngine* View::existingLayoutEngine()
{
    // Null when the tree has not needed an engine yet. Callers that merely report a change use
    // this, so that a report does not create one.
    return rootView()->_engine.get();
}

const solver::Solver* View::layoutSolver()
{
    auto* engine = existingLayoutEngine();
    return engine ? &engine->solver() : nullptr;
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool translates)
{
    if (_translatesAutoresizingMask == translates)
        return;
    _translatesAutoresizingMask = translates;
    if (auto* engine = existingLayoutEngine())
        engine->invalidate();
    setNeedsLayout(true);
}

// ---- Constraints held by the view ----

void View::installConstraint(const std::shared_ptr<LayoutConstraint>& constraint)
{
    _constraints.push_back(constraint);
    // Owner and active flag are set before the engine is told, so it receives the constraint in
    // its final state.
    constraint->_owner = this;
    constraint->_active = true;
    if (auto* engine = existingLayoutEngine())
        engine->constraintActivated(*constraint);
    setNeedsLayout(true);
}

void View::uninstallConstraint(const LayoutConstraint& constraint)
{
    auto found = std::find_if(_constraints.begin(), _constraints.end(),
                              [&](const auto& held) { return held.get() == &constraint; });
    if (found == _constraints.end())
        return;
    // The list may hold the last reference. Without this copy the erase could destroy the
    // constraint while the engine and the lines below still use it.
    std::shared_ptr<LayoutConstraint> keep = *found;
    _constraints.erase(found);
    // The engine is told while the owner is still set; the back pointer is cleared afterwards.
    if (auto* engine = existingLayoutEngine())
        engine->constraintDeactivated(*keep);
    keep->_owner = nullptr;
    keep->_active = false;
    setNeedsLayout(true);
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint)
{
    if (!constraint || (constraint->_active && constraint->_owner == this))
        return;
    auto first = constraint->firstItem();
    auto second = constraint->secondItem();
    // The second item may be absent, but the first is required, and a constraint whose first item
    // is gone is refused too.
    if (!first || !first->isDescendant(*this) || (second && !second->isDescendant(*this))) {
        LOG_ERROR("{} cannot hold {}: its items must be the view or its descendants", description(),
                  constraint->description());
        return;
    }
    // An active constraint is first released by its present holder, so that two views do not hold
    // it at once.
    if (constraint->_active)
        constraint->setActive(false);
    installConstraint(constraint);
}

void View::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints)
{
    for (const auto& constraint : constraints)
        addConstraint(constraint);
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint)
{
    // A constraint held by a different view is left alone.
    if (constraint && constraint->_owner == this)
        uninstallConstraint(*constraint);
}

void View::removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints)
{
    for (const auto& constraint : constraints)
        removeConstraint(constraint);
}

// ---- Passes ----

void View::setNeedsLayout(bool needs)
{
    // Passing false clears this view's own flag only; the summary flags above stay set.
    _needsLayout = needs;
    if (!needs)
        return;
    // Stops at the first marked ancestor, relying on the rule that everything above a marked one
    // is marked already. Clearing a summary flag in the middle of a chain would make later
    // requests stop short of the root.
    for (View* ancestor = _superview; ancestor && !ancestor->_descendantNeedsLayout;
         ancestor = ancestor->_superview)
        ancestor->_descendantNeedsLayout = true;
    if (_window)
        _window->scheduleLayout();
}

void View::markSubtreeNeedsLayout()
{
    std::vector<View*> stack{this};
    while (!stack.empty()) {
        View* view = stack.back();
        stack.pop_back();
        view->_needsLayout = true;
        // The flags are written directly for the whole subtree; the single setNeedsLayout call at
        // the end marks the ancestors and schedules the window once.
        view->_descendantNeedsLayout = !view->_subviews.empty();
        for (const auto& subview : view->_subviews)
            stack.push_back(subview.get());
    }
    setNeedsLayout(true);
}

bool View::subtreeNeedsLayout() const
{
    return _needsLayout || _descendantNeedsLayout;
}

void View::runLayoutForSubtree()
{
    if (_needsLayout) {
        // Cleared before the callbacks and layout(), so that a request made during them survives
        // for the next pass.
        _needsLayout = false;
        if (_willLayout)
            _willLayout();
        layout();
        if (_didLayout)
            _didLayout();
    }
    if (_descendantNeedsLayout) {
        // Also cleared before the work, for the same reason. The view has laid itself out by now,
        // so its children start from their new frames.
        _descendantNeedsLayout = false;
        auto subviews = _subviews;
        for (const auto& subview : subviews) {
            // An earlier sibling's layout may have moved this one elsewhere in the tree; the
            // copied list still names it.
            if (subview->_superview == this)
                subview->runLayoutForSubtree();
        }
    }
}

namespace {
std::uint64_t layoutPasses = 0; // the main thread's
} // namespace

std::uint64_t layoutPassCount()
{
    return layoutPasses;
}

void View::layoutSubtreeIfNeeded()
{
    // Both are held for the whole call because layout code may drop the last outside reference to
    // them.
    auto root = rootView()->shared_from_this();
    auto self = shared_from_this();
    // Layout flags are checked for this subtree only, but pending constraint updates for the whole
    // tree, since the shared engine solves all of it.
    auto settled = [&](detail::LayoutEngine& engine) {
        return !engine.needsUpdate() && !subtreeNeedsLayout() && !root->_needsUpdateConstraints &&
               !root->_descendantNeedsUpdateConstraints;
    };
    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        // Constraints come first because updating them can change what the engine has to solve.
        root->updateConstraintsForSubtreeIfNeeded();
        detail::LayoutEngine& engine = root->layoutEngine();
        const bool solves = engine.needsUpdate();
        if (solves)
            engine.update();
        if (settled(engine)) {
            // Solving left nothing to lay out: that counts as one pass, while a call that finds
            // everything clean counts as none.
            layoutPasses += solves ? 1 : 0;
            return;
        }
        ++layoutPasses;
        runLayoutForSubtree();
        // If layout() changed a size or constraint, the loop goes round again: text that wraps to
        // its new width settles on the second pass.
        if (settled(root->layoutEngine()))
            return;
    }
    // Reported once per root, so that a layout that keeps failing to settle does not fill the log.
    // The dirty flags stay as they are.
    if (!root->_layoutConvergenceReported) {
        root->_layoutConvergenceReported = true;
        LOG_WARNING("Layout of {} did not settle after {} passes: a layout() keeps invalidating sizes or "
                    "constraints; keeping the last frames",
                    root->description(), kMaxLayoutPasses);
    }
}

void View::setNeedsUpdateConstraints(bool needs)
{
    _needsUpdateConstraints = needs;
    if (!needs)
        return;
    // Same early stop as in setNeedsLayout, on a separate pair of flags.
    for (View* ancestor = _superview; ancestor && !ancestor->_descendantNeedsUpdateConstraints;
         ancestor = ancestor->_superview)
        ancestor->_descendantNeedsUpdateConstraints = true;
    if (_window)
        _window->scheduleLayout();
}

void View::updateConstraints() {}

void View::updateConstraintsForSubtreeIfNeeded()
{
    if (!_needsUpdateConstraints && !_descendantNeedsUpdateConstraints)
        return;
    // Leaves first, as the platform does: a container's update sees its children's constraints.
    if (_descendantNeedsUpdateConstraints) {
        _descendantNeedsUpdateConstraints = false;
        auto subviews = _subviews;
        for (const auto& subview : subviews)
            subview->updateConstraintsForSubtreeIfNeeded();
    }
    if (_needsUpdateConstraints) {
        // Cleared before the call, so that a request made inside updateConstraints() is kept for
        // the next pass.
        _needsUpdateConstraints = false;
        updateConstraints();
    }
}

void View::invalidateIntrinsicContentSize()
{
    if (auto* engine = existingLayoutEngine())
        engine->intrinsicSizeChanged(*this);
    setNeedsLayout(true);
}

Size View::fittingSize()
{
    updateConstraintsForSubtreeIfNeeded();
    // A temporary engine rooted at this view measures it apart from the tree's shared engine and
    // is destroyed on return. Pending constraint updates are applied first so that it solves the
    // current set.
    detail::LayoutEngine engine(*this, detail::LayoutEngine::Mode::fitting);
    engine.update();
    return engine.solvedRootSize();
}

LayoutPriority View::contentHuggingPriority(LayoutOrientation orientation) const
{
    return _hugging[static_cast<int>(orientation)];
}

void View::setContentHuggingPriority(LayoutPriority priority, LayoutOrientation orientation)
{
    auto& slot = _hugging[static_cast<int>(orientation)];
    // An unchanged priority returns early; otherwise setting it repeatedly from layout code would
    // keep the tree dirty.
    if (slot == priority)
        return;
    slot = priority;
    invalidateIntrinsicContentSize();
}

LayoutPriority View::contentCompressionResistancePriority(LayoutOrientation orientation) const
{
    return _compression[static_cast<int>(orientation)];
}

void View::setContentCompressionResistancePriority(LayoutPriority priority, LayoutOrientation orientation)
{
    auto& slot = _compression[static_cast<int>(orientation)];
    if (slot == priority)
        return;
    slot = priority;
    invalidateIntrinsicContentSize();
}

void View::setLayoutCallbacks(std::function<void()> willLayout, std::function<void()> didLayout)
{
    // Replaces both callbacks together; an empty function leaves that side out. They run around
    // this view's own layout(), not when only a descendant is dirty.
    _willLayout = std::move(willLayout);
    _didLayout = std::move(didLayout);
}

// ---- Anchors ----

LayoutXAxisAnchor View::leadingAnchor()
{
    // Anchors refer to the view weakly and do not keep it alive. The view must already be owned by
    // a shared pointer, so an anchor taken inside its constructor would refer to nothing.
    return {weak_from_this(), LayoutAttribute::leading};
}
LayoutXAxisAnchor View::trailingAnchor()
{
    return {weak_from_this(), LayoutAttribute::trailing};
}
LayoutXAxisAnchor View::leftAnchor()
{
    return {weak_from_this(), LayoutAttribute::left};
}
LayoutXAxisAnchor View::rightAnchor()
{
    return {weak_from_this(), LayoutAttribute::right};
}
LayoutXAxisAnchor View::centerXAnchor()
{
    return {weak_from_this(), LayoutAttribute::centerX};
}
LayoutYAxisAnchor View::topAnchor()
{
    return {weak_from_this(), LayoutAttribute::top};
}
LayoutYAxisAnchor View::bottomAnchor()
{
    return {weak_from_this(), LayoutAttribute::bottom};
}
LayoutYAxisAnchor View::centerYAnchor()
{
    return {weak_from_this(), LayoutAttribute::centerY};
}
LayoutYAxisAnchor View::firstBaselineAnchor()
{
    return {weak_from_this(), LayoutAttribute::firstBaseline};
}
LayoutYAxisAnchor View::lastBaselineAnchor()
{
    return {weak_from_this(), LayoutAttribute::lastBaseline};
}
LayoutDimension View::widthAnchor()
{
    return {weak_from_this(), LayoutAttribute::width};
}
LayoutDimension View::heightAnchor()
{
    return {weak_from_this(), LayoutAttribute::height};
}

} // namespace kit
