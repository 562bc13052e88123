#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"
#include "platform/kit/views/StackView.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace app {

// A stack view that takes a bound child out of the stack while its Bool property is false, so that the
// gap closes, and puts it back at its own place among its siblings when the property turns true.
//
// Every view added through `addView` (or found by `trackExistingViews`) is tracked with an index, its
// position among the views tracked in its gravity; re-shown children go back before the first shown
// view of a tracked index at least their own, so shown views keep the tracked order whatever the order
// of hiding and showing. Tracking only grows, and the stack keeps tracked views alive while they are
// out of it. Re-insertion goes through the virtual `insertView`. Main thread only.
class DynamicVisibilityStackView : public kit::StackView {
public:
    explicit DynamicVisibilityStackView(const kit::Rect& frame = kit::Rect::zero());
    explicit DynamicVisibilityStackView(const kit::Coder& coder);

    // Tracks the views an interface file placed in the stack, gravity by gravity (top, centre, bottom),
    // in order. The loader calls it once the file's views are in place.
    void trackExistingViews();

    void addView(const std::shared_ptr<kit::View>& view, kit::StackViewGravity gravity) override;

    // Binds a child tracked already, in the gravity it was tracked in. An untracked child is not bound
    // (a warning is logged).
    void addVisibility(const std::shared_ptr<const talvo::Property<bool>>& property,
                       const std::shared_ptr<kit::View>& existingChild);
    // Binds a child tracked in `gravity`: applies the property at once and after every change. An
    // untracked child is not bound (a warning is logged). With `animate` the window lays out in a
    // 0.3 s implicit animation after each update.
    void addVisibility(const std::shared_ptr<const talvo::Property<bool>>& property,
                       const std::shared_ptr<kit::View>& child, kit::StackViewGravity gravity, bool animate);

    // Where `child` goes back in `gravity`: none when it is shown already or untracked.
    std::optional<std::size_t> indexToInsert(const std::shared_ptr<kit::View>& child,
                                             kit::StackViewGravity gravity) const;

private:
    void setUpMaps();
    void track(const std::shared_ptr<kit::View>& view, std::size_t index, kit::StackViewGravity gravity);

    std::map<kit::StackViewGravity, std::vector<std::shared_ptr<kit::View>>> _allStackViewChildren;
    std::map<const kit::View*, std::size_t> _childIndices;
    std::map<const kit::View*, kit::StackViewGravity> _childGravities;
    // Ends the visibility subscriptions, which may watch properties that outlive the stack.
    talvo::Lifetime _lifetime;
};

} // namespace app
