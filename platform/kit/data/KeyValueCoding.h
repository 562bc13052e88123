#pragma once

#include "platform/kit/controllers/KeyValueSource.h"

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace kit {

using KeyValueObject = std::shared_ptr<KeyValueSource>;

namespace detail {
using ObjectConverter = std::function<KeyValueObject(const std::any&)>;
using ArrayConverter = std::function<std::vector<KeyValueObject>(const std::any&)>;
void registerKeyValueConverters(std::type_index object, ObjectConverter toObject, std::type_index array,
                                ArrayConverter toArray);
} // namespace detail

// Values are type-erased, so an object reached through a key (an entry's "speaking" wrapper, the
// entries of a list) is recognised by the exact type its `std::any` holds. These are known from the
// start: `std::shared_ptr<KeyValueSource>`, `std::shared_ptr<KeyValueObservable>`, and lists of either
// (`std::vector<...>`, or `std::vector<std::any>` of them). A model type of the app joins them with
// `registerKeyValueType<T>()`, once, before its values are read by key path; registering again is
// harmless.
template <typename T>
requires std::derived_from<T, KeyValueSource>
void registerKeyValueType()
{
    detail::registerKeyValueConverters(
        std::type_index(typeid(std::shared_ptr<T>)),
        [](const std::any& value) -> KeyValueObject {
            return std::any_cast<const std::shared_ptr<T>&>(value);
        },
        std::type_index(typeid(std::vector<std::shared_ptr<T>>)),
        [](const std::any& value) {
            const auto& list = std::any_cast<const std::vector<std::shared_ptr<T>>&>(value);
            return std::vector<KeyValueObject>(list.begin(), list.end());
        });
}

// The object a value holds; null when it holds none (or an empty pointer).
KeyValueObject keyValueObject(const std::any& value);
// The objects of a list value; nothing when the value is not a list of objects. An empty value is an
// empty list.
std::optional<std::vector<KeyValueObject>> keyValueArray(const std::any& value);

// Reads a dotted key path ("speaking.value"): each key but the last must lead to an object. Empty
// when a step leads nowhere.
std::any valueForKeyPath(const KeyValueSource& object, std::string_view keyPath);

// Observes a dotted key path: `callback` runs after a change of any key along it. When an object in
// the middle of the path is replaced, the keys behind it are observed on the new object from then on.
// Observing stops when the returned observation is dropped.
[[nodiscard]] KeyValueSource::Observation
observeKeyPath(const KeyValueObject& object, std::string_view keyPath, std::function<void()> callback);

// A model that answers dotted key paths from a root object, so a binding of one key can follow
// "objectValue.name.value"-style paths: `valueForKey("name.value")` reads the path on the root.
class KeyPathSource final : public KeyValueSource {
public:
    explicit KeyPathSource(KeyValueObject root)
        : _root(std::move(root))
    {
    }
    const KeyValueObject& root() const { return _root; }
    std::any valueForKey(std::string_view keyPath) const override;
    [[nodiscard]] Observation addObserver(std::string_view keyPath, std::function<void()> callback) override;
    // Writes the last key of the path on the object before it.
    bool setValueForKey(const std::any& value, std::string_view keyPath) override;

private:
    KeyValueObject _root;
};

} // namespace kit
