#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include <optional>
#include <set>

namespace foundation {

// The parts of a date in a calendar: each field is absent unless asked for or given. Months and days
// count from 1, weekdays from 1 (Sunday) to 7; `nanosecond` is the whole fraction of the second.
struct DateComponents {
    std::optional<int> era{};
    std::optional<int> year{};
    std::optional<int> month{};
    std::optional<int> day{};
    std::optional<int> hour{};
    std::optional<int> minute{};
    std::optional<int> second{};
    std::optional<int> nanosecond{};
    std::optional<int> weekday{};
    std::optional<int> weekOfYear{};
    // The zone the fields are read in; absent means the calendar's.
    std::optional<TimeZone> timeZone{};

    bool operator==(const DateComponents&) const = default;
};

// The Gregorian calendar in a time zone: splits dates into components and makes dates from them.
// Making a date is lenient, as on the platform: a field beyond its range carries into the next larger
// one (day 32 of January is 1 February, month 13 is January of the next year, minute -1 is the last
// minute of the previous hour).
class Calendar final {
public:
    enum class Component {
        era,
        year,
        month,
        day,
        hour,
        minute,
        second,
        nanosecond,
        weekday,
        weekOfYear,
        timeZone
    };
    using Components = std::set<Component>;

    // Every component, as "all components of a date" asks.
    static Components allComponents();

    // The user's calendar: Gregorian in the current time zone and locale, read anew on every call.
    static Calendar current();

    explicit Calendar(TimeZone timeZone, Locale locale = Locale::posix());

    const TimeZone& timeZone() const { return _timeZone; }
    void setTimeZone(TimeZone timeZone) { _timeZone = std::move(timeZone); }
    const Locale& locale() const { return _locale; }

    // The asked components of `date` in this calendar's zone.
    DateComponents dateComponents(const Components& components, Date date) const;
    // The difference from `start` to `end` in the asked components, largest first: each takes the whole
    // units that fit (truncated towards zero, negative when `end` lies before `start`), the next smaller
    // one the rest. Weekday and time zone are not differences and stay absent.
    DateComponents dateComponents(const Components& components, Date start, Date end) const;
    int component(Component component, Date date) const;

    // The date of the components; absent fields take the start of their range (year 1, January, day 1,
    // midnight). Weekday and week of year are not used. Absent when the fields lead beyond the
    // calendar's range of years. A date that is not finite has no components and no sums.
    std::optional<Date> date(const DateComponents& components) const;
    // `date` moved by each given field, largest first; adding a month to 31 January gives the last day
    // of February.
    std::optional<Date> date(const DateComponents& byAdding, Date to) const;
    std::optional<Date> date(Component byAdding, int value, Date to) const;

    // The first moment of the day of `date` (midnight, or the first valid time when midnight is skipped).
    Date startOfDay(Date date) const;
    bool isDate(Date date, Date inSameDayAs) const;
    // Against the present moment, which follows the test clock.
    bool isDateInToday(Date date) const;
    bool isDateInTomorrow(Date date) const;
    bool isDateInYesterday(Date date) const;

    bool operator==(const Calendar&) const = default;

private:
    TimeZone _timeZone;
    Locale _locale;
};

} // namespace foundation
