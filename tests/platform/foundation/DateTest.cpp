#include "platform/foundation/Date.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

using namespace foundation;
using Component = Calendar::Component;

namespace {

// 2026-03-05 14:07:09.250 UTC, a Thursday.
constexpr Date kThursday = Date::withTimeIntervalSince1970(1772719629.25);

TimeZone zone(const char* identifier)
{
    auto result = TimeZone::named(identifier);
    EXPECT_TRUE(result.has_value()) << identifier;
    return result.value_or(TimeZone::utc());
}

// Sets TZ for one test and puts the earlier value back afterwards.
class ScopedTZ {
public:
    explicit ScopedTZ(const char* value)
    {
        if (const char* old = std::getenv("TZ"))
            _saved = old;
        if (value)
            ::setenv("TZ", value, 1);
        else
            ::unsetenv("TZ");
    }
    ~ScopedTZ()
    {
        if (_saved)
            ::setenv("TZ", _saved->c_str(), 1);
        else
            ::unsetenv("TZ");
    }

private:
    std::optional<std::string> _saved;
};

} // namespace

TEST(DateTest, FollowsTheTestClockAndCompares)
{
    TestClock clock;
    clock.setWallClock(std::chrono::seconds(1'000'000));
    EXPECT_EQ(Date::now().timeIntervalSince1970(), 1'000'000.0);
    const Date weekAgo = Date::withTimeIntervalSinceNow(-604800);
    EXPECT_EQ(weekAgo.timeIntervalSinceNow(), -604800.0);
    clock.advance(1500);
    EXPECT_EQ(Date::now().timeIntervalSince1970(), 1'000'001.5);
    EXPECT_EQ(weekAgo.timeIntervalSinceNow(), -604801.5);

    const Date later = weekAgo.addingTimeInterval(1e-6);
    EXPECT_LT(weekAgo, later);
    EXPECT_EQ(later.timeIntervalSince(weekAgo),
              later.timeIntervalSince1970() - weekAgo.timeIntervalSince1970());
    EXPECT_LT(Date::distantPast(), Date());
    EXPECT_GT(Date::distantFuture(), Date::now());
    EXPECT_EQ(kThursday.description(), "2026-03-05 14:07:09 +0000");
    EXPECT_EQ(Date::withTimeIntervalSince1970(-0.5).description(), "1969-12-31 23:59:59 +0000");
}

TEST(TimeZoneTest, KnownIdentifiersOffsetsAndTheCurrentZone)
{
    EXPECT_FALSE(TimeZone::named("Mars/Olympus_Mons").has_value());
    EXPECT_FALSE(TimeZone::named("").has_value());
    const auto berlin = zone("Europe/Berlin");
    EXPECT_EQ(berlin.secondsFromGMT(kThursday), 3600);
    EXPECT_FALSE(berlin.isDaylightSavingTime(kThursday));
    const Date july = Date::withTimeIntervalSince1970(1783000000); // 2026-07-02
    EXPECT_EQ(berlin.secondsFromGMT(july), 7200);
    EXPECT_TRUE(berlin.isDaylightSavingTime(july));
    EXPECT_EQ(zone("Asia/Kolkata").secondsFromGMT(kThursday), 19800);

    struct Case {
        const char* tz;
        const char* expected;
    };
    for (const auto& [tz, expected] :
         {Case{"America/New_York", "America/New_York"}, Case{":Asia/Tokyo", "Asia/Tokyo"},
          Case{"/usr/share/zoneinfo/Europe/Paris", "Europe/Paris"}, Case{"", "UTC"},
          Case{"Nowhere/Special", "UTC"}}) {
        ScopedTZ scoped(tz);
        EXPECT_EQ(TimeZone::current().identifier(), expected) << "TZ=" << tz;
    }
    ScopedTZ unset(nullptr);
    EXPECT_TRUE(TimeZone::named(TimeZone::current().identifier()).has_value())
        << "the system's zone must be one the database knows";
}

