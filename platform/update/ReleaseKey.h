#pragma once

#include <string_view>

namespace update {

// Base64 of the Ed25519 public key that this build checks its updates and release folders with: the
// release key it was configured with, or the test key a build without one makes for itself.
std::string_view releasePublicKey();
// Whether that key is a build's own test key.
bool releaseKeyIsTestKey();

} // namespace update
