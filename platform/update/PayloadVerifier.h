#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace update {

// The largest payload an update may have.
constexpr std::int64_t kMaximumPayloadBytes = 512ll * 1024 * 1024;

// Checks a downloaded payload before anything reads it: it must have exactly `expectedLength` bytes
// (at most `maximumBytes`) and carry a valid Ed25519 signature (base64) over all of them under
// `publicKey` (base64 of the 32 raw key bytes). Ed25519 checks a message whole, so the payload is
// mapped read-only rather than copied into memory. Answers why it is refused, or nothing when it may be
// unpacked.
std::optional<std::string> verifyPayload(const std::filesystem::path& payload, std::int64_t expectedLength,
                                         std::string_view signature, std::string_view publicKey,
                                         std::int64_t maximumBytes = kMaximumPayloadBytes);

// The same check for bytes already in memory.
std::optional<std::string> verifySignature(const unsigned char* bytes, std::size_t size,
                                           std::string_view signature, std::string_view publicKey);

} // namespace update
