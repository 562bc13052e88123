#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>

namespace kit {

// What a binding needs of a model: read a value by key, hear of its changes, and (for two-way
// bindings) write it. The app adapts its key-value-compatible properties to this (a property wrapper
// answers the key "value"; its subscription id goes into the observation's deleter).
//
// Values are type-erased: a binding reads the types its target expects (bool, std::string, double,
// int, images and fonts by shared pointer or value) and treats an empty value as "nothing".
//
// Adapting a key-value-compatible property of the app: `valueForKey` and `setValueForKey` forward to
// the property's own; `addObserver` forwards too and returns a small non-null holder of the property
// and the subscription id whose destructor removes the observer (null when the property refused the
// key).
class KeyValueSource {
public:
    // Alive while observing: dropping the last copy ends the observation.
    using Observation = std::shared_ptr<void>;

    virtual ~KeyValueSource() = default;

    virtual std::any valueForKey(std::string_view key) const = 0;
    // `callback` runs after every change of the value under `key`, never at once. Null for a key the
    // source does not have (after logging it).
    [[nodiscard]] virtual Observation addObserver(std::string_view key, std::function<void()> callback) = 0;
    // Writes the value under `key`; false when the key is read-only, unknown or the type does not fit.
    virtual bool setValueForKey(const std::any& /*value*/, std::string_view /*key*/) { return false; }
};

} // namespace kit
