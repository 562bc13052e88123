#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace update {

// Unpacks a checked payload (any archive libarchive reads) into the empty or absent folder
// `destination`. Entries are refused, and the whole unpacking with them, when their path is absolute
// or has a ".." component, when they are devices, sockets or pipes, and when a link (symbolic or
// hard) would lead outside `destination`. Answers why it failed, or nothing; after a failure
// `destination` is removed.
std::optional<std::string> extractArchive(const std::filesystem::path& archive,
                                          const std::filesystem::path& destination);

} // namespace update
