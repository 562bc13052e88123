#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>
#include <utility>

namespace talvo {

// A property that holds its unconnected value until it is connected, then follows another property of
// the same type or holds a fixed value. Reconnecting replaces the source: the previous one is let go
// and no longer heard.
//
// Notification: every connection notifies, whatever the value; afterwards a change of the followed
// property notifies unless the equality (by default the value type's `==`) finds the new value equal.
//
// `connect(property)` / `connectTo(property)` and `connect(constant)` / `connectToConstant(constant)`
// are the two spellings of the same two operations.
template <typename T> class ConnectableProperty final : public Property<T> {
public:
    explicit ConnectableProperty(T unconnectedValue)
        : Property<T>(std::move(unconnectedValue), defaultEquality<T>())
    {
    }
    ConnectableProperty(T unconnectedValue, WithoutEquality)
        : Property<T>(std::move(unconnectedValue), {})
    {
    }
    ConnectableProperty(T unconnectedValue, Equality<T> isEqual)
        : Property<T>(std::move(unconnectedValue), std::move(isEqual))
    {
    }

    // Follows `source` from now on (a null source is a programming error).
    void connect(std::shared_ptr<const Property<T>> source)
    {
        detail::requireProperty(source.get());
        _links.unlinkAll();
        _links.link(source, [this, property = source.get()] { this->updateValue(property->value()); });
        _source = std::move(source);
        this->replaceValue(_source->value());
    }

    // Holds a copy of `constant` from now on.
    void connect(T constant)
    {
        _links.unlinkAll();
        _source.reset();
        this->replaceValue(std::move(constant));
    }

    void connectTo(std::shared_ptr<const Property<T>> source) { connect(std::move(source)); }
    void connectToConstant(T constant) { connect(std::move(constant)); }

    // The property followed now; null while unconnected or connected to a constant.
    const std::shared_ptr<const Property<T>>& source() const { return _source; }

private:
    std::shared_ptr<const Property<T>> _source;
    detail::DependencyLinks _links;
};

} // namespace talvo
