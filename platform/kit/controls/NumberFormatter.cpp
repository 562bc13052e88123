#include "platform/kit/controls/NumberFormatter.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace kit {

std::optional<double> NumberFormatter::numberFromString(std::string_view string) const
{
    if (string.empty())
        return std::nullopt;
    std::size_t i = 0;
    if (string[0] == '-')
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < string.size(); ++i) {
        char c = string[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && _allowsFloats && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(string.data(), string.data() + string.size(), value);
    if (error != std::errc() || end != string.data() + string.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string NumberFormatter::stringFromNumber(double number) const
{
    if (!_allowsFloats)
        return fmt::format("{}", static_cast<long long>(std::llround(number)));
    return fmt::format("{}", number);
}

bool NumberFormatter::isPartialStringValid(std::string_view partial, std::string* error) const
{
    if (partial.empty())
        return true;
    if (partial == "-")
        return !_minimum || *_minimum < 0;
    auto value = numberFromString(partial);
    if (!value && _allowsFloats && partial.back() == '.')
        value = numberFromString(partial.substr(0, partial.size() - 1));
    if (!value) {
        if (error)
            *error = "Not a number";
        return false;
    }
    if (_maximum && *value > *_maximum) {
        if (error)
            *error = "Too large";
        return false;
    }
    if (*value < 0 && _minimum && *_minimum >= 0)
        return false;
    return true;
}

bool NumberFormatter::isFinalStringValid(std::string_view string, std::string* error) const
{
    auto value = numberFromString(string);
    if (!value) {
        if (error)
            *error = "Not a number";
        return false;
    }
    if ((_minimum && *value < *_minimum) || (_maximum && *value > *_maximum)) {
        if (error)
            *error = "Out of range";
        return false;
    }
    return true;
}

} // namespace kit
