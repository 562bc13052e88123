#pragma once

#include "frameworks/talvo/Property.h"

#include <utility>

namespace talvo {

// A property whose value is set by its owner.
//
// Notification: with an equality (by default the value type's `==`, or one passed in), setting the
// value it already holds notifies nobody; made with `withoutEquality` (or over a type without `==`),
// every set notifies. `notifyUnchanged()` is the one forced emission.
//
// Subscribers run inside `setValue`, in subscription order, and read the new value from `value()`.
template <typename T> class StoredProperty final : public Property<T> {
public:
    explicit StoredProperty(T initial)
        : Property<T>(std::move(initial), defaultEquality<T>())
    {
    }
    StoredProperty(T initial, WithoutEquality)
        : Property<T>(std::move(initial), {})
    {
    }
    StoredProperty(T initial, Equality<T> isEqual)
        : Property<T>(std::move(initial), std::move(isEqual))
    {
    }

    // Returns whether the set was a change (and so notified).
    bool setValue(T newValue) { return this->updateValue(std::move(newValue)); }

    // Notifies every subscriber without changing the value.
    void notifyUnchanged()
    {
        detail::assertMainThread();
        this->notifySubscribers();
    }
};

} // namespace talvo
