#pragma once

#include "frameworks/simservice/World.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace simservice {

// What loading a world file gave: the world, or why there is none.
struct WorldLoadResult {
    std::optional<World> world;
    // Names the file and the place in it ("accounts[2].passwordHash: ..."); empty on success.
    std::string error;

    bool ok() const { return world.has_value(); }
};

// Reads world files. The format is JSON with these top-level arrays (all optional, absent = empty):
// "clusters", "enterprises", "accounts", "scheduledMeetings", "calendarEvents", "dialInNumbers",
// "meetings"; resources/simservice/default-world.json is the reference. Times of scheduled meetings and
// calendar events are minutes relative to `now` ("startsInMinutes", "durationMinutes"); a scheduled
// meeting marked "openEnded" has no end (and so no duration).
//
// A file that is not valid JSON, has a member of the wrong type, a duplicate meeting ID or user name, a
// reference to an enterprise or account that does not exist, a password that is not a salted hash (or
// asks for more than `PasswordHash::kMaximumIterations`), a script step out of order, a time out of range
// (minutes from now beyond a century either way, a duration beyond a century, seconds to wait beyond a
// year), or no cluster is refused as a whole; so is a file that is no regular file or holds more than
// 64 MiB (read without blocking and with that bound, so a FIFO or /dev/zero is refused at once): the
// result holds no world and a clear error, and nothing is logged here (the caller decides; `SimService`
// logs it and keeps its previous world).
class WorldLoader final {
public:
    static WorldLoadResult loadFromText(std::string_view text, foundation::WallTime now,
                                        std::string_view sourceName = "world");
    static WorldLoadResult loadFromFile(const std::filesystem::path& path, foundation::WallTime now);

    // The world file to use: $CORVANA_WORLD when set and not empty, else default-world.json of the
    // simservice folder of the main bundle's resources. Absent when neither exists.
    static std::optional<std::filesystem::path> defaultWorldPath();

    static constexpr std::string_view kWorldEnvironmentVariable = "CORVANA_WORLD";
    static constexpr std::size_t kMaximumFileSize = 64 * 1024 * 1024;
};

} // namespace simservice
