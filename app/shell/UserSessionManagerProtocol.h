#pragma once

namespace app {

// What the application shell uses of the user-session manager: the menu's sign-out. The session
// subsystem implements it and adds the rest of its surface here.
class UserSessionManagerProtocol {
public:
    virtual ~UserSessionManagerProtocol() = default;

    virtual void signOut() = 0;
};

} // namespace app
