#include "platform/kit/layout/LayoutConstraint.h"

#include "platform/foundation/Log.h"
#include "platform/kit/View.h"
#include "platform/kit/animation/AnimationDriver.h"
#include "platform/kit/layout/LayoutAnchor.h"
#include "platform/kit/layout/LayoutEngine.h"

#include <fmt/format.h>

namespace kit {

const char* layoutAttributeName(LayoutAttribute attribute)
{
    switch (attribute) {
    case LayoutAttribute::left:
        return "left";
    case LayoutAttribute::right:
        return "right";
    case LayoutAttribute::top:
        return "top";
    case LayoutAttribute::bottom:
        return "bottom";
    case LayoutAttribute::leading:
        return "leading";
    case LayoutAttribute::trailing:
        return "trailing";
    case LayoutAttribute::width:
        return "width";
    case LayoutAttribute::height:
        return "height";
    case LayoutAttribute::centerX:
        return "centerX";
    case LayoutAttribute::centerY:
        return "centerY";
    case LayoutAttribute::lastBaseline:
        return "lastBaseline";
    case LayoutAttribute::firstBaseline:
        return "firstBaseline";
    case LayoutAttribute::notAnAttribute:
        break;
    }
    return "notAnAttribute";
}

LayoutConstraint::LayoutConstraint(const std::shared_ptr<View>& firstItem, LayoutAttribute firstAttribute,
                                   LayoutRelation relation, const std::shared_ptr<View>& secondItem,
                                   LayoutAttribute secondAttribute, CGFloat multiplier, CGFloat constant)
    : _firstItem(firstItem)
    , _secondItem(secondItem)
    , _firstAttribute(firstAttribute)
    , _secondAttribute(secondItem ? secondAttribute : LayoutAttribute::notAnAttribute)
    , _relation(relation)
    , _multiplier(multiplier)
    , _constant(constant)
{
}

std::shared_ptr<LayoutConstraint>
LayoutConstraint::make(const std::shared_ptr<View>& firstItem, LayoutAttribute firstAttribute,
                       LayoutRelation relation, const std::shared_ptr<View>& secondItem,
                       LayoutAttribute secondAttribute, CGFloat multiplier, CGFloat constant)
{
    return std::make_shared<LayoutConstraint>(firstItem, firstAttribute, relation, secondItem,
                                              secondAttribute, multiplier, constant);
}

void LayoutConstraint::setConstant(CGFloat constant)
{
    if (_constant == constant)
        return;
    _constant = constant;
    changed();
}

void LayoutConstraint::setPriority(LayoutPriority priority)
{
    priority.value = std::clamp(priority.value, 1.0f, 1000.0f);
    if (_priority == priority)
        return;
    _priority = priority;
    changed();
}

void LayoutConstraint::changed()
{
    if (!_active || !_owner)
        return;
    if (auto* engine = _owner->existingLayoutEngine())
        engine->constraintChanged(*this);
    _owner->setNeedsLayout(true);
}

void LayoutConstraint::setActive(bool active)
{
    if (active == _active)
        return;
    auto self = shared_from_this();
    if (!active) {
        if (_owner)
            _owner->uninstallConstraint(*this);
        _active = false;
        return;
    }
    auto first = firstItem();
    auto second = secondItem();
    View* owner = !first ? nullptr : second ? first->ancestorShared(*second) : first.get();
    if (!owner) {
        LOG_ERROR("Unable to activate {}: its items have no common ancestor", description());
        return;
    }
    owner->installConstraint(self);
}

void LayoutConstraint::activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints)
{
    for (const auto& constraint : constraints)
        constraint->setActive(true);
}

void LayoutConstraint::deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints)
{
    for (const auto& constraint : constraints)
        constraint->setActive(false);
}

void LayoutConstraint::Animator::setConstant(CGFloat constant)
{
    auto constraint = _constraint.lock();
    if (!constraint)
        return;
    AnimationContext& context = AnimationContext::current();
    if (context.animates())
        detail::AnimationDriver::shared().animateConstant(*constraint, constant, context);
    else
        constraint->setConstant(constant);
}

std::string LayoutConstraint::description() const
{
    auto item = [](const std::shared_ptr<View>& view) {
        return view ? fmt::format("{}:{}", view->className(), fmt::ptr(view.get())) : std::string("nil");
    };
    const char* relation = _relation == LayoutRelation::equal             ? "=="
                           : _relation == LayoutRelation::lessThanOrEqual ? "<="
                                                                          : ">=";
    std::string rhs;
    if (auto second = secondItem()) {
        rhs = _multiplier == 1 ? "" : fmt::format("{}*", _multiplier);
        rhs += fmt::format("{}.{}", item(second), layoutAttributeName(_secondAttribute));
        if (_constant != 0)
            rhs += fmt::format(" {} {}", _constant < 0 ? '-' : '+', _constant < 0 ? -_constant : _constant);
    } else {
        rhs = fmt::format("{}", _constant);
    }
    std::string name = _identifier.empty() ? "" : fmt::format(" '{}'", _identifier);
    std::string priority = _priority.isRequired() ? "" : fmt::format(" (priority {})", _priority.value);
    return fmt::format("<NSLayoutConstraint:{}{} {}.{} {} {}{}{}>", fmt::ptr(this), name, item(firstItem()),
                       layoutAttributeName(_firstAttribute), relation, rhs, priority,
                       _active ? " (active)" : "");
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::make(LayoutRelation relation, const LayoutAnchor* other,
                                                     CGFloat multiplier, CGFloat constant) const
{
    // An anchor of a view that no shared pointer holds (one asked for in the view's own constructor)
    // or that is gone names nothing: the constraint would silently lose that side.
    if (!item() || (other && !other->item()))
        LOG_ERROR("A layout constraint on {} names an anchor without a view (taken in a constructor, or of "
                  "a view that is gone): that side of the constraint is lost",
                  layoutAttributeName(_attribute));
    return LayoutConstraint::make(item(), _attribute, relation, other ? other->item() : nullptr,
                                  other ? other->attribute() : LayoutAttribute::notAnAttribute, multiplier,
                                  constant);
}

} // namespace kit
