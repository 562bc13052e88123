#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>
#include <utility>

namespace talvo {

// A read-only view of another property: its value is the parent's, and it notifies exactly when the
// parent does. Lets an owner expose a private stored property without handing out its setter. Keeps
// the parent alive.
template <typename T> class PassThroughProperty final : public Property<T> {
public:
    explicit PassThroughProperty(std::shared_ptr<const Property<T>> parentProperty)
        : Property<T>((detail::requireProperty(parentProperty.get()), parentProperty->value()), {})
        , _parent(std::move(parentProperty))
    {
        _links.link(_parent, [this] { this->replaceValue(_parent->value()); });
    }

    template <detail::PropertyKind P>
    static std::shared_ptr<PassThroughProperty> create(std::shared_ptr<P> parentProperty)
    {
        return std::make_shared<PassThroughProperty>(std::move(parentProperty));
    }

private:
    std::shared_ptr<const Property<T>> _parent;
    detail::DependencyLinks _links;
};

// A pass-through over `parent`, its value type taken from the parent.
template <detail::PropertyKind P> auto passThrough(std::shared_ptr<P> parent)
{
    return std::make_shared<PassThroughProperty<detail::ValueOf<P>>>(std::move(parent));
}

} // namespace talvo
