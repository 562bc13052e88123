#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"

#include <nlohmann/json_fwd.hpp>

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

class PropertyValue;

using PropertyArray = std::vector<PropertyValue>;
using PropertyDictionary = std::map<std::string, PropertyValue>;

// The dynamic value stored in the user defaults and in property lists: a Boolean, a 64-bit integer, a
// double, a string, data, a date, an array or a dictionary with string keys. There is no null value:
// an absent value is an empty `std::optional<PropertyValue>`.
//
// Values are immutable; copies are cheap (arrays and dictionaries are shared, not copied).
class PropertyValue final {
public:
    enum class Type { boolean, integer, real, string, data, date, array, dictionary };

    PropertyValue(bool value)
        : _storage(value)
    {
    }
    PropertyValue(int value)
        : _storage(static_cast<std::int64_t>(value))
    {
    }
    PropertyValue(long value)
        : _storage(static_cast<std::int64_t>(value))
    {
    }
    PropertyValue(long long value)
        : _storage(static_cast<std::int64_t>(value))
    {
    }
    PropertyValue(double value)
        : _storage(value)
    {
    }
    PropertyValue(std::string value)
        : _storage(std::move(value))
    {
    }
    PropertyValue(std::string_view value)
        : _storage(std::string(value))
    {
    }
    PropertyValue(const char* value)
        : _storage(std::string(value))
    {
    }
    PropertyValue(Data value)
        : _storage(std::move(value))
    {
    }
    PropertyValue(Date value)
        : _storage(value)
    {
    }
    PropertyValue(PropertyArray value);
    PropertyValue(PropertyDictionary value);
    // An array of strings.
    PropertyValue(const std::vector<std::string>& strings);
    // A pointer would otherwise silently become a Boolean.
    PropertyValue(const void*) = delete;
    PropertyValue(std::nullptr_t) = delete;

    Type type() const { return static_cast<Type>(_storage.index()); }

    // Each accessor gives the value when it has that type, else nothing (no conversion).
    const bool* boolean() const { return std::get_if<bool>(&_storage); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&_storage); }
    const double* real() const { return std::get_if<double>(&_storage); }
    const std::string* string() const { return std::get_if<std::string>(&_storage); }
    const Data* data() const { return std::get_if<Data>(&_storage); }
    const Date* date() const { return std::get_if<Date>(&_storage); }
    const PropertyArray* array() const;
    const PropertyDictionary* dictionary() const;

    // A number as a double: integers and reals; nothing for other types.
    std::optional<double> number() const;

    // Content equality, deep for arrays and dictionaries. Values of different types differ, except that
    // an integer equals a real of the same numeric value (as the platform's numbers compare).
    friend bool operator==(const PropertyValue& left, const PropertyValue& right);

    // A short description for logs and test failures, such as {"a": [1, 2.5, true]}.
    std::string description() const;

    // The tagged JSON form used to store values in JSON files: Booleans, integers, finite reals,
    // strings, arrays and dictionaries are plain JSON; data is {"$data": base64}, a date is
    // {"$date": seconds since 1970}, a non-finite real is {"$real": "nan" | "inf" | "-inf"}, and a
    // dictionary whose only key is one of those tags (or "$dict") is wrapped as {"$dict": {...}}.
    nlohmann::json toTaggedJson() const;
    // Reads the tagged JSON form. Gives nothing for null, for JSON the form cannot produce, and past a
    // nesting depth of 512.
    static std::optional<PropertyValue> fromTaggedJson(const nlohmann::json& json);

private:
    std::variant<bool, std::int64_t, double, std::string, Data, Date, std::shared_ptr<const PropertyArray>,
                 std::shared_ptr<const PropertyDictionary>>
        _storage;
};

// Base64 with the standard alphabet and padding.
std::string base64EncodedString(const Data& data);
// Decodes base64; white space between characters is skipped. Nothing when the text is not base64.
std::optional<Data> dataFromBase64(std::string_view text);

// The platform's text-to-Boolean rule: true when the text, after leading white space, begins with
// Y, y, T, t or a digit 1 to 9 (after an optional sign and leading zeros); false otherwise.
bool boolValueOfText(std::string_view text);
// The platform's text-to-integer rule: leading white space, an optional sign, then decimal digits up
// to the first other character; 0 when there are none; saturates at the 64-bit limits.
std::int64_t integerValueOfText(std::string_view text);
// The text-to-double rule: the longest leading decimal number after white space (locale
// independent); 0 when there is none.
double doubleValueOfText(std::string_view text);

} // namespace foundation
