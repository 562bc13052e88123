/*
 * Works out the countdown's number and unit once, in the constructor, by ruling out ended and
 * running meetings before measuring the time left; an early return leaves unset members empty.
 */
#include "app/services/CountdownToInterval.h"

#include "frameworks/basecore/DateHelpers.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Localization.h"

namespace app {

CountdownToInterval::CountdownToInterval(foundation::Date start, foundation::Date end)
{
    const auto now = foundation::Date::now();
    if (!basecore::before(now, end))
        return;
    if (basecore::between(now, start, end)) {
        amount = 0;
        return;
    }
    using Component = foundation::Calendar::Component;
    // Days are not requested, so they count as hours: a start two days away gives 48 and is
    // dropped by the 24-hour check.
    const auto components =
        foundation::Calendar::current().dateComponents({Component::hour, Component::minute}, now, start);
    const int hours = components.hour.value_or(0);
    const int minutes = components.minute.value_or(0);
    if (hours >= 24)
        return;
    if (hours >= 1) {
        amount = hours;
        units = hours == 1 ? foundation::localized("hr", "hour abbreviation - singular")
                           : foundation::localized("hrs", "hour abbreviation - plural");
        return;
    }
    // With 40 seconds left the whole minutes are 0, and 1 is shown, keeping 0 for a running
    // meeting.
    amount = minutes > 0 ? minutes : 1;
    units = foundation::localized("min", "minute abbreviation");
}

} // namespace app
