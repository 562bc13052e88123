#include "platform/foundation/PropertyValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace foundation {

namespace {

constexpr int kMaximumDepth = 512;

constexpr const char* kDataTag = "$data";
constexpr const char* kDateTag = "$date";
constexpr const char* kRealTag = "$real";
constexpr const char* kDictionaryTag = "$dict";

bool isTag(const std::string& key)
{
    return key == kDataTag || key == kDateTag || key == kRealTag || key == kDictionaryTag;
}

bool isPlatformWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view skipLeadingWhitespace(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && isPlatformWhitespace(text[start]))
        ++start;
    return text.substr(start);
}

void appendQuoted(std::string& out, const std::string& text)
{
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void describe(const PropertyValue& value, std::string& out)
{
    switch (value.type()) {
    case PropertyValue::Type::boolean:
        out += *value.boolean() ? "true" : "false";
        break;
    case PropertyValue::Type::integer:
        out += std::to_string(*value.integer());
        break;
    case PropertyValue::Type::real: {
        std::array<char, 32> buffer{};
        auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *value.real());
        out.append(buffer.data(), result.ptr);
        break;
    }
    case PropertyValue::Type::string:
        appendQuoted(out, *value.string());
        break;
    case PropertyValue::Type::data:
        out += "<" + std::to_string(value.data()->size()) + " bytes>";
        break;
    case PropertyValue::Type::date:
        out += "@" + std::to_string(value.date()->timeIntervalSince1970());
        break;
    case PropertyValue::Type::array: {
        out += "[";
        bool first = true;
        for (const auto& element : *value.array()) {
            out += first ? "" : ", ";
            first = false;
            describe(element, out);
        }
        out += "]";
        break;
    }
    case PropertyValue::Type::dictionary: {
        out += "{";
        bool first = true;
        for (const auto& [key, element] : *value.dictionary()) {
            out += first ? "" : ", ";
            first = false;
            appendQuoted(out, key);
            out += ": ";
            describe(element, out);
        }
        out += "}";
        break;
    }
    }
}

std::optional<PropertyValue> fromTagged(const nlohmann::json& json, int depth);

std::optional<PropertyValue> dictionaryFromTagged(const nlohmann::json& object, int depth)
{
    PropertyDictionary dictionary;
    for (const auto& [key, element] : object.items()) {
        auto value = fromTagged(element, depth + 1);
        if (!value)
            return std::nullopt;
        dictionary.emplace(key, std::move(*value));
    }
    return PropertyValue(std::move(dictionary));
}

