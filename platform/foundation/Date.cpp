#include "platform/foundation/Date.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

namespace foundation {

Date Date::now()
{
    return fromWallTime(wallClockNow());
}

Date Date::withTimeIntervalSinceNow(TimeInterval seconds)
{
    return now().addingTimeInterval(seconds);
}

TimeInterval Date::timeIntervalSinceNow() const
{
    return timeIntervalSince(now());
}

std::string Date::description() const
{
    const double whole = std::floor(_secondsSince1970);
    if (!std::isfinite(whole))
        return fmt::format("{}", _secondsSince1970);
    const std::time_t seconds = static_cast<std::time_t>(whole);
    std::tm parts{};
    if (::gmtime_r(&seconds, &parts) == nullptr)
        return fmt::format("{}", _secondsSince1970);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} +0000", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

} // namespace foundation
