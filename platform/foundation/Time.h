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

constexpr std::chrono::nanoseconds toDuration(TimeInterval seconds)
{
    return std::chrono::nanoseconds(static_cast<long long>(seconds * 1e9));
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
