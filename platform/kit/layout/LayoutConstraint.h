#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/layout/LayoutTypes.h"
#include "platform/kit/layout/Solver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

namespace detail {
class LayoutEngine;
class AnimationDriver;
} // namespace detail

// firstItem.firstAttribute  relation  multiplier × secondItem.secondAttribute + constant, at a priority.
//
// A handle compared by identity. The constraint holds its items weakly (the views hold their
// constraints); active, it sits on the nearest view that holds both items. Position attributes with a
// multiplier other than 1 are measured in that view's frame from its top-left corner, y down, so
// `a.top = 0.86 × v.bottom` puts a 86 % of the way down v. Constants and priorities may change while
// the constraint is active; the next layout pass re-solves.
class LayoutConstraint final : public std::enable_shared_from_this<LayoutConstraint> {
public:
    // The platform's factory. `secondItem` is null (and `secondAttribute` notAnAttribute) for a
    // constant size. Not active.
    static std::shared_ptr<LayoutConstraint> make(const std::shared_ptr<View>& firstItem,
                                                  LayoutAttribute firstAttribute, LayoutRelation relation,
                                                  const std::shared_ptr<View>& secondItem,
                                                  LayoutAttribute secondAttribute, CGFloat multiplier,
                                                  CGFloat constant);

    std::shared_ptr<View> firstItem() const { return _firstItem.lock(); }
    LayoutAttribute firstAttribute() const { return _firstAttribute; }
    LayoutRelation relation() const { return _relation; }
    std::shared_ptr<View> secondItem() const { return _secondItem.lock(); }
    LayoutAttribute secondAttribute() const { return _secondAttribute; }
    CGFloat multiplier() const { return _multiplier; }

    CGFloat constant() const { return _constant; }
    void setConstant(CGFloat constant);
    LayoutPriority priority() const { return _priority; }
    void setPriority(LayoutPriority priority);
    const std::string& identifier() const { return _identifier; }
    void setIdentifier(std::string identifier) { _identifier = std::move(identifier); }

    bool isActive() const { return _active; }
    void setActive(bool active);
    static void activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    // The view holding the constraint while it is active.
    View* owner() const { return _owner; }

    // The animator proxy: `constraint->animator().setConstant(c)` moves the constant over the current
    // animation group, and layout follows every step.
    class Animator {
    public:
        explicit Animator(std::weak_ptr<LayoutConstraint> constraint)
            : _constraint(std::move(constraint))
        {
        }
        void setConstant(CGFloat constant);

    private:
        std::weak_ptr<LayoutConstraint> _constraint;
    };
    Animator animator() { return Animator(weak_from_this()); }

    // "<NSLayoutConstraint: 0x… NSView:0x….width == 32 (priority 750)>"
    std::string description() const;

    LayoutConstraint(const std::shared_ptr<View>& firstItem, LayoutAttribute firstAttribute,
                     LayoutRelation relation, const std::shared_ptr<View>& secondItem,
                     LayoutAttribute secondAttribute, CGFloat multiplier, CGFloat constant);

private:
    friend class View;
    friend class detail::LayoutEngine;

    void changed();

    std::weak_ptr<View> _firstItem;
    std::weak_ptr<View> _secondItem;
    LayoutAttribute _firstAttribute;
    LayoutAttribute _secondAttribute;
    LayoutRelation _relation;
    CGFloat _multiplier;
    CGFloat _constant;
    LayoutPriority _priority = LayoutPriority::required;
    std::string _identifier;
    bool _active = false;
    View* _owner = nullptr; // the holding view, which clears this when it lets the constraint go
    // Engine state: the solver's form while the constraint is in a solved system.
    std::optional<solver::Constraint> _solverConstraint;
    bool _conflictReported = false;
};

using LayoutConstraints = std::vector<std::shared_ptr<LayoutConstraint>>;

} // namespace kit
