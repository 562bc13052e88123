#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/Result.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// Keyed archiving: objects turned into data by class name and keyed fields, and back.
//
// The archive is UTF-8 JSON: {"$archiver": "CorvanaKeyedArchive", "$version": 1, "$root": value}, where
// an object is {"$class": name, "$fields": {key: value}}, an array is a JSON array, and Booleans,
// integers, reals, strings, data, dates, dictionaries, index sets and rectangles have forms of their own.
// Object graphs are trees: an object shared twice is archived twice and decoded as two equal objects;
// a cycle is a programming error.
//
// Decoding is restricted to the classes the caller names: `unarchivedObject<Device>(data)` accepts
// only an archive whose root names the class under which `Device` is known, and a decoder asking for a
// nested object names its class too. Any other class name, unknown or known, is an error value, never an
// object of another class and never a crash.

namespace foundation {

class KeyedArchiver;
class KeyedUnarchiver;

// The platform's value object that wraps a rectangle: origin x, origin y, width, height.
struct RectValue {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const RectValue&, const RectValue&) = default;
};

// An object that can be archived. A class that can also be unarchived (`Archivable`) provides:
//     static constexpr std::string_view kArchiveClassName = "Module.ClassName"; // its own name
//     static std::shared_ptr<T> decode(KeyedUnarchiver& coder); // nullptr refuses the data
class Coding {
public:
    virtual ~Coding() = default;
    // The class's own name, used unless `KeyedArchiver::setClassName` maps the class to another.
    virtual std::string_view archiveClassName() const = 0;
    virtual void encode(KeyedArchiver& coder) const = 0;
};

template <typename T>
concept Archivable = std::derived_from<T, Coding> && requires(KeyedUnarchiver& coder)
{
    {
        T::kArchiveClassName
        } -> std::convertible_to<std::string_view>;
    {
        T::decode(coder)
        } -> std::convertible_to<std::shared_ptr<T>>;
};

struct ArchiveError {
    enum class Kind {
        corruptData,     // not an archive of this format
        unexpectedClass, // a class name other than the ones the caller expects, known or not
        typeMismatch,    // a value of another kind than asked for (an array where an object was asked...)
        refused,         // a class's decoder refused its data
    };
    Kind kind = Kind::corruptData;
    std::string message;
};

template <typename T> using ArchiveResult = Result<T, ArchiveError>;

// Writes an archive. Objects' `encode` calls the `encode…` members with their keys.
class KeyedArchiver final {
public:
    // Process-wide: objects of class T are archived under `className` from now on ("Zelk.AVDevice").
    // Set once at start-up, before anything is archived.
    template <Archivable T> static void setClassName(std::string className)
    {
        setClassName(std::type_index(typeid(T)), std::move(className));
    }
    // The name objects of the type are archived under: the mapped one, else their own.
    static std::string className(const Coding& object);

    // Archives of one root value.
    static Data archivedData(const std::shared_ptr<const Coding>& rootObject);
    template <std::derived_from<Coding> T>
    static Data archivedData(const std::vector<std::shared_ptr<T>>& rootObjects)
    {
        KeyedArchiver archiver;
        return archiver.finish(archiver.encodeObjectArray(rootObjects));
    }
    static Data archivedData(const IndexSet& rootIndexSet);
    static Data archivedData(const RectValue& rootRect);
    static Data archivedData(const PropertyValue& rootValue);

    void encode(bool value, std::string_view key);
    void encode(int value, std::string_view key) { encode(static_cast<std::int64_t>(value), key); }
    void encode(long value, std::string_view key);
    void encode(long long value, std::string_view key) { encode(static_cast<long>(value), key); }
    void encode(double value, std::string_view key);
    void encode(const char* value, std::string_view key) { encode(std::string(value), key); }
    void encode(const std::string& value, std::string_view key);
    void encode(const Data& value, std::string_view key);
    void encode(const Date& value, std::string_view key);
    void encode(const IndexSet& value, std::string_view key);
    void encode(const RectValue& value, std::string_view key);
    // A null object encodes nothing: the key reads as absent.
    void encode(const std::shared_ptr<const Coding>& object, std::string_view key);
    template <std::derived_from<Coding> T> void encode(const std::shared_ptr<T>& object, std::string_view key)
    {
        encode(std::shared_ptr<const Coding>(object), key);
    }
    template <std::derived_from<Coding> T>
    void encode(const std::vector<std::shared_ptr<T>>& objects, std::string_view key)
    {
        setField(key, encodeObjectArray(objects));
    }
    // Any property value (arrays and dictionaries included).
    void encodeValue(const PropertyValue& value, std::string_view key);

private:
    KeyedArchiver() = default;
    static void setClassName(std::type_index type, std::string className);
    template <typename T> nlohmann::json encodeObjectArray(const std::vector<std::shared_ptr<T>>& objects)
    {
        auto array = nlohmann::json::array();
        for (const auto& object : objects)
            array.push_back(encodeObject(*object));
        return array;
    }
    nlohmann::json encodeObject(const Coding& object);
    void setField(std::string_view key, nlohmann::json value);
    Data finish(nlohmann::json root) const;

    std::vector<nlohmann::json> _fields;  // the fields of the objects being encoded, innermost last
    std::vector<const Coding*> _encoding; // the objects being encoded, to refuse cycles
};

