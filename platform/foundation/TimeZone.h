#pragma once

#include "platform/foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// A time zone by its identifier in the time-zone database ("Europe/Berlin", "America/New_York", "UTC").
// A value holding a known identifier; the rules come from ICU's copy of the database.
class TimeZone final {
public:
    // The user's zone: the TZ variable when set (":Europe/Berlin" and a path into the zoneinfo folder
    // are understood; an empty TZ means UTC), else the system's zone (/etc/localtime, /etc/timezone),
    // else UTC. A TZ the database does not know gives UTC, as in the C library, with a warning. Read
    // anew on every call.
    static TimeZone current();
    static TimeZone utc();
    // Absent for an identifier the database does not know.
    static std::optional<TimeZone> named(std::string_view identifier);

    const std::string& identifier() const { return _identifier; }

    // The offset from UTC at `date`, with daylight saving time when it is in effect then.
    int secondsFromGMT(Date date) const;
    bool isDaylightSavingTime(Date date) const;

    bool operator==(const TimeZone&) const = default;

private:
    explicit TimeZone(std::string identifier);
    std::string _identifier;
};

} // namespace foundation
