#include "app/ui/foundation/DynamicVisibilityStackView.h"

#include "platform/foundation/Log.h"
#include "platform/kit/Window.h"
#include "platform/kit/animation/AnimationContext.h"

#include <algorithm>
#include <string>

namespace app {

namespace {

constexpr kit::StackViewGravity kGravities[] = {kit::StackViewGravity::top, kit::StackViewGravity::center,
                                                kit::StackViewGravity::bottom};

int raw(kit::StackViewGravity gravity)
{
    return static_cast<int>(gravity);
}

} // namespace

DynamicVisibilityStackView::DynamicVisibilityStackView(const kit::Rect& frame)
    : StackView(frame)
{
    setUpMaps();
}

DynamicVisibilityStackView::DynamicVisibilityStackView(const kit::Coder& coder)
    : StackView(coder)
{
    setUpMaps();
}

void DynamicVisibilityStackView::setUpMaps()
{
    for (auto gravity : kGravities)
        _allStackViewChildren[gravity];
    // The default shadow shows nothing itself; a view with a shadow draws past its bounds, so the
    // children's shadows are not cut at the stack's edges.
    setShadow(kit::Shadow());
}

void DynamicVisibilityStackView::trackExistingViews()
{
    for (auto gravity : kGravities) {
        _allStackViewChildren[gravity];
        std::size_t index = 0;
        for (const auto& view : views(gravity))
            track(view, index++, gravity);
    }
}

void DynamicVisibilityStackView::addView(const std::shared_ptr<kit::View>& view,
                                         kit::StackViewGravity gravity)
{
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    StackView::addView(view, gravity);
    auto& tracked = _allStackViewChildren[gravity];
    track(view, tracked.size(), gravity);
}

void DynamicVisibilityStackView::track(const std::shared_ptr<kit::View>& view, std::size_t index,
                                       kit::StackViewGravity gravity)
{
    _allStackViewChildren.at(gravity).push_back(view);
    _childIndices[view.get()] = index;
    _childGravities[view.get()] = gravity;
}

void DynamicVisibilityStackView::addVisibility(const std::shared_ptr<const talvo::Property<bool>>& property,
                                               const std::shared_ptr<kit::View>& existingChild)
{
    const auto found = _childGravities.find(existingChild.get());
    if (found == _childGravities.end()) {
        std::string known;
        for (const auto& [view, gravity] : _childGravities)
            known += (known.empty() ? "" : ", ") + view->description() + ": " + std::to_string(raw(gravity));
        LOG_WARNING("Attempted to add visibility for child view {} with unknown gravity (known gravities: "
                    "{{{}}}; the "
                    "child view may be untracked - call addView() to add it",
                    existingChild->description(), known);
        return;
    }
    addVisibility(property, existingChild, found->second, false);
}

void DynamicVisibilityStackView::addVisibility(const std::shared_ptr<const talvo::Property<bool>>& property,
                                               const std::shared_ptr<kit::View>& child,
                                               kit::StackViewGravity gravity, bool animate)
{
    const auto list = _allStackViewChildren.find(gravity);
    if (list == _allStackViewChildren.end() ||
        std::find(list->second.begin(), list->second.end(), child) == list->second.end()) {
        std::string tracked;
        for (const auto& [area, views] : _allStackViewChildren) {
            tracked += (tracked.empty() ? "" : ", ") + std::to_string(raw(area)) + ": [";
            for (std::size_t i = 0; i < views.size(); ++i)
                tracked += (i ? ", " : "") + views[i]->description();
            tracked += "]";
        }
        LOG_WARNING(
            "Attempted to add visibility for untracked child view {} with gravity {} (tracked views: {{{}}})",
            child->description(), raw(gravity), tracked);
        return;
    }

    auto update = [weakStack = std::weak_ptr<DynamicVisibilityStackView>(
                       std::static_pointer_cast<DynamicVisibilityStackView>(shared_from_this())),
                   weakProperty = std::weak_ptr<const talvo::Property<bool>>(property),
                   weakChild = std::weak_ptr<kit::View>(child), gravity, animate] {
        auto stack = weakStack.lock();
        auto shown = weakProperty.lock();
        auto view = weakChild.lock();
        if (!stack || !shown || !view)
            return;
        if (shown->value()) {
            if (const auto index = stack->indexToInsert(view, gravity))
                stack->insertView(view, *index, gravity);
        } else {
            const auto all = stack->views();
            if (std::find(all.begin(), all.end(), view) != all.end())
                stack->removeView(view);
        }
        if (animate) {
            kit::AnimationContext::runAnimationGroup([&stack](kit::AnimationContext& context) {
                context.setDuration(0.3);
                context.setAllowsImplicitAnimation(true);
                if (auto* window = stack->window())
                    window->layoutIfNeeded();
            });
        }
    };
    property->onChange(_lifetime, update);
    update();
}

std::optional<std::size_t> DynamicVisibilityStackView::indexToInsert(const std::shared_ptr<kit::View>& child,
                                                                     kit::StackViewGravity gravity) const
{
    const auto shown = views(gravity);
    if (std::find(shown.begin(), shown.end(), child) != shown.end())
        return std::nullopt;
    const auto childIndex = _childIndices.find(child.get());
    if (childIndex == _childIndices.end())
        return std::nullopt;
    for (std::size_t position = 0; position < shown.size(); ++position) {
        const auto index = _childIndices.find(shown[position].get());
        if (index != _childIndices.end() && index->second >= childIndex->second)
            return position;
    }
    return shown.size();
}

} // namespace app
