#include "platform/foundation/TextFormat.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace foundation::Text {

namespace {

// One conversion of a format, as written: "%2$-08.3lf" has position 2, flags "-0", width 8,
// precision 3 and conversion 'f'.
struct Conversion {
    std::optional<std::size_t> position; // 1-based
    std::string flags;
    std::optional<int> width;
    bool widthFromArgument = false;
    std::optional<int> precision;
    bool precisionFromArgument = false;
    char conversion = 0;
    std::string_view written;
};

bool isFlag(char character)
{
    return character == '-' || character == '+' || character == ' ' || character == '0' || character == '#' ||
           character == '\'';
}

bool isLengthModifier(char character)
{
    return character == 'h' || character == 'l' || character == 'q' || character == 'z' || character == 't' ||
           character == 'j' || character == 'L';
}

std::optional<int> readNumber(std::string_view text, std::size_t& index)
{
    if (index >= text.size() || text[index] < '0' || text[index] > '9')
        return std::nullopt;
    int value = 0;
    while (index < text.size() && text[index] >= '0' && text[index] <= '9') {
        if (value < 100000)
            value = value * 10 + (text[index] - '0');
        ++index;
    }
    return value;
}

// Reads the conversion that starts at text[start] == '%'. Nothing when the format ends inside it.
std::optional<Conversion> readConversion(std::string_view text, std::size_t start, std::size_t& next)
{
    Conversion result;
    std::size_t index = start + 1;
    const std::size_t afterPercent = index;
    if (const std::optional<int> number = readNumber(text, index);
        number && index < text.size() && text[index] == '$') {
        result.position = static_cast<std::size_t>(*number);
        ++index;
    } else {
        index = afterPercent;
    }
    while (index < text.size() && isFlag(text[index]))
        result.flags.push_back(text[index++]);
    if (index < text.size() && text[index] == '*') {
        result.widthFromArgument = true;
        ++index;
    } else {
        result.width = readNumber(text, index);
    }
    if (index < text.size() && text[index] == '.') {
        ++index;
        if (index < text.size() && text[index] == '*') {
            result.precisionFromArgument = true;
            ++index;
        } else {
            result.precision = readNumber(text, index).value_or(0);
        }
    }
    while (index < text.size() && isLengthModifier(text[index]))
        ++index;
    if (index >= text.size())
        return std::nullopt;
    result.conversion = text[index++];
    result.written = text.substr(start, index - start);
    next = index;
    return result;
}

std::string printfNumber(const std::string& directive, auto value)
{
    char small[64];
    const int needed = std::snprintf(small, sizeof small, directive.c_str(), value);
    if (needed < 0)
        return {};
    if (static_cast<std::size_t>(needed) < sizeof small)
        return std::string(small, static_cast<std::size_t>(needed));
    std::string large(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(large.data(), large.size(), directive.c_str(), value);
    large.resize(static_cast<std::size_t>(needed));
    return large;
}

// The C format of one conversion, rebuilt from its validated parts so that nothing from the format
// text reaches snprintf unchecked.
std::string cSpec(const Conversion& conversion, std::string_view lengthModifier, char letter,
                  bool keepPrecision)
{
    std::string directive = "%";
    for (const char flag : conversion.flags) {
        if (flag != '\'')
            directive.push_back(flag);
    }
    if (conversion.width)
        directive += std::to_string(*conversion.width);
    if (keepPrecision && conversion.precision)
        directive += "." + std::to_string(*conversion.precision);
    directive += lengthModifier;
    directive.push_back(letter);
    return directive;
}

std::string padded(std::string text, const Conversion& conversion)
{
    if (!conversion.width)
        return text;
    const std::size_t length = utf16Length(text);
    const auto width = static_cast<std::size_t>(*conversion.width);
    if (length >= width)
        return text;
    const std::string padding(width - length, ' ');
    const bool left = conversion.flags.find('-') != std::string::npos;
    return left ? text + padding : padding + text;
}

std::string describeInteger(const FormatArgument::Value& value)
{
    if (const auto* signedValue = std::get_if<std::int64_t>(&value))
        return std::to_string(*signedValue);
    return std::to_string(std::get<std::uint64_t>(value));
}

std::string describeArgument(const FormatArgument::Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* floating = std::get_if<double>(&value))
        return printfNumber(std::string("%.16g"), *floating); // as a number object describes itself
    return describeInteger(value);
}

// The locale's way of writing numbers, for localizedFormat. Each thread keeps the formatter of the
// locale it used last.
class LocaleNumbers final {
public:
    explicit LocaleNumbers(std::string_view identifier)
    {
        const icu::Locale locale = identifier.empty()
                                       ? icu::Locale::getDefault()
                                       : icu::Locale::createCanonical(std::string(identifier).c_str());
        thread_local std::string cachedName;
        thread_local std::unique_ptr<icu::NumberFormat> cachedFormat;
        if (!cachedFormat || cachedName != locale.getName()) {
            UErrorCode status = U_ZERO_ERROR;
            cachedFormat.reset(icu::NumberFormat::createInstance(locale, status));
            if (U_FAILURE(status)) {
                LOG_ERROR("No number format for locale {}: {}", locale.getName(), u_errorName(status));
                cachedFormat.reset();
            }
            cachedName = locale.getName();
        }
        _format = cachedFormat.get();
    }

