#include "frameworks/basecore/DateHelpers.h"

#include "platform/foundation/Calendar.h"

namespace basecore {

std::optional<foundation::Date> roundedToMidnight(foundation::Date date)
{
    if (date < foundation::Date::distantPast() || date > foundation::Date::distantFuture())
        return std::nullopt;
    return foundation::Calendar::current().startOfDay(date);
}

} // namespace basecore
