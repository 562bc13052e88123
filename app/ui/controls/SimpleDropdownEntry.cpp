#include "app/ui/controls/SimpleDropdownEntry.h"

namespace app {

std::optional<double> SimpleDropdownValue::number() const
{
    if (const auto* whole = std::get_if<std::int64_t>(&_value))
        return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&_value))
        return *real;
    return std::nullopt;
}

bool operator==(const SimpleDropdownValue& a, const SimpleDropdownValue& b)
{
    if (const std::string* text = a.text()) {
        const std::string* other = b.text();
        return other && *text == *other;
    }
    if (b.text())
        return false;
    if (std::holds_alternative<std::int64_t>(a._value) && std::holds_alternative<std::int64_t>(b._value))
        return std::get<std::int64_t>(a._value) == std::get<std::int64_t>(b._value);
    return *a.number() == *b.number();
}

} // namespace app
