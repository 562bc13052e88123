#pragma once

#include <memory>

namespace basecore {

class ZelkUserToken;

// Where the session keeps the signed-in user's token between runs. The other fields of the session are
// not secret and live in the user defaults; the token lives here.
//
// Expected failures (an unreadable store, a value that does not decode) are logged, without the token,
// and read as no token; they never stop the program.
class UserSessionPersistenceProtocol {
public:
    virtual ~UserSessionPersistenceProtocol() = default;

    // The stored token; null when none is stored or the stored one cannot be read.
    virtual std::shared_ptr<ZelkUserToken> loadUserToken() = 0;
    // Stores the token, or removes the stored one when null. False when the store refused (logged).
    virtual bool saveUserToken(const std::shared_ptr<const ZelkUserToken>& token) = 0;
};

} // namespace basecore
