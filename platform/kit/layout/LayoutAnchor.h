#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/layout/LayoutTypes.h"

#include <memory>

namespace kit {

// One attribute of one view, for building constraints without spelling both attributes. The
// constraints made here are not active; activate them (or use `LayoutConstraint::activate`).
class LayoutAnchor {
public:
    LayoutAnchor(std::weak_ptr<View> item, LayoutAttribute attribute)
        : _item(std::move(item))
        , _attribute(attribute)
    {
    }
    std::shared_ptr<View> item() const { return _item.lock(); }
    LayoutAttribute attribute() const { return _attribute; }

protected:
    std::shared_ptr<LayoutConstraint> make(LayoutRelation relation, const LayoutAnchor* other,
                                           CGFloat multiplier, CGFloat constant) const;

private:
    std::weak_ptr<View> _item;
    LayoutAttribute _attribute;
};

// Anchors of one axis only relate to anchors of the same axis, as on the platform.
template <typename Self> class LayoutPositionAnchor : public LayoutAnchor {
public:
    using LayoutAnchor::LayoutAnchor;
    std::shared_ptr<LayoutConstraint> constraint(const Self& other, CGFloat constant = 0) const
    {
        return make(LayoutRelation::equal, &other, 1, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqual(const Self& other,
                                                                   CGFloat constant = 0) const
    {
        return make(LayoutRelation::greaterThanOrEqual, &other, 1, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqual(const Self& other, CGFloat constant = 0) const
    {
        return make(LayoutRelation::lessThanOrEqual, &other, 1, constant);
    }
};

class LayoutXAxisAnchor final : public LayoutPositionAnchor<LayoutXAxisAnchor> {
public:
    using LayoutPositionAnchor::LayoutPositionAnchor;
};

class LayoutYAxisAnchor final : public LayoutPositionAnchor<LayoutYAxisAnchor> {
public:
    using LayoutPositionAnchor::LayoutPositionAnchor;
};

class LayoutDimension final : public LayoutAnchor {
public:
    using LayoutAnchor::LayoutAnchor;
    std::shared_ptr<LayoutConstraint> constraint(const LayoutDimension& other, CGFloat multiplier = 1,
                                                 CGFloat constant = 0) const
    {
        return make(LayoutRelation::equal, &other, multiplier, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqual(const LayoutDimension& other,
                                                                   CGFloat multiplier = 1,
                                                                   CGFloat constant = 0) const
    {
        return make(LayoutRelation::greaterThanOrEqual, &other, multiplier, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqual(const LayoutDimension& other,
                                                                CGFloat multiplier = 1,
                                                                CGFloat constant = 0) const
    {
        return make(LayoutRelation::lessThanOrEqual, &other, multiplier, constant);
    }
    // A constant size: no second item.
    std::shared_ptr<LayoutConstraint> constraint(CGFloat constant) const
    {
        return make(LayoutRelation::equal, nullptr, 1, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqual(CGFloat constant) const
    {
        return make(LayoutRelation::greaterThanOrEqual, nullptr, 1, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqual(CGFloat constant) const
    {
        return make(LayoutRelation::lessThanOrEqual, nullptr, 1, constant);
    }
};

} // namespace kit
