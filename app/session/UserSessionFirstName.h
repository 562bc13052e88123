#pragma once

#include <optional>
#include <string>

namespace basecore {
class UserSessionProtocol;
}

namespace app {

// The signed-in user's first name: the full name up to its first space (empty for a name that begins
// with one); none while the session has no name.
std::optional<std::string> firstName(const basecore::UserSessionProtocol& userSession);

} // namespace app
