#pragma once

#include "platform/foundation/Time.h"

#include <filesystem>
#include <memory>

namespace simservice {

// The moment a world's relative times ("startsInMinutes") count from, shared by the programs that run
// the same world at once: Corvana and its menu-bar helper each embed a service, and both must show a
// meeting at the same time, whichever of them started later or again. The first of them to take the
// clock sets it to its own `now`; one that takes it while another still holds it gets that moment; once
// none holds it, the next one sets it anew.
//
// Kept in a file ("simservice/world-clock.json" in the application data folder) with the world file's
// path, beside a lock that every holder keeps shared while it runs (never handed to programs it starts).
// A clock of another world, or a file that cannot be made, read or written, gives `now` to this program
// alone, with a logged warning.
class WorldClock final {
public:
    // The lease the program keeps while it runs the world; giving it up lets the next program set the
    // clock anew once no other holds it.
    class Lease;

    struct Taken {
        foundation::WallTime anchor{};
        std::shared_ptr<Lease> lease;
    };

    static std::filesystem::path defaultFilePath();
    static Taken take(const std::filesystem::path& world, foundation::WallTime now,
                      const std::filesystem::path& file = defaultFilePath());
};

} // namespace simservice
