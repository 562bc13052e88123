#pragma once

#include "frameworks/talvo/Lifetime.h"

#include <memory>

namespace basecore {
class ZelkSessionProviderProtocol;
}

namespace app {

class UserSessionManagerProtocol;

// Ends a session that the service no longer accepts (its token refused and its refresh refused): the
// user is signed out, so the main window leaves the signed-in screens for the sign-in screen instead of
// a signed-in look with nothing behind it. The sign-out runs on the next turn of the main queue, once
// for however many invalidations arrived before it.
//
// FIXME: the signed-in dashboard first asks the user ("Your session has expired. Please log in
// again.") and signs out when its prompt is closed; this goes once that screen does it.
//
// Main thread only.
class InvalidatedSessionSignOut final : public std::enable_shared_from_this<InvalidatedSessionSignOut> {
public:
    static std::shared_ptr<InvalidatedSessionSignOut>
    create(std::shared_ptr<basecore::ZelkSessionProviderProtocol> sessionProvider,
           std::shared_ptr<UserSessionManagerProtocol> userSessionManager);

private:
    InvalidatedSessionSignOut(std::shared_ptr<basecore::ZelkSessionProviderProtocol> sessionProvider,
                              std::shared_ptr<UserSessionManagerProtocol> userSessionManager);
    void sessionInvalidated();

    std::shared_ptr<basecore::ZelkSessionProviderProtocol> _sessionProvider;
    std::shared_ptr<UserSessionManagerProtocol> _userSessionManager;
    bool _signOutPending = false;
    talvo::Lifetime _lifetime;
};

} // namespace app