TEST(CalendarTest, ComponentsInTheCalendarsZone)
{
    const Calendar berlin(zone("Europe/Berlin"));
    const auto parts = berlin.dateComponents(Calendar::allComponents(), kThursday);
    EXPECT_EQ(parts.era, 1);
    EXPECT_EQ(parts.year, 2026);
    EXPECT_EQ(parts.month, 3);
    EXPECT_EQ(parts.day, 5);
    EXPECT_EQ(parts.hour, 15);
    EXPECT_EQ(parts.minute, 7);
    EXPECT_EQ(parts.second, 9);
    EXPECT_EQ(parts.nanosecond, 250'000'000);
    EXPECT_EQ(parts.weekday, 5);
    EXPECT_EQ(parts.timeZone, zone("Europe/Berlin"));
    EXPECT_EQ(berlin.date(parts), kThursday) << "all components give the date back";

    const Calendar tokyo(zone("Asia/Tokyo"));
    EXPECT_EQ(tokyo.component(Component::hour, kThursday), 23);
    EXPECT_EQ(tokyo.component(Component::day, kThursday), 5);
    const auto onlyAsked = tokyo.dateComponents({Component::hour, Component::minute}, kThursday);
    EXPECT_EQ(onlyAsked.hour, 23);
    EXPECT_EQ(onlyAsked.minute, 7);
    EXPECT_FALSE(onlyAsked.day.has_value());
}

