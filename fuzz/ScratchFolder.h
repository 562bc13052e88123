#pragma once

// Where a target that writes small files for each input keeps them.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fuzz {

// Memory (/dev/shm) when there is such a folder: on the disk's temporary folder those targets run some
// forty times slower. $TMPDIR when it is set.
inline std::filesystem::path scratchBase()
{
    if (const char* chosen = std::getenv("TMPDIR"); chosen && *chosen)
        return chosen;
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Removes `folder` when the fuzzer exits (a crash leaves it, to look at). One folder per target.
inline void removeAtExit(const std::filesystem::path& folder)
{
    static std::filesystem::path removed;
    removed = folder;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(removed, ignored);
    });
}

} // namespace fuzz
