#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace talvo {

// Our stand-in for key-value access to a property from bindings declared in interface files: the
// wrapped property's current value is readable under the key "value" (type-erased in a `std::any`
// holding the property's value type) and its changes are observable. Made by `makeKvoCompatible`.
// Read-only; bindings that write use `TwoWayKvoCompatibleProperty`.
class KvoCompatibleProperty {
public:
    static constexpr std::string_view kValueKey = "value";

    KvoCompatibleProperty(const KvoCompatibleProperty&) = delete;
    KvoCompatibleProperty& operator=(const KvoCompatibleProperty&) = delete;
    virtual ~KvoCompatibleProperty();

    // The value under `key`. Only "value" exists; another key is a binding fault in an interface file:
    // it is logged and gives an empty `std::any`.
    std::any valueForKey(std::string_view key) const;

    // Observes the value under `key` ("value") until `lifetime` ends: the callback runs after every
    // change, never at once. Returns false, and logs, for an unknown key.
    bool addObserver(std::string_view key, std::function<void()> callback, Lifetime& lifetime) const;

    const std::shared_ptr<const UntypedProperty>& property() const { return _property; }

protected:
    using Reader = std::function<std::any()>;
    KvoCompatibleProperty(std::shared_ptr<const UntypedProperty> property, Reader read);
    bool isKnownKey(std::string_view key, std::string_view operation) const;

private:
    std::shared_ptr<const UntypedProperty> _property;
    Reader _read;
};

// A key-value wrapper that bindings may also write: a write sets the wrapped stored property, which
// notifies as any set does.
class TwoWayKvoCompatibleProperty final : public KvoCompatibleProperty {
public:
    using Writer = std::function<bool(const std::any&)>;
    TwoWayKvoCompatibleProperty(std::shared_ptr<const UntypedProperty> property, Reader read, Writer write);

    // Sets the value under `key` ("value"). A value of another type than the property's, or an unknown
    // key, changes nothing, is logged and returns false.
    bool setValueForKey(const std::any& value, std::string_view key);

private:
    Writer _write;
};

template <detail::PropertyKind P>
std::shared_ptr<KvoCompatibleProperty> makeKvoCompatible(std::shared_ptr<P> property)
{
    struct Wrapper final : KvoCompatibleProperty {
        Wrapper(std::shared_ptr<const UntypedProperty> property, Reader read)
            : KvoCompatibleProperty(std::move(property), std::move(read))
        {
        }
    };
    auto read = [property] { return std::any(property->value()); };
    return std::make_shared<Wrapper>(std::move(property), std::move(read));
}

template <typename T>
std::shared_ptr<TwoWayKvoCompatibleProperty>
makeTwoWayKvoCompatible(std::shared_ptr<StoredProperty<T>> property)
{
    auto read = [property] { return std::any(property->value()); };
    auto write = [property](const std::any& value) {
        const T* typed = std::any_cast<T>(&value);
        if (!typed)
            return false;
        property->setValue(*typed);
        return true;
    };
    return std::make_shared<TwoWayKvoCompatibleProperty>(property, std::move(read), std::move(write));
}

} // namespace talvo
