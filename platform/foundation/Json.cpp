#include "platform/foundation/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace foundation {

std::string JsonError::description() const
{
    const char* name = "dataCorrupted";
    switch (kind) {
    case Kind::dataCorrupted:
        break;
    case Kind::keyNotFound:
        name = "keyNotFound";
        break;
    case Kind::valueNotFound:
        name = "valueNotFound";
        break;
    case Kind::typeMismatch:
        name = "typeMismatch";
        break;
    }
    std::string text = name;
    if (!codingPath.empty())
        text += " at " + codingPath;
    if (!message.empty())
        text += ": " + message;
    return text;
}

std::size_t jsonNestingDepth(std::string_view text, std::size_t limit)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

JsonResult<nlohmann::json> parseJson(std::string_view text)
{
    if (jsonNestingDepth(text) > kMaximumJsonDepth)
        return JsonError{JsonError::Kind::dataCorrupted, {}, "the JSON is nested too deeply"};
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        return JsonError{JsonError::Kind::dataCorrupted, {}, error.what()};
    }
}

JsonResult<nlohmann::json> parseJson(const Data& data)
{
    return parseJson(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::string jsonText(const nlohmann::json& json)
{
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Data jsonData(const nlohmann::json& json)
{
    return dataFromString(jsonText(json));
}

JsonResult<JsonObjectReader> JsonObjectReader::make(const nlohmann::json& value, std::string codingPath)
{
    if (value.is_null())
        return JsonError{JsonError::Kind::valueNotFound, std::move(codingPath), "the value is null"};
    if (!value.is_object())
        return detail::jsonTypeMismatch(codingPath, "an object", value);
    return JsonObjectReader(value, std::move(codingPath));
}

bool JsonObjectReader::contains(std::string_view key) const
{
    const auto* member = find(key);
    return member && !member->is_null();
}

JsonResult<JsonObjectReader> JsonObjectReader::nestedObject(std::string_view key) const
{
    const auto* member = find(key);
    if (!member)
        return JsonError{JsonError::Kind::keyNotFound, pathOf(key), "no value for the key"};
    return make(*member, pathOf(key));
}

JsonResult<std::optional<JsonObjectReader>>
JsonObjectReader::nestedObjectIfPresent(std::string_view key) const
{
    const auto* member = find(key);
    if (!member || member->is_null())
        return std::optional<JsonObjectReader>{};
    auto reader = make(*member, pathOf(key));
    if (!reader)
        return reader.error();
    return std::optional<JsonObjectReader>(std::move(reader).value());
}

const nlohmann::json* JsonObjectReader::find(std::string_view key) const
{
    auto found = _object->find(key);
    return found == _object->end() ? nullptr : &*found;
}

std::string JsonObjectReader::pathOf(std::string_view key) const
{
    return _codingPath.empty() ? std::string(key) : _codingPath + "." + std::string(key);
}

namespace detail {

std::string jsonTypeName(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a Boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "an integer";
    case nlohmann::json::value_t::number_float:
        return "a number with a fraction";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "another value";
    }
}

JsonError jsonTypeMismatch(const std::string& codingPath, std::string_view expected,
                           const nlohmann::json& found)
{
    return JsonError{JsonError::Kind::typeMismatch, codingPath,
                     "expected " + std::string(expected) + ", found " + jsonTypeName(found)};
}

JsonResult<std::int64_t> decodeJsonInt64(const nlohmann::json& value, const std::string& codingPath)
{
    switch (value.type()) {
    case nlohmann::json::value_t::number_integer:
        return value.get<std::int64_t>();
    case nlohmann::json::value_t::number_unsigned: {
        auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return jsonTypeMismatch(codingPath, "a 64-bit integer", value);
        return static_cast<std::int64_t>(unsignedValue);
    }
    case nlohmann::json::value_t::number_float: {
        // 12345.0 is a whole number; 12.5 and values beyond 64 bits are not.
        double real = value.get<double>();
        if (std::trunc(real) != real || real < -9223372036854775808.0 || real >= 9223372036854775808.0)
            return jsonTypeMismatch(codingPath, "a 64-bit integer", value);
        return static_cast<std::int64_t>(real);
    }
    default:
        return jsonTypeMismatch(codingPath, "an integer", value);
    }
}

} // namespace detail

} // namespace foundation
