#pragma once

#include "frameworks/basecore/UserSessionPersistenceProtocol.h"

#include <memory>

namespace basecore {

class UserDefaultsProtocol;

// The token archived in the user defaults under "userToken", for when the keychain is not enabled. The
// defaults file is readable by the user only. A stored value that does not decode is left as it stands
// (a newer program may read it) until a new token replaces it.
class UserDefaultsSessionPersistence final : public UserSessionPersistenceProtocol {
public:
    static constexpr const char* kUserTokenKey = "userToken";

    explicit UserDefaultsSessionPersistence(std::shared_ptr<UserDefaultsProtocol> defaults);

    std::shared_ptr<ZelkUserToken> loadUserToken() override;
    bool saveUserToken(const std::shared_ptr<const ZelkUserToken>& token) override;

private:
    std::shared_ptr<UserDefaultsProtocol> _defaults;
};

} // namespace basecore
