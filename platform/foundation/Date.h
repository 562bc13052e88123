#pragma once

#include "platform/foundation/Time.h"

#include <compare>
#include <string>

namespace foundation {

// A moment in time as seconds since 00:00:00 UTC on 1 January 1970, independent of any calendar or time
// zone. A value; `now()` follows the test clock while one exists.
class Date final {
public:
    // The first instant of 1970 (UTC). Use `now()` for the present.
    constexpr Date() = default;

    static Date now();
    static constexpr Date withTimeIntervalSince1970(TimeInterval seconds) { return Date(seconds); }
    // The present moved by `seconds` (negative: into the past).
    static Date withTimeIntervalSinceNow(TimeInterval seconds);
    static Date fromWallTime(WallTime wallTime) { return Date(toTimeInterval(wallTime)); }
    // Moments before and after every date the app handles.
    static constexpr Date distantPast() { return Date(-62135769600.0); }
    static constexpr Date distantFuture() { return Date(64092211200.0); }

    constexpr TimeInterval timeIntervalSince1970() const { return _secondsSince1970; }
    // Negative for a date in the past.
    TimeInterval timeIntervalSinceNow() const;
    constexpr TimeInterval timeIntervalSince(Date other) const
    {
        return _secondsSince1970 - other._secondsSince1970;
    }
    constexpr Date addingTimeInterval(TimeInterval seconds) const
    {
        return Date(_secondsSince1970 + seconds);
    }

    // The moment in UTC, for logs and reflection: "2026-12-21 15:04:05 +0000".
    std::string description() const;

    constexpr auto operator<=>(const Date&) const = default;

private:
    explicit constexpr Date(TimeInterval secondsSince1970)
        : _secondsSince1970(secondsSince1970)
    {
    }
    TimeInterval _secondsSince1970 = 0;
};

} // namespace foundation
