#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace foundation {

// One argument of Text::format: a text, a whole number or a floating-point number.
class FormatArgument final {
public:
    FormatArgument(std::string_view text)
        : _value(std::string(text))
    {
    }
    FormatArgument(const std::string& text)
        : _value(text)
    {
    }
    FormatArgument(const char* text)
        : _value(std::string(text ? text : ""))
    {
    }
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) FormatArgument(Integer value)
        : _value(std::is_signed_v<Integer> ? Value(static_cast<std::int64_t>(value))
                                           : Value(static_cast<std::uint64_t>(value)))
    {
    }
    template <std::floating_point Floating>
    FormatArgument(Floating value)
        : _value(static_cast<double>(value))
    {
    }
    // A Bool is not a number here: say which text it stands for.
    FormatArgument(bool) = delete;

    using Value = std::variant<std::string, std::int64_t, std::uint64_t, double>;
    const Value& value() const { return _value; }

private:
    Value _value;
};

namespace Text {

// `String(format:)`: fills a printf-style format with the arguments, in the POSIX locale (a full stop
// before decimals, no grouping). Conversions: "%@" and "%s" (a text, or any argument as the platform
// describes it), "%d" "%i" "%u" "%x" "%X" "%o" "%c", "%f" "%F" "%e" "%E" "%g" "%G" "%a" "%A", and "%%";
// flags "-+ 0#", a width and a precision ("%05d", "%.1f", "%-8@"); the length modifiers "h", "hh",
// "l", "ll", "q", "z", "t", "j" and "L" are accepted and need no matching type: whole numbers print at
// their full 64 bits. Positions ("%2$@ %1$@") may reorder the arguments.
//
// A format that does not fit its arguments (a missing argument, a text where a number is expected, an
// unknown conversion) is logged as an error and never a crash: a missing argument prints nothing, a
// number in "%@" prints as the platform describes it, a text in a numeric conversion prints as text,
// and an unknown conversion prints as written.
std::string format(std::string_view formatText, std::initializer_list<FormatArgument> arguments);

// `localizedStringWithFormat`: the same, with numbers written as the locale writes them: grouping of
// whole numbers ("1,234" in English, "1.234" in German) and its decimal separator ("0,5"). The empty
// identifier names the user's current locale.
std::string localizedFormat(std::string_view localeIdentifier, std::string_view formatText,
                            std::initializer_list<FormatArgument> arguments);

template <typename... Arguments>
std::string format(std::string_view formatText, const Arguments&... arguments)
{
    return format(formatText, {FormatArgument(arguments)...});
}

template <typename... Arguments>
std::string localizedFormat(std::string_view localeIdentifier, std::string_view formatText,
                            const Arguments&... arguments)
{
    return localizedFormat(localeIdentifier, formatText, {FormatArgument(arguments)...});
}

// The platform's description of a floating-point value, as string interpolation writes it: the fewest
// digits that read back as the same value, and always a decimal point for a whole number: "640.0",
// "0.5", "0.1", "-0.0", "1e-05", "1e+16" (exponent form below 0.0001 and above 2^53), "nan", "inf",
// "-inf".
std::string describe(double value);
// The same for single precision: the digits of the float ("0.1", not "0.10000000149011612"), exponent
// form above 2^24.
std::string describe(float value);

} // namespace Text

} // namespace foundation
