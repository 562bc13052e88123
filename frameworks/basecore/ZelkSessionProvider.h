#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/ZelkUserToken.h"

#include <memory>
#include <optional>

namespace basecore {

class UserDefaultsProtocol;
class UserSessionProtocol;

class ZelkSessionProviderEvents {
public:
    // The service no longer accepts the signed-in user's session (its token was refused and could not
    // be refreshed). The app asks the user to sign in again.
    Event userSessionInvalidated;
};

// What the REST client needs of the session: the user token to send, a place for a refreshed one, and a
// way to say that the service has refused the session. The REST client's services take this interface.
class UserSessionProviderProtocol {
public:
    virtual ~UserSessionProviderProtocol() = default;

    // The signed-in user's token; absent while signed out.
    virtual std::optional<UserToken> userToken() const = 0;
    // Replaces the session's token after a refresh (keeping the refresh token when the new one has
    // none); ignored while signed out, so that a refresh answer
    // that arrives after a sign-out does not sign the user in again.
    virtual void updateUserToken(const UserToken& token) = 0;
    // Reports that the service refused the session. Triggers `userSessionInvalidated` while signed in;
    // does nothing while signed out. The session itself is left for the sign-out that follows.
    virtual void invalidateUserSession() = 0;
    // Reads the session again from its stores, where the other program of the user may have put a token
    // it renewed (using up the refresh grant this one holds) or signed out.
    virtual void reloadUserSession() = 0;
};

// The session provider as the app sees it: the REST client's provider, with the events it tells the app.
class ZelkSessionProviderProtocol : public UserSessionProviderProtocol {
public:
    virtual const ZelkSessionProviderEvents& events() const = 0;
    // Whether the session signed in now is one the service refused: true from the invalidation until
    // the user signs out (or in again), so a screen made after the event still hears of it.
    virtual bool userSessionIsInvalidated() const { return false; }
};

class ZelkSessionProvider final : public ZelkSessionProviderProtocol {
public:
    ZelkSessionProvider(std::shared_ptr<UserSessionProtocol> userSession,
                        std::shared_ptr<UserDefaultsProtocol> defaults);

    const ZelkSessionProviderEvents& events() const override { return _events; }
    std::optional<UserToken> userToken() const override;
    void updateUserToken(const UserToken& token) override;
    void invalidateUserSession() override;
    void reloadUserSession() override;
    bool userSessionIsInvalidated() const override;

private:
    std::shared_ptr<UserSessionProtocol> _userSession;
    // Held for the service settings of later slices; nothing reads it yet.
    std::shared_ptr<UserDefaultsProtocol> _defaults;
    ZelkSessionProviderEvents _events;
    // The token of the session the service refused.
    std::weak_ptr<const ZelkUserToken> _invalidatedToken;
};

} // namespace basecore
