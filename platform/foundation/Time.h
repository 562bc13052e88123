#pragma once

#include <chrono>

namespace foundation {

// A span of time in seconds, as the platform counts it.
using TimeInterval = double;

// A point on the monotonic clock that drives run loops and timers. Under a test clock this is
// virtual time, advanced only by the test.
using MonotonicTime = std::chrono::nanoseconds;

// A point on the wall clock, as seconds since 1970 in nanoseconds. Under a test clock this moves in
// step with the virtual monotonic clock from a wall time the test may set.
using WallTime = std::chrono::nanoseconds;

MonotonicTime monotonicNow();
WallTime wallClockNow();

// Saturates at the ends of the range of nanoseconds (some 292 years either way); NaN is no time.
constexpr std::chrono::nanoseconds toDuration(TimeInterval seconds)
{
    const double nanoseconds = seconds * 1e9;
    // 2^63, the first value past the range; -2^63 is the last one in it.
    constexpr double kPastTheRange = 9223372036854775808.0;
    if (nanoseconds != nanoseconds)
        return std::chrono::nanoseconds::zero();
    if (nanoseconds >= kPastTheRange)
        return std::chrono::nanoseconds::max();
    if (nanoseconds < -kPastTheRange)
        return std::chrono::nanoseconds::min();
    return std::chrono::nanoseconds(static_cast<long long>(nanoseconds));
}

constexpr TimeInterval toTimeInterval(std::chrono::nanoseconds duration)
{
    return static_cast<TimeInterval>(duration.count()) / 1e9;
}

// The media clock: seconds on the monotonic clock, for animations and frame timing.
inline TimeInterval currentMediaTime()
{
    return toTimeInterval(monotonicNow());
}

} // namespace foundation
