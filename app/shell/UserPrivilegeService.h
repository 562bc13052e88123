#pragma once

namespace app {

// A service of the app container that offers nothing yet: it holds the place of the user's privilege
// checks so that the container's table stays complete.
class UserPrivilegeServiceProtocol {
public:
    virtual ~UserPrivilegeServiceProtocol() = default;
};

class UserPrivilegeService final : public UserPrivilegeServiceProtocol {};

} // namespace app