TEST(CalendarTest, MakingADateCarriesOverflowIntoLargerFields)
{
    const Calendar utc(TimeZone::utc());
    struct Case {
        DateComponents given;
        const char* expected;
    };
    const Case cases[] = {
        {{.year = 2026, .month = 1, .day = 32, .hour = 8}, "2026-02-01 08:00:00 +0000"},
        {{.year = 2026, .month = 12, .day = 32, .hour = 9, .minute = 30}, "2027-01-01 09:30:00 +0000"},
        {{.year = 2026, .month = 2, .day = 29}, "2026-03-01 00:00:00 +0000"},
        {{.year = 2028, .month = 2, .day = 29}, "2028-02-29 00:00:00 +0000"},
        {{.year = 2026, .month = 13, .day = 1}, "2027-01-01 00:00:00 +0000"},
        {{.year = 2026, .month = 3, .day = 5, .hour = 25, .minute = 61}, "2026-03-06 02:01:00 +0000"},
        {{.year = 2026, .month = 3, .day = 1, .minute = -1}, "2026-02-28 23:59:00 +0000"},
        {{.year = 2026, .month = 3, .day = 0}, "2026-02-28 00:00:00 +0000"},
    };
    for (const auto& testCase : cases) {
        const auto made = utc.date(testCase.given);
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->description(), testCase.expected);
    }

    // Today's components with the day moved past the month's end, as a daily schedule does it.
    auto parts = Calendar(zone("America/New_York")).dateComponents(Calendar::allComponents(), kThursday);
    parts.day = 31 + 1;
    parts.hour = 18;
    parts.minute = 0;
    const auto scheduled = Calendar(zone("America/New_York")).date(parts);
    ASSERT_TRUE(scheduled.has_value());
    EXPECT_EQ(scheduled->description(), "2026-04-01 22:00:09 +0000");
    EXPECT_NEAR(scheduled->timeIntervalSince1970() - std::floor(scheduled->timeIntervalSince1970()), 0.25,
                1e-6);

    // Fields so large that the arithmetic would wrap give no date rather than a wrong one.
    EXPECT_FALSE(utc.date({.year = 2'000'000'000}).has_value());
    EXPECT_FALSE(utc.date({.year = 2026, .day = 2'147'483'647}).has_value());
    EXPECT_EQ(utc.date({.year = 5'000'000})->description(), "5000000-01-01 00:00:00 +0000");
    const Date notFinite = Date::withTimeIntervalSince1970(std::nan(""));
    EXPECT_EQ(utc.dateComponents(Calendar::allComponents(), notFinite), DateComponents{});
    EXPECT_FALSE(utc.date(Component::day, 1, notFinite).has_value());

    const auto inOtherZone =
        utc.date({.year = 2026, .month = 3, .day = 5, .hour = 9, .timeZone = zone("Asia/Tokyo")});
    ASSERT_TRUE(inOtherZone.has_value());
    EXPECT_EQ(inOtherZone->description(), "2026-03-05 00:00:00 +0000");
}

TEST(CalendarTest, DifferencesTruncateTowardsZero)
{
    const Calendar utc(TimeZone::utc());
    const Date start = kThursday;
    auto minutes = [&](double seconds) {
        return utc.dateComponents({Component::minute}, start, start.addingTimeInterval(seconds)).minute;
    };
    EXPECT_EQ(minutes(59), 0);
    EXPECT_EQ(minutes(60), 1);
    EXPECT_EQ(minutes(119.9), 1);
    EXPECT_EQ(minutes(-59), 0);
    EXPECT_EQ(minutes(-61), -1);
    EXPECT_EQ(minutes(3 * 3600 + 5), 180);

    const auto hoursAndMinutes = utc.dateComponents({Component::hour, Component::minute}, start,
                                                    start.addingTimeInterval(2 * 3600 + 59 * 60 + 59));
    EXPECT_EQ(hoursAndMinutes.hour, 2);
    EXPECT_EQ(hoursAndMinutes.minute, 59);
    EXPECT_FALSE(hoursAndMinutes.second.has_value());

    const auto days = utc.dateComponents({Component::month, Component::day}, start,
                                         *utc.date({.year = 2026, .month = 5, .day = 7, .hour = 15}));
    EXPECT_EQ(days.month, 2);
    EXPECT_EQ(days.day, 2);
}

TEST(CalendarTest, AddingComponentsAndDaysRelativeToNow)
{
    const Calendar berlin(zone("Europe/Berlin"));
    EXPECT_EQ(berlin.date(Component::hour, 1, kThursday), kThursday.addingTimeInterval(3600));
    const auto endOfJanuary = *berlin.date({.year = 2026, .month = 1, .day = 31, .hour = 12});
    EXPECT_EQ(berlin.dateComponents({Component::month, Component::day},
                                    *berlin.date(Component::month, 1, endOfJanuary)),
              (DateComponents{.month = 2, .day = 28}));
    // Across the change to summer time a day is 23 hours long.
    const auto beforeChange = *berlin.date({.year = 2026, .month = 3, .day = 28, .hour = 12});
    EXPECT_EQ(berlin.date(Component::day, 1, beforeChange)->timeIntervalSince(beforeChange), 23 * 3600.0);
    EXPECT_EQ(berlin.startOfDay(kThursday).description(), "2026-03-04 23:00:00 +0000");

    TestClock clock;
    clock.setWallClock(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(kThursday.timeIntervalSince1970()))); // 15:07 in Berlin
    EXPECT_TRUE(berlin.isDateInToday(kThursday.addingTimeInterval(8 * 3600)));
    EXPECT_FALSE(berlin.isDateInToday(kThursday.addingTimeInterval(9 * 3600))) << "00:07 is the next day";
    EXPECT_TRUE(berlin.isDateInTomorrow(kThursday.addingTimeInterval(9 * 3600)));
    EXPECT_FALSE(berlin.isDateInTomorrow(kThursday));
    EXPECT_TRUE(berlin.isDateInYesterday(kThursday.addingTimeInterval(-16 * 3600)));
    EXPECT_TRUE(berlin.isDateInToday(berlin.startOfDay(kThursday)));
    EXPECT_FALSE(berlin.isDateInToday(berlin.startOfDay(kThursday).addingTimeInterval(-0.001)));
    // The same moment is still the previous day further west.
    EXPECT_TRUE(
        Calendar(zone("America/Los_Angeles")).isDateInTomorrow(kThursday.addingTimeInterval(18 * 3600)));
}

TEST(DateFormatterTest, StylesInTwoLocalesAndTwoZones)
{
    struct Case {
        const char* locale;
        const char* zone;
        DateFormatter::Style dateStyle;
        DateFormatter::Style timeStyle;
        const char* expected;
    };
    using Style = DateFormatter::Style;
    const Case cases[] = {
        {"en_US", "America/New_York", Style::none, Style::shortStyle, "9:07\u202fAM"},
        {"en_US", "Europe/Berlin", Style::none, Style::shortStyle, "3:07\u202fPM"},
        {"de_DE", "America/New_York", Style::none, Style::shortStyle, "09:07"},
        {"de_DE", "Europe/Berlin", Style::none, Style::shortStyle, "15:07"},
        {"en_US", "America/New_York", Style::longStyle, Style::none, "March 5, 2026"},
        {"de_DE", "Europe/Berlin", Style::longStyle, Style::none, "5. März 2026"},
        {"en_US", "Pacific/Kiritimati", Style::longStyle, Style::none, "March 6, 2026"},
        {"de_DE", "Pacific/Kiritimati", Style::longStyle, Style::none, "6. März 2026"},
        {"ja_JP", "Asia/Tokyo", Style::longStyle, Style::none, "2026年3月5日"},
    };
    for (const auto& testCase : cases) {
        DateFormatter formatter;
        formatter.setLocale(Locale(testCase.locale));
        formatter.setTimeZone(zone(testCase.zone));
        formatter.setDateStyle(testCase.dateStyle);
        formatter.setTimeStyle(testCase.timeStyle);
        EXPECT_EQ(formatter.string(kThursday), testCase.expected) << testCase.locale << " " << testCase.zone;
        EXPECT_EQ(formatter.date(formatter.string(kThursday)).has_value(), true)
            << "styles read their own text";
    }
    DateFormatter notFinite;
    notFinite.setDateFormat("yyyy");
    EXPECT_EQ(notFinite.string(Date::withTimeIntervalSince1970(std::nan(""))), "");
    DateFormatter neither;
    EXPECT_EQ(neither.string(kThursday), "");
    EXPECT_FALSE(neither.date("anything").has_value());
}

TEST(DateFormatterTest, PatternsFormatAndParseBack)
{
    struct Case {
        const char* pattern;
        const char* expected;
        bool roundTrips;       // the text holds every field of the date
        bool reformats = true; // the parsed date gives the same text (a weekday alone fixes no date)
    };
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss.SSS", "2026-03-05 15:07:09.250", true},
        {"yyyy-MM-dd_hh-mm", "2026-03-05_03-07", false}, // 12-hour clock, no marker
        {"h:mm a", "3:07 PM", false},
        {"EEEE", "Thursday", false, false},
        {"MMM d", "Mar 5", false},
        {"yyyy-MM-dd'T'HH:mm:ssZZZZZ", "2026-03-05T15:07:09+01:00", false},
    };
    for (const auto& testCase : cases) {
        DateFormatter formatter;
        formatter.setLocale(Locale("en_US_POSIX"));
        formatter.setTimeZone(zone("Europe/Berlin"));
        formatter.setDateFormat(testCase.pattern);
        EXPECT_EQ(formatter.dateFormat(), testCase.pattern);
        const std::string text = formatter.string(kThursday);
        EXPECT_EQ(text, testCase.expected) << testCase.pattern;
        const auto parsed = formatter.date(text);
        ASSERT_TRUE(parsed.has_value()) << testCase.pattern;
        if (testCase.reformats) {
            EXPECT_EQ(formatter.string(*parsed), text) << testCase.pattern;
        }
        if (testCase.roundTrips) {
            EXPECT_EQ(*parsed, kThursday);
        }
    }

    DateFormatter stamp;
    stamp.setLocale(Locale("en_US_POSIX"));
    stamp.setTimeZone(TimeZone::utc());
    stamp.setDateFormat("HH:mm");
    EXPECT_EQ(stamp.date("07:30")->description(), "2000-01-01 07:30:00 +0000")
        << "fields the text leaves out come from 1 January 2000";
    stamp.setDateFormat("yyyy-MM-dd HH:mm:ss.SSS");
    EXPECT_EQ(stamp.date("2026-03-05 14:07:09.250"), kThursday);
    for (const char* bad :
         {"", "2026-03-05", "2026-03-05 14:07:09.250 trailing", "2026-13-45 99:99:99.000", "yesterday"})
        EXPECT_FALSE(stamp.date(bad).has_value()) << "\"" << bad << "\"";

    DateFormatter german;
    german.setLocale(Locale("de_DE"));
    german.setTimeZone(zone("Europe/Berlin"));
    german.setDateFormat("EEEE, d. MMMM");
    EXPECT_EQ(german.string(kThursday), "Donnerstag, 5. März");

    DateFormatter styles;
    styles.setLocale(Locale("de_DE"));
    styles.setTimeStyle(DateFormatter::Style::shortStyle);
    EXPECT_EQ(styles.dateFormat(), "HH:mm") << "the locale's pattern for the style";
    styles.setDateFormat("yyyy");
    styles.setDateStyle(DateFormatter::Style::longStyle);
    EXPECT_NE(styles.dateFormat(), "yyyy") << "a style replaces the pattern";
}

TEST(DateFormatterTest, DefaultsToTheCurrentZone)
{
    ScopedTZ tokyo("Asia/Tokyo");
    DateFormatter formatter;
    EXPECT_EQ(formatter.timeZone().identifier(), "Asia/Tokyo");
    formatter.setDateFormat("HH:mm");
    EXPECT_EQ(formatter.string(kThursday), "23:07");
}