    bool available() const { return _format != nullptr; }

    std::string integer(std::int64_t value) const
    {
        _format->setMinimumFractionDigits(0);
        _format->setMaximumFractionDigits(0);
        icu::UnicodeString out;
        _format->format(static_cast<int64_t>(value), out);
        return utf8(out);
    }

    std::string decimal(double value, int fractionDigits) const
    {
        _format->setMinimumFractionDigits(fractionDigits);
        _format->setMaximumFractionDigits(fractionDigits);
        icu::UnicodeString out;
        _format->format(value, out);
        return utf8(out);
    }

    std::string decimalSeparator() const
    {
        if (const auto* decimalFormat = dynamic_cast<const icu::DecimalFormat*>(_format)) {
            if (const icu::DecimalFormatSymbols* symbols = decimalFormat->getDecimalFormatSymbols())
                return utf8(symbols->getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        }
        return ".";
    }

private:
    static std::string utf8(const icu::UnicodeString& text)
    {
        std::string out;
        text.toUTF8String(out);
        return out;
    }

    icu::NumberFormat* _format = nullptr;
};

class Formatter final {
public:
    Formatter(std::string_view formatText, std::initializer_list<FormatArgument> arguments,
              const LocaleNumbers* locale)
        : _format(formatText)
        , _arguments(arguments.begin(), arguments.end())
        , _locale(locale)
    {
    }

    std::string run()
    {
        std::string out;
        std::size_t index = 0;
        while (index < _format.size()) {
            const std::size_t percent = _format.find('%', index);
            out.append(_format.substr(index, percent - index));
            if (percent == std::string_view::npos)
                break;
            std::size_t next = percent + 1;
            std::optional<Conversion> conversion = readConversion(_format, percent, next);
            if (!conversion) {
                LOG_ERROR("Format \"{}\" ends inside a conversion", _format);
                out.append(_format.substr(percent));
                break;
            }
            out += convert(*conversion);
            index = next;
        }
        return out;
    }

private:
    const FormatArgument::Value* take(std::optional<std::size_t> position)
    {
        std::size_t index = 0;
        if (position) {
            index = *position - 1;
            _next = *position;
        } else {
            index = _next++;
        }
        if (!position || *position > 0) {
            if (index < _arguments.size())
                return &_arguments[index].value();
        }
        LOG_ERROR("Format \"{}\" asks for argument {} of {}", _format, index + 1, _arguments.size());
        return nullptr;
    }

    std::optional<int> takeCount()
    {
        const FormatArgument::Value* value = take(std::nullopt);
        if (!value)
            return std::nullopt;
        if (const auto* signedValue = std::get_if<std::int64_t>(value))
            return static_cast<int>(std::clamp<std::int64_t>(*signedValue, -100000, 100000));
        if (const auto* unsignedValue = std::get_if<std::uint64_t>(value))
            return static_cast<int>(std::min<std::uint64_t>(*unsignedValue, 100000));
        LOG_ERROR("Format \"{}\" takes a width or precision from an argument that is not a whole number",
                  _format);
        return std::nullopt;
    }

