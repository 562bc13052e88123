#include "platform/foundation/Calendar.h"

#include "platform/foundation/DateInternals.h"
#include "platform/foundation/Log.h"

#include <unicode/gregocal.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace foundation {

namespace {

using Component = Calendar::Component;

// The ICU fields of the components that map to one, largest first: the order in which differences
// are taken and additions made.
struct FieldOfComponent {
    Component component;
    UCalendarDateFields field;
    std::optional<int> DateComponents::*member;
};
constexpr FieldOfComponent kFields[] = {
    {Component::era, UCAL_ERA, &DateComponents::era},
    {Component::year, UCAL_YEAR, &DateComponents::year},
    {Component::month, UCAL_MONTH, &DateComponents::month},
    {Component::weekOfYear, UCAL_WEEK_OF_YEAR, &DateComponents::weekOfYear},
    {Component::day, UCAL_DAY_OF_MONTH, &DateComponents::day},
    {Component::weekday, UCAL_DAY_OF_WEEK, &DateComponents::weekday},
    {Component::hour, UCAL_HOUR_OF_DAY, &DateComponents::hour},
    {Component::minute, UCAL_MINUTE, &DateComponents::minute},
    {Component::second, UCAL_SECOND, &DateComponents::second},
};

// ICU counts months from 0; the platform from 1.
int fromIcuValue(UCalendarDateFields field, int value)
{
    return field == UCAL_MONTH ? value + 1 : value;
}

int toIcuValue(UCalendarDateFields field, int value)
{
    return field == UCAL_MONTH ? value - 1 : value;
}

std::unique_ptr<icu::Calendar> makeIcuCalendar(const TimeZone& timeZone, const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(detail::makeIcuTimeZone(timeZone).release(),
                                                             detail::makeIcuLocale(locale), status);
    if (U_FAILURE(status)) {
        // Only a missing ICU data file gets here; nothing about dates can work then.
        LOG_ERROR("The calendar cannot be made: {}", u_errorName(status));
        calendar = std::make_unique<icu::GregorianCalendar>(detail::makeIcuTimeZone("UTC").release(), status);
    }
    calendar->setLenient(true);
    return calendar;
}

// A date split into whole milliseconds, for ICU, and the rest of its second in nanoseconds.
struct SplitDate {
    UDate wholeMilliseconds;
    int nanosecond;
};

bool isFinite(Date date)
{
    return std::isfinite(date.timeIntervalSince1970());
}

// The year that the fields give by plain arithmetic, to notice when ICU's lenient arithmetic has
// overflowed (it wraps silently for fields of millions of years).
double approximateYear(const DateComponents& components)
{
    const double year = components.year.value_or(1);
    const double astronomicalYear = components.era.value_or(1) == 0 ? 1 - year : year;
    return astronomicalYear + (components.month.value_or(1) - 1) / 12.0 +
           (components.day.value_or(1) - 1) / 365.2425 + components.hour.value_or(0) / 8765.82 +
           components.minute.value_or(0) / 525949.2 + components.second.value_or(0) / 31556952.0 +
           components.nanosecond.value_or(0) / 31556952e9;
}

SplitDate split(Date date)
{
    const double seconds = date.timeIntervalSince1970();
    const double wholeSeconds = std::floor(seconds);
    const double fraction = seconds - wholeSeconds;
    const int nanosecond = std::clamp(static_cast<int>(std::llround(fraction * 1e9)), 0, 999'999'999);
    return {wholeSeconds * 1000.0 + std::floor(nanosecond / 1'000'000), nanosecond};
}

} // namespace

Calendar::Components Calendar::allComponents()
{
    return {Component::era,     Component::year,       Component::month,   Component::day,
            Component::hour,    Component::minute,     Component::second,  Component::nanosecond,
            Component::weekday, Component::weekOfYear, Component::timeZone};
}

Calendar Calendar::current()
{
    return Calendar(TimeZone::current(), Locale::current());
}

Calendar::Calendar(TimeZone timeZone, Locale locale)
    : _timeZone(std::move(timeZone))
    , _locale(std::move(locale))
{
}

DateComponents Calendar::dateComponents(const Components& components, Date date) const
{
    if (!isFinite(date)) {
        LOG_ERROR("A date that is not finite has no components");
        return {};
    }
    auto calendar = makeIcuCalendar(_timeZone, _locale);
    const auto [milliseconds, nanosecond] = split(date);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(milliseconds, status);
    DateComponents result;
    for (const auto& entry : kFields) {
        if (components.contains(entry.component))
            result.*entry.member = fromIcuValue(entry.field, calendar->get(entry.field, status));
    }
    if (components.contains(Component::nanosecond))
        result.nanosecond = nanosecond;
    if (components.contains(Component::timeZone))
        result.timeZone = _timeZone;
    if (U_FAILURE(status)) {
        LOG_ERROR("The components of {} cannot be read: {}", date.description(), u_errorName(status));
        return {};
    }
    return result;
}

