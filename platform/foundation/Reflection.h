#pragma once

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Date.h"

#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace foundation {

// One stored property's value as reflection sees it: the value itself, type-erased, and what the
// state dump asks of it.
struct ReflectedValue {
    // A copy of the value, unwrapped from its optional; empty for an empty optional, for a reactive
    // property read through its traits and for types that cannot be copied.
    std::any value;
    // The object, when the value is a reference to one (a shared or weak pointer), to reflect further.
    std::optional<AnyObject> object;
    // The value's text form ("true", "42", "0.5", "2026-03-05 14:07:09 +0000", ["a", "b"]): present
    // for encodable values, arrays and reactive properties (their current value); absent for empty
    // optionals, objects, closures and other types that have no text.
    std::optional<std::string> text;
    std::string typeName;
    bool isReactive = false;
    bool isArray = false;
    bool isEncodable = false;
    bool isEmptyOptional = false;

    template <typename V> const V* valueAs() const { return std::any_cast<V>(&value); }
};

// The customisation point for a type's reflection. Specialise it with a static
// `ReflectedValue reflect(const V&)` (a reactive framework does, for its property types, setting
// `isReactive`; a value type with a text form may); other types follow the rules of `reflectValue`.
template <typename V, typename Enable = void> struct ReflectionTraits {
};

template <typename V>
concept HasReflectionTraits = requires(const V& value)
{
    {
        ReflectionTraits<V>::reflect(value)
        } -> std::same_as<ReflectedValue>;
};

// The reflected form of a value. Booleans, numbers, strings and dates are encodable with their text;
// an optional is empty or its value; a vector is an array whose text lists its elements' texts (strings
// quoted, reactive elements by their current value, objects by their type name); a map with string
// keys is encodable when its values are; a shared or weak pointer is its object (or an empty optional
// when null; an object with a `description()` also has that text), unless it points to a type with
// reflection traits, which is then reflected itself.
// A value with a raw text (an enumeration with a `rawValue(e)` function beside it, found by
// argument-dependent lookup, or a type with a `rawValue()` member) is encodable with that text; an
// enumeration without raw values but with a `caseName(e)` function beside it has its case's name as its
// text, and a value of a class with a `description()` member has that. Everything else (closures, other
// enums, other classes) has no text.
template <typename V> ReflectedValue reflectValue(const V& value);

// Whether V has a raw text as `reflectValue` takes it.
template <typename V>
concept HasRawValueFunction = std::is_enum_v<V> && requires(const V& value)
{
    {
        rawValue(value)
        } -> std::convertible_to<std::string_view>;
};
template <typename V>
concept HasRawValueMember = std::is_class_v<V> && requires(const V& value)
{
    {
        value.rawValue()
        } -> std::convertible_to<std::string_view>;
};
template <typename V>
concept HasCaseNameFunction = std::is_enum_v<V> && requires(const V& value)
{
    {
        caseName(value)
        } -> std::convertible_to<std::string_view>;
};
template <typename V>
concept HasDescriptionMember = std::is_class_v<V> && requires(const V& value)
{
    {
        value.description()
        } -> std::convertible_to<std::string>;
};

namespace detail {

std::string textOfDouble(double value);
std::string quotedText(std::string_view text);
std::string listText(const std::vector<std::string>& elements);
std::string mapText(const std::vector<std::pair<std::string, std::string>>& entries);

template <typename V> struct IsOptional : std::false_type {
};
template <typename V> struct IsOptional<std::optional<V>> : std::true_type {
};
template <typename V> struct IsReflectedVector : std::false_type {
};
template <typename V, typename A> struct IsReflectedVector<std::vector<V, A>> : std::true_type {
};
template <typename V> struct IsReflectedStringMap : std::false_type {
};
template <typename V, typename C, typename A>
struct IsReflectedStringMap<std::map<std::string, V, C, A>> : std::true_type {
};
template <typename V> struct IsSharedPointer : std::false_type {
};
template <typename V> struct IsSharedPointer<std::shared_ptr<V>> : std::true_type {
};
template <typename V> struct IsWeakPointer : std::false_type {
};
template <typename V> struct IsWeakPointer<std::weak_ptr<V>> : std::true_type {
};

template <typename V> ReflectedValue encodable(const V& value, std::string text)
{
    ReflectedValue result;
    result.value = value;
    result.text = std::move(text);
    result.typeName = demangledTypeName(typeid(V));
    result.isEncodable = true;
    return result;
}

// An element's text inside a list or map.
template <typename V> std::string elementText(const V& element)
{
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return quotedText(element);
    } else {
        ReflectedValue reflected = reflectValue(element);
        if (reflected.isEmptyOptional)
            return "nil";
        return reflected.text ? *reflected.text : reflected.typeName;
    }
}