    std::string convert(Conversion conversion)
    {
        if (conversion.conversion == '%')
            return padded("%", conversion);
        if (conversion.widthFromArgument) {
            conversion.width = takeCount();
            if (conversion.width && *conversion.width < 0) {
                conversion.flags.push_back('-');
                conversion.width = -*conversion.width;
            }
        }
        if (conversion.precisionFromArgument) {
            conversion.precision = takeCount();
            if (conversion.precision && *conversion.precision < 0)
                conversion.precision.reset();
        }

        switch (conversion.conversion) {
        case '@':
        case 's':
        case 'S':
            return text(conversion);
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'D':
        case 'U':
        case 'O':
            return integer(conversion);
        case 'c':
        case 'C':
            return character(conversion);
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return floating(conversion);
        default:
            LOG_ERROR("Format \"{}\" has an unknown conversion \"{}\"", _format, conversion.written);
            return std::string(conversion.written);
        }
    }

    std::string text(const Conversion& conversion)
    {
        const FormatArgument::Value* value = take(conversion.position);
        if (!value)
            return {};
        std::string result = describeArgument(*value);
        if (conversion.precision && std::holds_alternative<std::string>(*value))
            result = graphemePrefix(result, static_cast<std::size_t>(*conversion.precision));
        return padded(std::move(result), conversion);
    }

    std::string integer(const Conversion& conversion)
    {
        const FormatArgument::Value* value = take(conversion.position);
        if (!value)
            return {};
        if (const auto* textValue = std::get_if<std::string>(value)) {
            LOG_ERROR("Format \"{}\" expects a number for \"{}\" but got a text", _format,
                      conversion.written);
            return padded(*textValue, conversion);
        }
        char letter = conversion.conversion;
        if (letter == 'D' || letter == 'i')
            letter = 'd';
        else if (letter == 'U')
            letter = 'u';
        else if (letter == 'O')
            letter = 'o';

        std::int64_t signedValue = 0;
        std::uint64_t unsignedValue = 0;
        bool isUnsigned = false;
        if (const auto* integerValue = std::get_if<std::int64_t>(value)) {
            signedValue = *integerValue;
            unsignedValue = static_cast<std::uint64_t>(*integerValue);
        } else if (const auto* unsignedInteger = std::get_if<std::uint64_t>(value)) {
            unsignedValue = *unsignedInteger;
            isUnsigned =
                *unsignedInteger > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            signedValue = static_cast<std::int64_t>(*unsignedInteger);
        } else {
            const double floatingValue = std::get<double>(*value);
            LOG_ERROR("Format \"{}\" expects a whole number for \"{}\" but got {}", _format,
                      conversion.written, describe(floatingValue));
            signedValue = std::isfinite(floatingValue) && std::fabs(floatingValue) < 9.2e18
                              ? static_cast<std::int64_t>(floatingValue)
                              : 0;
            unsignedValue = static_cast<std::uint64_t>(signedValue);
        }

        if (letter == 'd' && !isUnsigned) {
            if (_locale && _locale->available())
                return localizedInteger(conversion, signedValue);
            return printfNumber(cSpec(conversion, "ll", 'd', true), static_cast<long long>(signedValue));
        }
        if (letter == 'd')
            letter = 'u';
        return printfNumber(cSpec(conversion, "ll", letter, true),
                            static_cast<unsigned long long>(unsignedValue));
    }

    std::string localizedInteger(const Conversion& conversion, std::int64_t value)
    {
        std::string result = _locale->integer(value);
        if (value >= 0 && conversion.flags.find('+') != std::string::npos)
            result.insert(0, "+");
        else if (value >= 0 && conversion.flags.find(' ') != std::string::npos)
            result.insert(0, " ");
        return padded(std::move(result), conversion);
    }

    std::string character(const Conversion& conversion)
    {
        const FormatArgument::Value* value = take(conversion.position);
        if (!value)
            return {};
        std::string result;
        if (const auto* textValue = std::get_if<std::string>(value)) {
            LOG_ERROR("Format \"{}\" expects a character code for \"{}\" but got a text", _format,
                      conversion.written);
            result = *textValue;
        } else if (const auto* signedValue = std::get_if<std::int64_t>(value)) {
            if (*signedValue >= 0 && *signedValue <= 0x10FFFF)
                appendScalar(result, static_cast<char32_t>(*signedValue));
        } else if (const auto* unsignedValue = std::get_if<std::uint64_t>(value)) {
            if (*unsignedValue <= 0x10FFFF)
                appendScalar(result, static_cast<char32_t>(*unsignedValue));
        }
        return padded(std::move(result), conversion);
    }

