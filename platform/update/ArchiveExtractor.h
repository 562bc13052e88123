#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace update {

// How much one payload may unpack to. A payload beyond any bound is refused whole.
struct ExtractionLimits {
    // The bytes of all files together, as they land on disk (a sparse file counts at its full size).
    std::uint64_t maximumTotalBytes = 1024ull * 1024 * 1024;
    // Entries of every kind: files, folders and links.
    std::size_t maximumEntries = 20000;
    // The bytes of one entry's path, and of one link's target.
    std::size_t maximumPathBytes = 1024;
};

// Unpacks a checked payload (any archive libarchive reads) into the empty or absent folder
// `destination`. The whole unpacking is refused when an entry's path is absolute, has a ".." component,
// repeats an earlier entry's or lies below a link; when it is a device, socket or pipe; when a symbolic
// link, resolved through the links unpacked before it, would lead outside `destination` (or loops);
// when a hard link names anything but a plain file unpacked before it; and when the payload goes beyond
// `limits`. Files keep at most the mode bits 0755 (no set-id, sticky or group/other write bits).
// Answers why it failed, or nothing; after a failure nothing of `destination` is left, whatever modes
// the payload gave its folders.
std::optional<std::string> extractArchive(const std::filesystem::path& archive,
                                          const std::filesystem::path& destination,
                                          const ExtractionLimits& limits = {});
// The same for a payload held in memory (`size` bytes at `bytes`).
std::optional<std::string> extractArchiveFromMemory(const void* bytes, std::size_t size,
                                                    const std::filesystem::path& destination,
                                                    const ExtractionLimits& limits = {});

// Removes `folder` and everything below it, never following a link, first giving the user back the
// right to empty any folder the tree withheld it from. Answers whether nothing is left.
bool removeTree(const std::filesystem::path& folder);

} // namespace update
