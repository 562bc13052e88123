#include "app/ui/foundation/LayoutHelpers.h"

#include "platform/kit/View.h"

#include <algorithm>

namespace app {

using kit::LayoutAttribute;
using kit::LayoutRelation;

kit::LayoutConstraints constrainTo(const std::shared_ptr<kit::View>& view,
                                   const std::shared_ptr<kit::View>& other)
{
    kit::LayoutConstraints constraints;
    for (auto attribute :
         {LayoutAttribute::top, LayoutAttribute::bottom, LayoutAttribute::leading, LayoutAttribute::trailing})
        constraints.push_back(makeConstraint(view, attribute, LayoutRelation::equal, other, attribute, 1, 0));
    return constraints;
}

void fillTo(const std::shared_ptr<kit::View>& view, const std::shared_ptr<kit::View>& other)
{
    kit::LayoutConstraint::activate(constrainTo(view, other));
}

kit::LayoutConstraints maxConstrainTo(const std::shared_ptr<kit::View>& view,
                                      const std::shared_ptr<kit::View>& other,
                                      const std::vector<kit::LayoutAttribute>& attributes)
{
    static constexpr std::pair<LayoutAttribute, LayoutRelation> kOrder[] = {
        {LayoutAttribute::leading, LayoutRelation::greaterThanOrEqual},
        {LayoutAttribute::trailing, LayoutRelation::lessThanOrEqual},
        {LayoutAttribute::top, LayoutRelation::greaterThanOrEqual},
        {LayoutAttribute::bottom, LayoutRelation::lessThanOrEqual},
        {LayoutAttribute::width, LayoutRelation::lessThanOrEqual},
        {LayoutAttribute::height, LayoutRelation::lessThanOrEqual},
    };
    kit::LayoutConstraints constraints;
    for (const auto& [attribute, relation] : kOrder) {
        if (std::find(attributes.begin(), attributes.end(), attribute) != attributes.end())
            constraints.push_back(makeConstraint(view, attribute, relation, other, attribute, 1, 0));
    }
    return constraints;
}

std::shared_ptr<kit::LayoutConstraint>
makeConstraint(const std::shared_ptr<kit::View>& item, kit::LayoutAttribute attribute,
               kit::LayoutRelation relatedBy, const std::shared_ptr<kit::View>& toItem,
               kit::LayoutAttribute toAttribute, kit::CGFloat multiplier, kit::CGFloat constant)
{
    return kit::LayoutConstraint::make(item, attribute, relatedBy, toItem, toAttribute, multiplier, constant);
}

std::shared_ptr<kit::LayoutConstraint> zeroHeightConstraint(const std::shared_ptr<kit::View>& view)
{
    return makeConstraint(view, LayoutAttribute::height, LayoutRelation::equal, nullptr,
                          LayoutAttribute::notAnAttribute, 1, 0);
}

std::shared_ptr<kit::LayoutConstraint> zeroWidthConstraint(const std::shared_ptr<kit::View>& view)
{
    return makeConstraint(view, LayoutAttribute::width, LayoutRelation::equal, nullptr,
                          LayoutAttribute::notAnAttribute, 1, 0);
}

void activateOnly(const kit::LayoutConstraints& group, const kit::LayoutConstraints& active)
{
    kit::LayoutConstraints others;
    for (const auto& constraint : group) {
        if (std::find(active.begin(), active.end(), constraint) == active.end())
            others.push_back(constraint);
    }
    kit::LayoutConstraint::deactivate(others);
    kit::LayoutConstraint::activate(active);
}

} // namespace app
