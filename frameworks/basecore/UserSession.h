#pragma once

#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <string_view>

namespace basecore {

class UserDefaultsProtocol;
class UserSessionPersistenceProtocol;

// The session over two stores: the token in the session persistence (the user defaults or the
// keychain), every other field in the user defaults under the keys below.
//
// A stored value of the wrong kind (a user ID that is text, a cluster that names nothing) is logged and
// read as absent; the other fields load as usual and the odd value stays stored until a set replaces it.
class UserSession final : public UserSessionProtocol {
public:
    static constexpr std::string_view kUserIDKey = "userID";
    static constexpr std::string_view kEnterpriseIDKey = "enterpriseID";
    static constexpr std::string_view kClusterKey = "userCluster";
    static constexpr std::string_view kFullNameKey = "userFullName";
    static constexpr std::string_view kEmailKey = "userEmail";
    static constexpr std::string_view kPhoneKey = "userPhone";

    UserSession(std::shared_ptr<UserDefaultsProtocol> defaults,
                std::shared_ptr<UserSessionPersistenceProtocol> persistence);

    std::shared_ptr<const talvo::Property<bool>> signedIn() const override { return _signedIn; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<const ZelkUserToken>>> userToken() const override
    {
        return _userToken;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::int64_t>>> userID() const override
    {
        return _userID;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::int64_t>>> enterpriseID() const override
    {
        return _enterpriseID;
    }
    std::shared_ptr<const talvo::Property<std::optional<Cluster>>> cluster() const override
    {
        return _cluster;
    }
    std::shared_ptr<const talvo::Property<std::string>> fullName() const override { return _fullName; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> email() const override
    {
        return _email;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> phone() const override
    {
        return _phone;
    }

    void setUserToken(std::shared_ptr<const ZelkUserToken> token) override;
    void setUserID(std::optional<std::int64_t> userID) override;
    void setEnterpriseID(std::optional<std::int64_t> enterpriseID) override;
    void setCluster(std::optional<Cluster> cluster) override;
    void setFullName(std::string fullName) override;
    void setEmail(std::optional<std::string> email) override;
    void setPhone(std::optional<std::string> phone) override;
    void storeDisplayName(std::string displayName) override { setFullName(std::move(displayName)); }

    // Signing out clears the token first and signing in sets it last, so the signed-in flag changes once.
    void reloadFromStores() override;

private:
    std::optional<std::int64_t> loadInteger(std::string_view key) const;
    std::optional<std::string> loadString(std::string_view key) const;
    std::optional<Cluster> loadCluster() const;
    void storeInteger(std::string_view key, std::optional<std::int64_t> value);
    void storeString(std::string_view key, const std::optional<std::string>& value);

    std::shared_ptr<UserDefaultsProtocol> _defaults;
    std::shared_ptr<UserSessionPersistenceProtocol> _persistence;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<const ZelkUserToken>>> _userToken;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::int64_t>>> _userID;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::int64_t>>> _enterpriseID;
    std::shared_ptr<talvo::StoredProperty<std::optional<Cluster>>> _cluster;
    std::shared_ptr<talvo::StoredProperty<std::string>> _fullName;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _email;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _phone;
    std::shared_ptr<talvo::DerivedProperty<bool>> _signedIn;
};

} // namespace basecore
