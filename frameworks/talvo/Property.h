#pragma once

#include "frameworks/talvo/UntypedProperty.h"

#include <fmt/core.h>

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace talvo {

// Decides whether a new value equals the held one; an equal value is not a change and notifies nobody.
// An empty equality means "no equality": every set is a change.
template <typename T> using Equality = std::function<bool(const T&, const T&)>;

// Asks for a property without equality, which notifies on every set, even of the value it holds.
struct WithoutEquality {};
inline constexpr WithoutEquality withoutEquality{};

// The equality a property gets unless told otherwise: the value type's `==` where it has one (shared
// pointers and other handles therefore compare by identity, lists element by element), none otherwise.
template <typename T> Equality<T> defaultEquality()
{
    if constexpr (std::equality_comparable<T>)
        return std::equal_to<T>{};
    else
        return {};
}

// The read-only face of every property: the current value and its changes. Code that may only read and
// observe a value is handed a `std::shared_ptr<const Property<T>>` (or of `Property<T>`); the object
// behind it is the stored, derived, ... property itself.
//
// A reference from `value()` stays valid until the next change of the property.
template <typename T> class Property : public UntypedProperty {
public:
    using ValueType = T;

    const T& value() const { return _value; }

    std::string describeValue() const override
    {
        if constexpr (fmt::is_formattable<T>::value)
            return fmt::format("{}", _value);
        else
            return "<value>";
    }

protected:
    Property(T initial, Equality<T> isEqual)
        : _value(std::move(initial))
        , _isEqual(std::move(isEqual))
    {
    }

    // Takes a new value and notifies, unless the property has an equality that finds it equal to the
    // held value. Returns whether it was a change.
    bool updateValue(T newValue)
    {
        detail::assertMainThread();
        if (_isEqual && _isEqual(_value, newValue))
            return false;
        _value = std::move(newValue);
        notifySubscribers();
        return true;
    }

    // Takes a new value and notifies whatever the equality says.
    void replaceValue(T newValue)
    {
        detail::assertMainThread();
        _value = std::move(newValue);
        notifySubscribers();
    }

    bool hasEquality() const { return static_cast<bool>(_isEqual); }

private:
    T _value;
    Equality<T> _isEqual;
};

namespace detail {

// Accepts a shared pointer to any property kind and names its value type.
template <typename P>
concept PropertyKind = std::derived_from<std::remove_const_t<P>, UntypedProperty> && requires
{
    typename std::remove_const_t<P>::ValueType;
};

template <typename P> using ValueOf = typename std::remove_const_t<P>::ValueType;

} // namespace detail
} // namespace talvo
