#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/DateInternals.h"
#include "platform/foundation/Log.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>

#include <cmath>
#include <utility>

namespace foundation {

namespace {

icu::DateFormat::EStyle icuStyle(DateFormatter::Style style)
{
    switch (style) {
    case DateFormatter::Style::none:
        return icu::DateFormat::kNone;
    case DateFormatter::Style::shortStyle:
        return icu::DateFormat::kShort;
    case DateFormatter::Style::mediumStyle:
        return icu::DateFormat::kMedium;
    case DateFormatter::Style::longStyle:
        return icu::DateFormat::kLong;
    case DateFormatter::Style::fullStyle:
        return icu::DateFormat::kFull;
    }
    return icu::DateFormat::kNone;
}

} // namespace

struct DateFormatter::Formatter {
    // Null when neither a style nor a pattern is set, or ICU refused the settings.
    std::unique_ptr<icu::DateFormat> format;
};

DateFormatter::DateFormatter()
    : _locale(Locale::current())
    , _timeZone(TimeZone::current())
{
}

DateFormatter::~DateFormatter() = default;

std::string DateFormatter::localizedString(Date date, Style dateStyle, Style timeStyle)
{
    DateFormatter formatter;
    formatter.setDateStyle(dateStyle);
    formatter.setTimeStyle(timeStyle);
    return formatter.string(date);
}

DateFormatter::Style DateFormatter::dateStyle() const
{
    std::lock_guard lock(_mutex);
    return _dateStyle;
}

void DateFormatter::setDateStyle(Style style)
{
    std::lock_guard lock(_mutex);
    _dateStyle = style;
    _pattern.reset();
    _formatter.reset();
}

DateFormatter::Style DateFormatter::timeStyle() const
{
    std::lock_guard lock(_mutex);
    return _timeStyle;
}

void DateFormatter::setTimeStyle(Style style)
{
    std::lock_guard lock(_mutex);
    _timeStyle = style;
    _pattern.reset();
    _formatter.reset();
}

std::string DateFormatter::dateFormat() const
{
    std::lock_guard lock(_mutex);
    if (_pattern)
        return *_pattern;
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(formatterLocked().format.get());
    if (!simple)
        return {};
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return detail::toUTF8(pattern);
}

void DateFormatter::setDateFormat(std::string pattern)
{
    std::lock_guard lock(_mutex);
    _pattern = std::move(pattern);
    _formatter.reset();
}

Locale DateFormatter::locale() const
{
    std::lock_guard lock(_mutex);
    return _locale;
}

void DateFormatter::setLocale(Locale locale)
{
    std::lock_guard lock(_mutex);
    _locale = std::move(locale);
    _formatter.reset();
}

TimeZone DateFormatter::timeZone() const
{
    std::lock_guard lock(_mutex);
    return _timeZone;
}

void DateFormatter::setTimeZone(TimeZone timeZone)
{
    std::lock_guard lock(_mutex);
    _timeZone = std::move(timeZone);
    _formatter.reset();
}

DateFormatter::Formatter& DateFormatter::formatterLocked() const
{
    if (_formatter)
        return *_formatter;
    _formatter = std::make_unique<Formatter>();
    const icu::Locale locale = detail::makeIcuLocale(_locale);
    if (_pattern) {
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_unique<icu::SimpleDateFormat>(detail::toUnicode(*_pattern), locale, status);
        if (U_FAILURE(status)) {
            LOG_ERROR("The date pattern \"{}\" is not valid: {}", *_pattern, u_errorName(status));
            return *_formatter;
        }
        _formatter->format = std::move(format);
    } else if (_dateStyle != Style::none || _timeStyle != Style::none) {
        _formatter->format.reset(
            icu::DateFormat::createDateTimeInstance(icuStyle(_dateStyle), icuStyle(_timeStyle), locale));
        if (!_formatter->format) {
            LOG_ERROR("No date format for the locale \"{}\"", _locale.identifier());
            return *_formatter;
        }
    } else {
        return *_formatter;
    }
    _formatter->format->adoptTimeZone(detail::makeIcuTimeZone(_timeZone).release());
    // Text is read as it is written: no guessing at fields that do not match the pattern.
    _formatter->format->setLenient(false);
    return *_formatter;
}

std::string DateFormatter::string(Date date) const
{
    std::lock_guard lock(_mutex);
    auto& format = formatterLocked().format;
    if (!format || !std::isfinite(date.timeIntervalSince1970()))
        return {};
    icu::UnicodeString text;
    format->format(detail::toUDate(date), text);
    return detail::toUTF8(text);
}

std::optional<Date> DateFormatter::date(std::string_view text) const
{
    std::lock_guard lock(_mutex);
    auto& format = formatterLocked().format;
    if (!format)
        return std::nullopt;
    const icu::UnicodeString input = detail::toUnicode(text);

    // Fields the text leaves out keep the values of this default date.
    std::unique_ptr<icu::Calendar> calendar(format->getCalendar()->clone());
    calendar->clear();
    calendar->set(2000, UCAL_JANUARY, 1, 0, 0, 0);
    icu::ParsePosition position(0);
    format->parse(input, *calendar, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UDate milliseconds = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return detail::fromUDate(milliseconds);
}

} // namespace foundation
