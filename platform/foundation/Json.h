#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// JSON coding over nlohmann-json, with the rules of the platform's standard decoder: keys are exact
// (no conversion), unknown keys are ignored, a member that is absent or JSON null counts as absent,
// types are strict (a Boolean is no number, a number no string, 12.5 no integer), and every failure is
// a typed error value that names where it happened. Nothing here throws.

namespace foundation {

struct JsonError {
    enum class Kind {
        dataCorrupted, // not JSON at all
        keyNotFound,   // a required key is absent
        valueNotFound, // a required value is JSON null
        typeMismatch,  // a value of another type, or a number out of range
    };
    Kind kind = Kind::dataCorrupted;
    // Where: keys joined by ".", array indices in brackets ("corvanaapp.preferred_media.video_in[2]").
    std::string codingPath;
    std::string message;

    // "typeMismatch at a.b: expected a Boolean, found a string"
    std::string description() const;
};

template <typename T> using JsonResult = Result<T, JsonError>;

// Arrays and objects nested deeper than this are refused by `parseJson`: the JSON library copies and
// writes documents recursively, so deeper nesting could exhaust the stack.
constexpr std::size_t kMaximumJsonDepth = 512;

// The deepest nesting of arrays and objects in JSON text (strings are skipped), stopping early once it
// exceeds `limit`. Cheap; for checking outside input before parsing it.
std::size_t jsonNestingDepth(std::string_view text, std::size_t limit = kMaximumJsonDepth);

// Parses JSON text. Invalid text, or text nested deeper than `kMaximumJsonDepth`, is a `dataCorrupted`
// error.
JsonResult<nlohmann::json> parseJson(std::string_view text);
JsonResult<nlohmann::json> parseJson(const Data& data);

// Compact JSON text ({"a":1,"b":"x"}), as the platform's default encoder writes it. Strings that are not
// valid UTF-8 have their bad bytes replaced rather than failing.
std::string jsonText(const nlohmann::json& json);
Data jsonData(const nlohmann::json& json);

// Sets `object[key]` only when the value is present, so absent members are omitted.
template <typename T>
void setJsonIfPresent(nlohmann::json& object, std::string_view key, const std::optional<T>& value)
{
    if (value)
        object[std::string(key)] = *value;
}

// Decoding one value with strict types. Supported: bool (JSON true or false only), std::int64_t (a
// number with a whole value within 64 bits), int (the same within 32 bits), double (any number),
// std::string, std::vector<T> and std::map<std::string, T> of supported types, and nlohmann::json
// (anything but null). JSON null is a `valueNotFound` error.
template <typename T>
JsonResult<T> decodeJson(const nlohmann::json& value, const std::string& codingPath = {});

// The members of a JSON object. Borrows the JSON it reads: the JSON must outlive the reader.
class JsonObjectReader final {
public:
    // Fails with `typeMismatch` when the value is not an object (`valueNotFound` when it is null).
    static JsonResult<JsonObjectReader> make(const nlohmann::json& value, std::string codingPath = {});

    // Whether the key is there with a value other than null.
    bool contains(std::string_view key) const;

    // A required member: absent is `keyNotFound`, null is `valueNotFound`, another type `typeMismatch`.
    template <typename T> JsonResult<T> decode(std::string_view key) const
    {
        const auto* member = find(key);
        if (!member)
            return JsonError{JsonError::Kind::keyNotFound, pathOf(key), "no value for the key"};
        return decodeJson<T>(*member, pathOf(key));
    }

    // An optional member: absent or null gives nothing; a value of another type is still an error.
    template <typename T> JsonResult<std::optional<T>> decodeIfPresent(std::string_view key) const
    {
        const auto* member = find(key);
        if (!member || member->is_null())
            return std::optional<T>{};
        auto decoded = decodeJson<T>(*member, pathOf(key));
        if (!decoded)
            return decoded.error();
        return std::optional<T>(std::move(decoded).value());
    }

    // A lenient member: the value when it decodes as T, nothing for any failure.
    template <typename T> std::optional<T> attempt(std::string_view key) const
    {
        const auto* member = find(key);
        if (!member)
            return std::nullopt;
        return decodeJson<T>(*member, pathOf(key)).toOptional();
    }

    JsonResult<JsonObjectReader> nestedObject(std::string_view key) const;
    JsonResult<std::optional<JsonObjectReader>> nestedObjectIfPresent(std::string_view key) const;

    const nlohmann::json& json() const { return *_object; }
    const std::string& codingPath() const { return _codingPath; }

private:
    JsonObjectReader(const nlohmann::json& object, std::string codingPath)
        : _object(&object)
        , _codingPath(std::move(codingPath))
    {
    }
    const nlohmann::json* find(std::string_view key) const;
    std::string pathOf(std::string_view key) const;

    const nlohmann::json* _object;
    std::string _codingPath;
};

namespace detail {

std::string jsonTypeName(const nlohmann::json& value);
JsonError jsonTypeMismatch(const std::string& codingPath, std::string_view expected,
                           const nlohmann::json& found);
JsonResult<std::int64_t> decodeJsonInt64(const nlohmann::json& value, const std::string& codingPath);

template <typename T> struct IsVector : std::false_type {
};
template <typename T> struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <typename T> struct IsStringMap : std::false_type {
};
template <typename T> struct IsStringMap<std::map<std::string, T>> : std::true_type {
    using Element = T;
};

} // namespace detail

template <typename T> JsonResult<T> decodeJson(const nlohmann::json& value, const std::string& codingPath)
{
    if (value.is_null())
        return JsonError{JsonError::Kind::valueNotFound, codingPath, "the value is null"};
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            return detail::jsonTypeMismatch(codingPath, "a Boolean", value);
        return value.get<bool>();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return detail::decodeJsonInt64(value, codingPath);
    } else if constexpr (std::is_same_v<T, int>) {
        auto wide = detail::decodeJsonInt64(value, codingPath);
        if (!wide)
            return wide.error();
        if (*wide < INT32_MIN || *wide > INT32_MAX)
            return detail::jsonTypeMismatch(codingPath, "a 32-bit integer", value);
        return static_cast<int>(*wide);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!value.is_number())
            return detail::jsonTypeMismatch(codingPath, "a number", value);
        return value.get<double>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string())
            return detail::jsonTypeMismatch(codingPath, "a string", value);
        return value.get<std::string>();
    } else if constexpr (detail::IsVector<T>::value) {
        if (!value.is_array())
            return detail::jsonTypeMismatch(codingPath, "an array", value);
        T result;
        result.reserve(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            auto element = decodeJson<typename detail::IsVector<T>::Element>(
                value[index], codingPath + "[" + std::to_string(index) + "]");
            if (!element)
                return element.error();
            result.push_back(std::move(element).value());
        }
        return result;
    } else if constexpr (detail::IsStringMap<T>::value) {
        if (!value.is_object())
            return detail::jsonTypeMismatch(codingPath, "an object", value);
        T result;
        for (const auto& [key, member] : value.items()) {
            auto element = decodeJson<typename detail::IsStringMap<T>::Element>(
                member, codingPath.empty() ? key : codingPath + "." + key);
            if (!element)
                return element.error();
            result.emplace(key, std::move(element).value());
        }
        return result;
    } else {
        static_assert(sizeof(T) == 0, "decodeJson: unsupported type");
    }
}

} // namespace foundation
