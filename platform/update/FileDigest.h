#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace update {

// The hex SHA-256 of a file's bytes (lower case), or nothing when it cannot be read.
std::optional<std::string> sha256OfFile(const std::filesystem::path& path);

} // namespace update
