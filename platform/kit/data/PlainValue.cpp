/*
 * Reduces a type-erased value to a kind plus a double or a string, so that callers can compare
 * values without knowing the stored type. plainValue tries the number types first, then the string
 * types, and an exact type match decides each step.
 */
#include "platform/kit/data/PlainValue.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kit::detail {

namespace {

// std::any_cast matches the stored type exactly, without conversions, so each number type needs
// its own call. True means that the type was recognised, not that a number was found.
template <typename T> bool fromNumber(const std::any& value, PlainValue& plain)
{
    if (const auto* number = std::any_cast<T>(&value)) {
        plain.kind = PlainValue::Kind::number;
        plain.number = static_cast<double>(*number);
        return true;
    }
    if (const auto* optional = std::any_cast<std::optional<T>>(&value)) {
        if (*optional) {
            plain.kind = PlainValue::Kind::number;
            plain.number = static_cast<double>(**optional);
        }
        // An empty optional still counts as recognised: plain keeps kind null, and the caller
        // returns before it could be classed as other.
        return true;
    }
    return false;
}

} // namespace

PlainValue plainValue(const std::any& value)
{
    PlainValue plain;
    if (!value.has_value())
        return plain;
    if (fromNumber<bool>(value, plain) || fromNumber<int>(value, plain) || fromNumber<long>(value, plain) ||
        fromNumber<long long>(value, plain) || fromNumber<unsigned>(value, plain) ||
        fromNumber<unsigned long>(value, plain) || fromNumber<unsigned long long>(value, plain) ||
        fromNumber<double>(value, plain) || fromNumber<float>(value, plain) ||
        fromNumber<std::int16_t>(value, plain) || fromNumber<std::uint16_t>(value, plain))
        return plain;
    if (const auto* text = std::any_cast<std::string>(&value)) {
        plain.kind = PlainValue::Kind::string;
        plain.string = *text;
    } else if (const auto* optional = std::any_cast<std::optional<std::string>>(&value)) {
        if (*optional) {
            plain.kind = PlainValue::Kind::string;
            plain.string = **optional;
        }
    } else if (const auto* view = std::any_cast<std::string_view>(&value)) {
        plain.kind = PlainValue::Kind::string;
        plain.string = std::string(*view);
    } else if (const auto* chars = std::any_cast<const char*>(&value)) {
        // A null pointer becomes a null value instead of being read as text.
        plain.kind = *chars ? PlainValue::Kind::string : PlainValue::Kind::null;
        plain.string = *chars ? *chars : "";
    } else {
        // Types not tried above, such as char, land here.
        plain.kind = PlainValue::Kind::other;
    }
    return plain;
}

} // namespace kit::detail
