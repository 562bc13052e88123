#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace privilegedhelper {

inline constexpr const char* kLabel = "com.corvananet.PrivilegedHelper";

// What the installation left beside the program.
struct Configuration {
    std::filesystem::path folder;
    uid_t allowedUser = 0;
    std::filesystem::path applicationFolder;
    std::filesystem::path driversFolder;
};

// The configuration beside the program at `folder`, or nothing when a part of it is missing.
std::optional<Configuration> loadConfiguration(const std::filesystem::path& folder);

// A small text file, trailing white space cut; nothing when it cannot be read or is larger than 4 KiB.
std::optional<std::string> readSmallFile(const std::filesystem::path& path);

// The answer line (JSON, no newline) to one request line: a JSON object whose string "message" names
// one of the helper's messages. Anything else, whatever its bytes, gets an error answer.
std::string answerLine(const Configuration& configuration, std::string_view line);

// `text` as one line of the request log: control characters, backslashes and bytes above 0x7e as
// "\xNN" (a backslash doubled), so a path can neither break the line nor forge another.
std::string escapedForLog(std::string_view text);

} // namespace privilegedhelper
