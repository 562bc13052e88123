/*
 * Connects the session provider's invalidation event to the user session manager's sign-out. The
 * event only queues work on the main queue, and `_signOutPending` joins invalidations that arrive
 * before that work has run. The handler must be kept alive by its creator, since both callbacks
 * hold it weakly and do nothing once it is gone.
 */
#include "app/session/InvalidatedSessionSignOut.h"

#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

std::shared_ptr<InvalidatedSessionSignOut>
InvalidatedSessionSignOut::create(std::shared_ptr<basecore::ZelkSessionProviderProtocol> sessionProvider,
                                  std::shared_ptr<UserSessionManagerProtocol> userSessionManager)
{
    std::shared_ptr<InvalidatedSessionSignOut> handler(
        new InvalidatedSessionSignOut(std::move(sessionProvider), std::move(userSessionManager)));
    std::weak_ptr<InvalidatedSessionSignOut> weakSelf = handler;
    // Done after construction, since the callback needs a weak pointer to an object already owned
    // by a `shared_ptr`.
    handler->_sessionProvider->events().userSessionInvalidated.subscribe(handler->_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->sessionInvalidated();
    });
    return handler;
}

InvalidatedSessionSignOut::InvalidatedSessionSignOut(
    std::shared_ptr<basecore::ZelkSessionProviderProtocol> sessionProvider,
    std::shared_ptr<UserSessionManagerProtocol> userSessionManager)
    : _sessionProvider(std::move(sessionProvider))
    , _userSessionManager(std::move(userSessionManager))
{
    // Tests the members, as the parameters are moved from by now. It runs before `create`
    // dereferences the provider.
    foundation::precondition(_sessionProvider && _userSessionManager,
                             "InvalidatedSessionSignOut needs the session provider and the session manager");
}

void InvalidatedSessionSignOut::sessionInvalidated()
{
    // With three invalidations in a row, the first sets the flag and queues the sign-out; the
    // other two return here.
    if (_signOutPending)
        return;
    _signOutPending = true;
    // The refusal arrives inside the REST client's answer: the sign-out waits until that has unwound.
    std::weak_ptr<InvalidatedSessionSignOut> weakSelf = weak_from_this();
    foundation::DispatchQueue::main().async([weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Cleared before signing out, so an invalidation that arrives during or after `signOut()`
        // can queue another one.
        self->_signOutPending = false;
        LOG_INFO("The session has expired; signing the user out");
        self->_userSessionManager->signOut();
    });
}

} // namespace app
