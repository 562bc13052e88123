#pragma once

#include "platform/foundation/Date.h"

#include <optional>

namespace basecore {

// Comparisons of moments. `before` and `after` are strict; `between` counts both ends as inside, so a
// meeting is running from its first to its last second. Start and end may come in either order.
inline bool before(foundation::Date date, foundation::Date other)
{
    return date < other;
}
inline bool after(foundation::Date date, foundation::Date other)
{
    return date > other;
}
inline bool between(foundation::Date date, foundation::Date start, foundation::Date end)
{
    if (end < start)
        return end <= date && date <= start;
    return start <= date && date <= end;
}

// The midnight that starts the date's day in the current calendar; absent when the calendar has none
// for it (a date outside the calendar's range).
std::optional<foundation::Date> roundedToMidnight(foundation::Date date);

} // namespace basecore