// Reads an archive, within the classes the caller expects.
class KeyedUnarchiver final {
public:
    // Process-wide: the archived class name decodes as class T ("Zelk.AVDevice" as the device class).
    // Set once at start-up, before anything is unarchived.
    template <Archivable T> static void setClass(std::string className)
    {
        setClass(std::type_index(typeid(T)), std::move(className));
    }

    template <Archivable T> static ArchiveResult<std::shared_ptr<T>> unarchivedObject(const Data& data)
    {
        auto unarchiver = open(data);
        if (!unarchiver)
            return unarchiver.error();
        auto object = unarchiver->template decodeObjectValue<T>(unarchiver->_root, "root");
        if (unarchiver->_error)
            return *unarchiver->_error;
        return object;
    }

    template <Archivable T>
    static ArchiveResult<std::vector<std::shared_ptr<T>>> unarchivedArrayOfObjects(const Data& data)
    {
        auto unarchiver = open(data);
        if (!unarchiver)
            return unarchiver.error();
        auto objects = unarchiver->template decodeObjectArray<T>(unarchiver->_root, "root");
        if (unarchiver->_error)
            return *unarchiver->_error;
        return std::move(*objects);
    }

    // An index set of more than 2^20 indices (all its ranges together) is corrupt data.
    static ArchiveResult<IndexSet> unarchivedIndexSet(const Data& data);
    static ArchiveResult<RectValue> unarchivedRect(const Data& data);
    // A property value; an archive holding any object is refused.
    static ArchiveResult<PropertyValue> unarchivedValue(const Data& data);

    // Reads inside a class's `decode`. An absent key gives the platform's absent value (false, 0,
    // nothing); a value of another kind gives the same and fails the whole unarchive.
    bool containsValue(std::string_view key) const;
    bool decodeBool(std::string_view key);
    std::int64_t decodeInt64(std::string_view key);
    double decodeDouble(std::string_view key);
    std::optional<std::string> decodeString(std::string_view key);
    std::optional<Data> decodeData(std::string_view key);
    std::optional<Date> decodeDate(std::string_view key);
    std::optional<IndexSet> decodeIndexSet(std::string_view key);
    std::optional<RectValue> decodeRect(std::string_view key);
    std::optional<PropertyValue> decodeValue(std::string_view key);

    // A nested object of class U (and only U).
    template <Archivable U> std::shared_ptr<U> decodeObject(std::string_view key)
    {
        const auto* field = find(key);
        return field ? decodeObjectValue<U>(*field, std::string(key)) : nullptr;
    }
    template <Archivable U>
    std::optional<std::vector<std::shared_ptr<U>>> decodeArrayOfObjects(std::string_view key)
    {
        const auto* field = find(key);
        if (!field)
            return std::nullopt;
        return decodeObjectArray<U>(*field, std::string(key));
    }

    // A decoder that finds its data unusable says why; the unarchive then fails with `refused`.
    void failWithError(std::string message);
    bool hasFailed() const { return _error.has_value(); }

private:
    explicit KeyedUnarchiver(nlohmann::json root)
        : _root(std::move(root))
    {
    }
    static void setClass(std::type_index type, std::string className);
    // Whether an archived class name stands for the type whose own name is `ownName`.
    static bool nameMatches(std::string_view archivedName, std::type_index type, std::string_view ownName);
    static ArchiveResult<KeyedUnarchiver> open(const Data& data);

    const nlohmann::json* find(std::string_view key) const;
    void fail(ArchiveError::Kind kind, std::string message);
    // The fields of an object value of the expected class, or null after recording the error.
    const nlohmann::json* objectFields(const nlohmann::json& value, std::type_index type,
                                       std::string_view ownName, const std::string& where);

    template <Archivable U>
    std::shared_ptr<U> decodeObjectValue(const nlohmann::json& value, const std::string& where)
    {
        if (_error)
            return nullptr;
        if (_fields.size() >= kMaximumDepth) {
            fail(ArchiveError::Kind::corruptData, "objects are nested too deeply at " + where);
            return nullptr;
        }
        const auto* fields = objectFields(value, std::type_index(typeid(U)), U::kArchiveClassName, where);
        if (!fields)
            return nullptr;
        _fields.push_back(fields);
        std::shared_ptr<U> object = U::decode(*this);
        _fields.pop_back();
        if (_error)
            return nullptr;
        if (!object)
            fail(ArchiveError::Kind::refused,
                 "the " + std::string(U::kArchiveClassName) + " in " + where + " could not be decoded");
        return object;
    }

    template <Archivable U>
    std::optional<std::vector<std::shared_ptr<U>>> decodeObjectArray(const nlohmann::json& value,
                                                                     const std::string& where)
    {
        if (_error)
            return std::nullopt;
        if (!value.is_array()) {
            fail(ArchiveError::Kind::typeMismatch, where + " is not an array");
            return std::nullopt;
        }
        std::vector<std::shared_ptr<U>> objects;
        objects.reserve(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            auto object = decodeObjectValue<U>(value[index], where + "[" + std::to_string(index) + "]");
            if (!object)
                return std::nullopt;
            objects.push_back(std::move(object));
        }
        return objects;
    }

    static constexpr std::size_t kMaximumDepth = 256;
    nlohmann::json _root;
    std::vector<const nlohmann::json*> _fields; // the fields of the objects being decoded, innermost last
    std::optional<ArchiveError> _error;
};

} // namespace foundation
