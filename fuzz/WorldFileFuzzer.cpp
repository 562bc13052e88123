// A world file of the simulated service, as a tester writes it or a file found on disk holds it: loaded
// as the service loads it, at a fixed present. Either a world comes out or a clear error does, never
// both; a world's meetings and events end no earlier than they start.

#include "fuzz/FuzzInput.h"

#include "frameworks/simservice/WorldLoader.h"

#include <chrono>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    // 2026-12-30 12:00 UTC.
    constexpr foundation::WallTime kNow = std::chrono::seconds(1798632000);
    const auto result = simservice::WorldLoader::loadFromText(fuzz::textOf(data, size), kNow, "fuzzed.json");
    if (result.ok() != result.error.empty())
        __builtin_trap();
    if (!result.world)
        return 0;
    for (const auto& meeting : result.world->scheduledMeetings)
        if (meeting.end && *meeting.end < meeting.start)
            __builtin_trap();
    for (const auto& event : result.world->calendarEvents)
        if (event.end < event.start)
            __builtin_trap();
    return 0;
}
