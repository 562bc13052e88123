/*
 * Makes the texts of the upcoming list's day headers. The MeetingHeaderEntry constructor joins an
 * optional today or tomorrow word, the shortened weekday and the month with the day, and stores
 * the uppercased result, so later reads need no formatting.
 */
#include "app/calendar/Meeting_List/MeetingListEntry.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextCompare.h"

namespace app {

std::string shortenedDayOfTheWeek(foundation::Date date)
{
    foundation::DateFormatter formatter;
    formatter.setLocale(foundation::Locale::current());
    // The pattern for the full weekday name, which is then cut below.
    formatter.setDateFormat("EEEE");
    // By characters as the user sees them, so that a weekday name beyond ASCII is not cut inside one.
    return foundation::Text::graphemePrefix(formatter.string(date), 3);
}

MeetingHeaderEntry::MeetingHeaderEntry(foundation::Date date)
    : _date(date)
{
    const auto weekday = shortenedDayOfTheWeek(date);
    const auto calendar = foundation::Calendar::current();
    std::string text;
    if (calendar.isDateInToday(date))
        text = foundation::localized("today", "");
    else if (calendar.isDateInTomorrow(date))
        text = foundation::localized("tomorrow", "");
    // The comma belongs to the today or tomorrow word; other days start directly with the weekday.
    if (!text.empty())
        text += ", ";
    foundation::DateFormatter formatter;
    formatter.setLocale(foundation::Locale::current());
    formatter.setTimeStyle(foundation::DateFormatter::Style::none);
    formatter.setDateFormat("MMM d");
    text += weekday + " " + formatter.string(date);
    // Uppercasing comes last and covers the localized word too: "today, Mon Jan 5" becomes "TODAY,
    // MON JAN 5".
    _dateString = foundation::Text::uppercased(text);
}

} // namespace app