std::optional<PropertyValue> fromTagged(const nlohmann::json& json, int depth)
{
    if (depth > kMaximumDepth)
        return std::nullopt;
    switch (json.type()) {
    case nlohmann::json::value_t::boolean:
        return PropertyValue(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return PropertyValue(static_cast<long long>(json.get<std::int64_t>()));
    case nlohmann::json::value_t::number_unsigned: {
        auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return PropertyValue(static_cast<long long>(value));
        return PropertyValue(static_cast<double>(value));
    }
    case nlohmann::json::value_t::number_float:
        return PropertyValue(json.get<double>());
    case nlohmann::json::value_t::string:
        return PropertyValue(json.get<std::string>());
    case nlohmann::json::value_t::array: {
        PropertyArray array;
        array.reserve(json.size());
        for (const auto& element : json) {
            auto value = fromTagged(element, depth + 1);
            if (!value)
                return std::nullopt;
            array.push_back(std::move(*value));
        }
        return PropertyValue(std::move(array));
    }
    case nlohmann::json::value_t::object: {
        if (json.size() == 1 && isTag(json.begin().key())) {
            const auto& key = json.begin().key();
            const auto& inner = json.begin().value();
            if (key == kDataTag) {
                if (!inner.is_string())
                    return std::nullopt;
                auto data = dataFromBase64(inner.get_ref<const std::string&>());
                return data ? std::optional<PropertyValue>(std::move(*data)) : std::nullopt;
            }
            if (key == kDateTag) {
                if (!inner.is_number())
                    return std::nullopt;
                return PropertyValue(Date::withTimeIntervalSince1970(inner.get<double>()));
            }
            if (key == kRealTag) {
                if (inner == "nan")
                    return PropertyValue(std::numeric_limits<double>::quiet_NaN());
                if (inner == "inf")
                    return PropertyValue(std::numeric_limits<double>::infinity());
                if (inner == "-inf")
                    return PropertyValue(-std::numeric_limits<double>::infinity());
                return std::nullopt;
            }
            if (!inner.is_object())
                return std::nullopt;
            return dictionaryFromTagged(inner, depth);
        }
        return dictionaryFromTagged(json, depth);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

PropertyValue::PropertyValue(PropertyArray value)
    : _storage(std::make_shared<const PropertyArray>(std::move(value)))
{
}

PropertyValue::PropertyValue(PropertyDictionary value)
    : _storage(std::make_shared<const PropertyDictionary>(std::move(value)))
{
}

PropertyValue::PropertyValue(const std::vector<std::string>& strings)
    : PropertyValue(PropertyArray(strings.begin(), strings.end()))
{
}

const PropertyArray* PropertyValue::array() const
{
    auto* pointer = std::get_if<std::shared_ptr<const PropertyArray>>(&_storage);
    return pointer ? pointer->get() : nullptr;
}

const PropertyDictionary* PropertyValue::dictionary() const
{
    auto* pointer = std::get_if<std::shared_ptr<const PropertyDictionary>>(&_storage);
    return pointer ? pointer->get() : nullptr;
}

std::optional<double> PropertyValue::number() const
{
    if (auto* value = integer())
        return static_cast<double>(*value);
    if (auto* value = real())
        return *value;
    return std::nullopt;
}

bool operator==(const PropertyValue& left, const PropertyValue& right)
{
    if (left.type() != right.type()) {
        if (left.integer() && right.real())
            return static_cast<double>(*left.integer()) == *right.real();
        if (left.real() && right.integer())
            return *left.real() == static_cast<double>(*right.integer());
        return false;
    }
    switch (left.type()) {
    case PropertyValue::Type::array:
        return left.array() == right.array() || *left.array() == *right.array();
    case PropertyValue::Type::dictionary:
        return left.dictionary() == right.dictionary() || *left.dictionary() == *right.dictionary();
    default:
        return left._storage == right._storage;
    }
}

std::string PropertyValue::description() const
{
    std::string out;
    describe(*this, out);
    return out;
}

nlohmann::json PropertyValue::toTaggedJson() const
{
    switch (type()) {
    case Type::boolean:
        return *boolean();
    case Type::integer:
        return *integer();
    case Type::real: {
        double value = *real();
        if (std::isnan(value))
            return {{kRealTag, "nan"}};
        if (std::isinf(value))
            return {{kRealTag, value > 0 ? "inf" : "-inf"}};
        return value;
    }
    case Type::string:
        return *string();
    case Type::data:
        return {{kDataTag, base64EncodedString(*data())}};
    case Type::date:
        return {{kDateTag, date()->timeIntervalSince1970()}};
    case Type::array: {
        auto json = nlohmann::json::array();
        for (const auto& element : *array())
            json.push_back(element.toTaggedJson());
        return json;
    }
    case Type::dictionary: {
        auto json = nlohmann::json::object();
        for (const auto& [key, element] : *dictionary())
            json[key] = element.toTaggedJson();
        if (json.size() == 1 && isTag(json.begin().key()))
            return {{kDictionaryTag, std::move(json)}};
        return json;
    }
    }
    return nullptr;
}

std::optional<PropertyValue> PropertyValue::fromTaggedJson(const nlohmann::json& json)
{
    return fromTagged(json, 0);
}

std::string base64EncodedString(const Data& data)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t index = 0;
    for (; index + 2 < data.size(); index += 3) {
        std::uint32_t triple = (data[index] << 16) | (data[index + 1] << 8) | data[index + 2];
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += kAlphabet[(triple >> 6) & 63];
        out += kAlphabet[triple & 63];
    }
    if (std::size_t rest = data.size() - index; rest > 0) {
        std::uint32_t triple = data[index] << 16;
        if (rest == 2)
            triple |= data[index + 1] << 8;
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += rest == 2 ? kAlphabet[(triple >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<Data> dataFromBase64(std::string_view text)
{
    auto valueOf = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    Data out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t accumulator = 0;
    int bits = 0;
    int padding = 0;
    int symbols = 0;
    for (char c : text) {
        if (isPlatformWhitespace(c))
            continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        int value = valueOf(c);
        if (value < 0 || padding > 0)
            return std::nullopt;
        ++symbols;
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((accumulator >> bits) & 0xFF));
        }
    }
    if (symbols % 4 != 0 || padding > 2)
        return std::nullopt;
    return out;
}

bool boolValueOfText(std::string_view text)
{
    text = skipLeadingWhitespace(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    while (!text.empty() && text.front() == '0')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    char c = text.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::int64_t integerValueOfText(std::string_view text)
{
    text = skipLeadingWhitespace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit; // saturated: further digits cannot bring it back
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                                  : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

double doubleValueOfText(std::string_view text)
{
    text = skipLeadingWhitespace(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero, too large to an infinity.
        std::string_view matched(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
        auto exponent = matched.find_first_of("eE");
        if (exponent != std::string_view::npos && exponent + 1 < matched.size() &&
            matched[exponent + 1] == '-')
            return 0;
        bool negative = !text.empty() && text.front() == '-';
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return result.ec == std::errc() ? value : 0;
}

} // namespace foundation