template <typename P> ReflectedValue reflectPointer(const std::shared_ptr<P>& pointer)
{
    if (!pointer) {
        ReflectedValue empty;
        empty.typeName = demangledTypeName(typeid(P));
        empty.isEmptyOptional = true;
        return empty;
    }
    if constexpr (HasReflectionTraits<std::remove_const_t<P>>) {
        return ReflectionTraits<std::remove_const_t<P>>::reflect(*pointer);
    } else {
        ReflectedValue result;
        result.value = pointer;
        result.object = AnyObject::of(pointer);
        // An object that describes itself (a device by its name) also has that text.
        if constexpr (HasDescriptionMember<std::remove_const_t<P>>)
            result.text = std::string(pointer->description());
        if (const Class* runtimeClass = result.object->runtimeClass())
            result.typeName = runtimeClass->typeName();
        else
            result.typeName = demangledTypeName(result.object->dynamicType());
        return result;
    }
}

} // namespace detail

template <typename V> ReflectedValue reflectValue(const V& value)
{
    if constexpr (HasReflectionTraits<V>) {
        return ReflectionTraits<V>::reflect(value);
    } else if constexpr (std::is_same_v<V, bool>) {
        return detail::encodable(value, value ? "true" : "false");
    } else if constexpr (std::is_integral_v<V>) {
        return detail::encodable(value, std::to_string(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        return detail::encodable(value, detail::textOfDouble(static_cast<double>(value)));
    } else if constexpr (std::is_same_v<V, std::string>) {
        return detail::encodable(value, value);
    } else if constexpr (std::is_same_v<V, Date>) {
        return detail::encodable(value, value.description());
    } else if constexpr (HasRawValueFunction<V>) {
        return detail::encodable(value, std::string(std::string_view(rawValue(value))));
    } else if constexpr (HasRawValueMember<V>) {
        return detail::encodable(value, std::string(std::string_view(value.rawValue())));
    } else if constexpr (HasCaseNameFunction<V>) {
        ReflectedValue result;
        result.value = value;
        result.text = std::string(std::string_view(caseName(value)));
        result.typeName = demangledTypeName(typeid(V));
        return result;
    } else if constexpr (HasDescriptionMember<V>) {
        ReflectedValue result;
        if constexpr (std::is_copy_constructible_v<V>)
            result.value = value;
        result.text = std::string(value.description());
        result.typeName = demangledTypeName(typeid(V));
        return result;
    } else if constexpr (detail::IsOptional<V>::value) {
        if (value)
            return reflectValue(*value);
        ReflectedValue empty;
        empty.typeName = demangledTypeName(typeid(typename V::value_type));
        empty.isEmptyOptional = true;
        return empty;
    } else if constexpr (detail::IsReflectedVector<V>::value) {
        std::vector<std::string> elements;
        elements.reserve(value.size());
        for (const auto& element : value)
            elements.push_back(detail::elementText(element));
        ReflectedValue result;
        if constexpr (std::is_copy_constructible_v<V>)
            result.value = value;
        result.text = detail::listText(elements);
        result.typeName = demangledTypeName(typeid(V));
        result.isArray = true;
        result.isEncodable = value.empty() || reflectValue(value.front()).isEncodable;
        return result;
    } else if constexpr (detail::IsReflectedStringMap<V>::value) {
        std::vector<std::pair<std::string, std::string>> entries;
        bool encodable = true;
        for (const auto& [key, element] : value) {
            entries.emplace_back(detail::quotedText(key), detail::elementText(element));
            encodable = encodable && reflectValue(element).isEncodable;
        }
        ReflectedValue result;
        if constexpr (std::is_copy_constructible_v<V>)
            result.value = value;
        result.typeName = demangledTypeName(typeid(V));
        if (encodable) {
            result.text = detail::mapText(entries);
            result.isEncodable = true;
        }
        return result;
    } else if constexpr (detail::IsSharedPointer<V>::value) {
        return detail::reflectPointer(value);
    } else if constexpr (detail::IsWeakPointer<V>::value) {
        return detail::reflectPointer(value.lock());
    } else {
        ReflectedValue result;
        if constexpr (std::is_copy_constructible_v<V>)
            result.value = value;
        result.typeName = demangledTypeName(typeid(V));
        return result;
    }
}

// How to read one stored property from an object of the class that declares it.
struct PropertyDescriptor {
    std::string name;
    // Receives the declaring class's part of the object.
    std::function<ReflectedValue(const void* object)> read;
};

// The stored properties of one class, in declaration order, as the class registers them:
//
//   foundation::Reflection::registerStoredProperties(foundation::StoredProperties<MainViewModel>()
//       .add("title", &MainViewModel::_title)
//       .addReactive("isMuted", [](const MainViewModel& model) { return model._isMuted->value(); }));
template <typename T> class StoredProperties final {
public:
    // A data member, reflected by its type.
    template <typename V>
    requires(!std::is_function_v<V>) StoredProperties& add(std::string name, V T::*member)
    {
        return add(std::move(name), [member](const T& object) -> const V& { return object.*member; });
    }

    // A value the class computes from its state, for members it keeps in another form.
    template <typename Getter>
    requires std::invocable<const Getter&, const T&> StoredProperties& add(std::string name, Getter getter)
    {
        return append(std::move(name), [getter = std::move(getter)](const void* object) {
            return reflectValue(getter(*static_cast<const T*>(object)));
        });
    }

    // A reactive property, read as its current value, which `getter` returns.
    template <typename Getter>
    requires std::invocable<const Getter&, const T&> StoredProperties& addReactive(std::string name,
                                                                                   Getter getter)
    {
        return append(std::move(name), [getter = std::move(getter)](const void* object) {
            ReflectedValue result = reflectValue(getter(*static_cast<const T*>(object)));
            result.isReactive = true;
            return result;
        });
    }

    std::vector<PropertyDescriptor> descriptors() && { return std::move(_descriptors); }

private:
    StoredProperties& append(std::string name, std::function<ReflectedValue(const void*)> read)
    {
        precondition(!name.empty(), "A stored property needs a name");
        _descriptors.push_back({std::move(name), std::move(read)});
        return *this;
    }
    std::vector<PropertyDescriptor> _descriptors;
};

// Registers T in the class registry under `name` and its stored properties, in one call: the form for a
// namespace-scope constant in the class's own source file,
//
//   const bool reflected = foundation::reflectClass("UserSession",
//       foundation::StoredProperties<UserSession>().add("fullName", ...));
//
// Returns true. A class whose table is there already keeps it, so that each of its constructors may
// make the call.
template <typename T> bool reflectClass(std::string name, StoredProperties<T> properties);

// Reads the stored properties that classes register, by name or all of a class's own, for the state
// dump and for reading a property by name. A class registers its own properties once, beside its
// registration in the class registry; inherited ones belong to the base class's table. Safe to use
// from any thread; reading runs the class's getters on the caller's thread.
class Reflection final {
public:
    Reflection() = delete;

    // A second table for the same class is a wiring fault and stops the program.
    template <typename T> static void registerStoredProperties(StoredProperties<T> properties)
    {
        registerDescriptors(typeid(T), std::move(properties).descriptors());
    }

    // The properties that the object's class itself declares (not those of its base classes), in
    // declaration order, with their current values. Empty when its class registered none.
    static std::vector<std::pair<std::string, ReflectedValue>> storedProperties(const AnyObject& object);

    // The value of the property `name` (whole-text equality) of the object's class, else of its base
    // classes, nearest first; absent when none of them has one.
    static std::optional<ReflectedValue> getPropertyValue(std::string_view name, const AnyObject& object);
    template <typename T>
    static std::optional<ReflectedValue> getPropertyValue(std::string_view name,
                                                          const std::shared_ptr<T>& object)
    {
        if (!object)
            return std::nullopt;
        return getPropertyValue(name, AnyObject::of(object));
    }

    // The names of the type's own properties, in declaration order.
    static std::vector<std::string> storedPropertyNames(std::type_index type);
    // Whether the type registered its table (perhaps an empty one).
    static bool hasStoredProperties(std::type_index type);

private:
    static void registerDescriptors(std::type_index type, std::vector<PropertyDescriptor> descriptors);
};

template <typename T> bool reflectClass(std::string name, StoredProperties<T> properties)
{
    ClassRegistry::shared().registerClass<T>(std::move(name));
    if (!Reflection::hasStoredProperties(typeid(T)))
        Reflection::registerStoredProperties(std::move(properties));
    return true;
}

} // namespace foundation