    std::string floating(const Conversion& conversion)
    {
        const FormatArgument::Value* value = take(conversion.position);
        if (!value)
            return {};
        double number = 0;
        if (const auto* textValue = std::get_if<std::string>(value)) {
            LOG_ERROR("Format \"{}\" expects a number for \"{}\" but got a text", _format,
                      conversion.written);
            return padded(*textValue, conversion);
        }
        if (const auto* doubleValue = std::get_if<double>(value))
            number = *doubleValue;
        else if (const auto* signedValue = std::get_if<std::int64_t>(value))
            number = static_cast<double>(*signedValue);
        else
            number = static_cast<double>(std::get<std::uint64_t>(*value));

        const char letter = conversion.conversion;
        if (_locale && _locale->available() && std::isfinite(number)) {
            if (letter == 'f' || letter == 'F')
                return localizedDecimal(conversion, number);
            return withDecimalSeparator(printfNumber(cSpec(conversion, "", letter, true), number));
        }
        return printfNumber(cSpec(conversion, "", letter, true), number);
    }

    std::string localizedDecimal(const Conversion& conversion, double number)
    {
        std::string result = _locale->decimal(number, conversion.precision.value_or(6));
        if (!std::signbit(number) && conversion.flags.find('+') != std::string::npos)
            result.insert(0, "+");
        return padded(std::move(result), conversion);
    }

    std::string withDecimalSeparator(std::string printed) const
    {
        const std::size_t point = printed.find('.');
        if (point == std::string::npos)
            return printed;
        return printed.replace(point, 1, _locale->decimalSeparator());
    }

    std::string_view _format;
    std::vector<FormatArgument> _arguments;
    const LocaleNumbers* _locale;
    std::size_t _next = 0;
};

// Writes a value from its shortest round-trip digits in the platform's layout: plain decimals with at
// least one digit after the point, or d.ddde±XX outside [0.0001, limit].
template <typename Floating> std::string describeFloating(Floating value, Floating exponentLimit)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";

    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc())
        return "nan";
    const std::string_view printed(buffer, static_cast<std::size_t>(end - buffer));
    const bool negative = printed.front() == '-';
    const std::size_t exponentMark = printed.find('e');
    std::string digits;
    for (const char character : printed.substr(0, exponentMark)) {
        if (character >= '0' && character <= '9')
            digits.push_back(character);
    }
    int exponent = 0;
    std::from_chars(printed.data() + exponentMark + 1 + (printed[exponentMark + 1] == '+' ? 1 : 0),
                    printed.data() + printed.size(), exponent);

    std::string out = negative ? "-" : "";
    if (exponent < -4 || std::fabs(value) > exponentLimit) {
        out.push_back(digits.front());
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out.push_back('0');
        out += std::to_string(magnitude);
        return out;
    }
    // value = 0.digits × 10^(exponent + 1)
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-integerDigits), '0');
        out += digits;
    } else if (static_cast<std::size_t>(integerDigits) < digits.size()) {
        out.append(digits, 0, static_cast<std::size_t>(integerDigits));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(integerDigits));
    } else {
        out += digits;
        out.append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
        out += ".0";
    }
    return out;
}

} // namespace

std::string format(std::string_view formatText, std::initializer_list<FormatArgument> arguments)
{
    return Formatter(formatText, arguments, nullptr).run();
}

std::string localizedFormat(std::string_view localeIdentifier, std::string_view formatText,
                            std::initializer_list<FormatArgument> arguments)
{
    const LocaleNumbers numbers(localeIdentifier);
    return Formatter(formatText, arguments, &numbers).run();
}

std::string describe(double value)
{
    return describeFloating(value, 0x1.0p53);
}

std::string describe(float value)
{
    return describeFloating(value, 0x1.0p24F);
}

} // namespace foundation::Text
