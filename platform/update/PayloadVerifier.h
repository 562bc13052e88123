#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace update {

// Checks a downloaded payload before anything reads it: it must have exactly `expectedLength` bytes
// and carry a valid Ed25519 signature (base64) over all of them under `publicKey` (base64 of the 32
// raw key bytes). Answers why it is refused, or nothing when it may be unpacked.
std::optional<std::string> verifyPayload(const std::filesystem::path& payload, std::int64_t expectedLength,
                                         std::string_view signature, std::string_view publicKey);

} // namespace update
