#pragma once

#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/layout/LayoutTypes.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace kit {
class View;
}

namespace app {

// Helpers for building layouts in code. They keep no state. Main thread only.

// Top, bottom, leading and trailing of `view` equal to those of `other` (multiplier 1, constant 0), in
// that order, not activated: the caller activates them.
kit::LayoutConstraints constrainTo(const std::shared_ptr<kit::View>& view,
                                   const std::shared_ptr<kit::View>& other);

// The same four constraints, activated at once: `view` exactly covers `other`. Leaves the view's
// autoresizing-mask translation as it is.
void fillTo(const std::shared_ptr<kit::View>& view, const std::shared_ptr<kit::View>& other);

// Keeps `view` inside `other`: for each of leading (≥), trailing (≤), top (≥), bottom (≤), width (≤) and
// height (≤) that `attributes` holds, one constraint to the same attribute of `other`, returned in that
// fixed order and not activated. Other attributes are ignored; one listed twice gives one constraint.
kit::LayoutConstraints maxConstrainTo(const std::shared_ptr<kit::View>& view,
                                      const std::shared_ptr<kit::View>& other,
                                      const std::vector<kit::LayoutAttribute>& attributes);

// The platform's constraint factory as the app's code calls it; the constraint comes back unchanged.
std::shared_ptr<kit::LayoutConstraint>
makeConstraint(const std::shared_ptr<kit::View>& item, kit::LayoutAttribute attribute,
               kit::LayoutRelation relatedBy, const std::shared_ptr<kit::View>& toItem,
               kit::LayoutAttribute toAttribute, kit::CGFloat multiplier, kit::CGFloat constant);

// Holds the view's height (or width) at 0; not activated. Callers activate it to collapse the view and
// may keep it to deactivate it later or give it a fixed size through its constant.
std::shared_ptr<kit::LayoutConstraint> zeroHeightConstraint(const std::shared_ptr<kit::View>& view);
std::shared_ptr<kit::LayoutConstraint> zeroWidthConstraint(const std::shared_ptr<kit::View>& view);

// Switches a group of alternative constraints: deactivates, in one call, those of `group` that are not
// among `active`, then activates all of `active` (those outside the group too) in a second call.
void activateOnly(const kit::LayoutConstraints& group, const kit::LayoutConstraints& active);

} // namespace app