DateComponents Calendar::dateComponents(const Components& components, Date start, Date end) const
{
    if (!isFinite(start) || !isFinite(end)) {
        LOG_ERROR("A date that is not finite has no difference to another");
        return {};
    }
    auto calendar = makeIcuCalendar(_timeZone, _locale);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(detail::toUDate(start), status);
    const UDate target = detail::toUDate(end);
    DateComponents result;
    for (const auto& entry : kFields) {
        if (entry.component == Component::weekday || !components.contains(entry.component))
            continue;
        // Moves the calendar by the whole units that fit, so the next field measures the rest.
        result.*entry.member = calendar->fieldDifference(target, entry.field, status);
    }
    if (components.contains(Component::nanosecond)) {
        const double restInSeconds = (target - calendar->getTime(status)) / 1000.0;
        result.nanosecond = static_cast<int>(std::clamp(std::trunc(restInSeconds * 1e9), -2e9, 2e9));
    }
    if (U_FAILURE(status)) {
        LOG_ERROR("The difference from {} to {} cannot be taken: {}", start.description(), end.description(),
                  u_errorName(status));
        return {};
    }
    return result;
}

int Calendar::component(Component component, Date date) const
{
    const auto components = dateComponents({component}, date);
    for (const auto& entry : kFields) {
        if (entry.component == component)
            return (components.*entry.member).value_or(0);
    }
    if (component == Component::nanosecond)
        return components.nanosecond.value_or(0);
    return 0;
}

std::optional<Date> Calendar::date(const DateComponents& components) const
{
    auto calendar = makeIcuCalendar(components.timeZone.value_or(_timeZone), _locale);
    calendar->clear();
    if (components.era)
        calendar->set(UCAL_ERA, *components.era);
    calendar->set(UCAL_YEAR, components.year.value_or(1));
    calendar->set(UCAL_MONTH, toIcuValue(UCAL_MONTH, components.month.value_or(1)));
    calendar->set(UCAL_DAY_OF_MONTH, components.day.value_or(1));
    calendar->set(UCAL_HOUR_OF_DAY, components.hour.value_or(0));
    calendar->set(UCAL_MINUTE, components.minute.value_or(0));
    calendar->set(UCAL_SECOND, components.second.value_or(0));
    calendar->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const UDate milliseconds = calendar->getTime(status);
    const int year = calendar->get(UCAL_EXTENDED_YEAR, status);
    if (U_FAILURE(status) || std::abs(year - approximateYear(components)) > 2) {
        LOG_ERROR("The date components give no date (the year is out of range)");
        return std::nullopt;
    }
    return detail::fromUDate(milliseconds).addingTimeInterval(components.nanosecond.value_or(0) / 1e9);
}

std::optional<Date> Calendar::date(const DateComponents& byAdding, Date to) const
{
    if (!isFinite(to))
        return std::nullopt;
    auto calendar = makeIcuCalendar(_timeZone, _locale);
    const auto [milliseconds, nanosecond] = split(to);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(milliseconds, status);
    for (const auto& entry : kFields) {
        if (entry.component == Component::weekday)
            continue;
        if (const auto& amount = byAdding.*entry.member; amount && *amount != 0)
            calendar->add(entry.field, *amount, status);
    }
    const UDate result = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return detail::fromUDate(result).addingTimeInterval(
        (nanosecond % 1'000'000 + byAdding.nanosecond.value_or(0)) / 1e9);
}

std::optional<Date> Calendar::date(Component byAdding, int value, Date to) const
{
    DateComponents amount;
    if (byAdding == Component::nanosecond) {
        amount.nanosecond = value;
    } else {
        for (const auto& entry : kFields) {
            if (entry.component == byAdding)
                amount.*entry.member = value;
        }
    }
    return date(amount, to);
}

Date Calendar::startOfDay(Date date) const
{
    if (!isFinite(date))
        return date;
    auto calendar = makeIcuCalendar(_timeZone, _locale);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(split(date).wholeMilliseconds, status);
    // Where a change of offset skips midnight, the day starts with the first time that exists.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    const UDate result = calendar->getTime(status);
    if (U_FAILURE(status))
        return date;
    return detail::fromUDate(result);
}

bool Calendar::isDate(Date date, Date inSameDayAs) const
{
    const Components day{Component::era, Component::year, Component::month, Component::day};
    return dateComponents(day, date) == dateComponents(day, inSameDayAs);
}

bool Calendar::isDateInToday(Date date) const
{
    return isDate(date, Date::now());
}

bool Calendar::isDateInTomorrow(Date date) const
{
    const auto tomorrow = this->date(Component::day, 1, Date::now());
    return tomorrow && isDate(date, *tomorrow);
}

bool Calendar::isDateInYesterday(Date date) const
{
    const auto yesterday = this->date(Component::day, -1, Date::now());
    return yesterday && isDate(date, *yesterday);
}

} // namespace foundation
