#pragma once

#include "platform/foundation/Data.h"

#include <filesystem>
#include <optional>
#include <string>

namespace simservice {

// A release's payload as the simulated update service serves it: the contents of a folder as a
// gzip-compressed tar (folders, regular files with their permission bits, and symbolic links as they
// stand; nothing else), and the Ed25519 signature over those bytes, in base64.
struct UpdatePayload {
    foundation::Data bytes;
    std::string signature;
};

// The key files hold the base64 of a 32-byte Ed25519 private key (white space around it is ignored).
// These answer why they failed, or the value.
struct UpdatePayloadResult {
    std::optional<UpdatePayload> payload;
    std::string error;
};
UpdatePayloadResult buildUpdatePayload(const std::filesystem::path& folder,
                                       const std::filesystem::path& signingKeyFile);
// The public key that checks payloads signed with the key in `signingKeyFile`, in base64.
std::optional<std::string> updatePublicKey(const std::filesystem::path& signingKeyFile);

} // namespace simservice
