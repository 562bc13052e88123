#include "frameworks/basecore/UserSession.h"

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionPersistenceProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace basecore {

UserSession::UserSession(std::shared_ptr<UserDefaultsProtocol> defaults,
                         std::shared_ptr<UserSessionPersistenceProtocol> persistence)
    : _defaults(std::move(defaults))
    , _persistence(std::move(persistence))
{
    foundation::precondition(_defaults && _persistence,
                             "UserSession needs defaults and a session persistence");
    _userToken = std::make_shared<talvo::StoredProperty<std::shared_ptr<const ZelkUserToken>>>(
        _persistence->loadUserToken(), talvo::Equality<std::shared_ptr<const ZelkUserToken>>(sameToken));
    _userID = std::make_shared<talvo::StoredProperty<std::optional<std::int64_t>>>(loadInteger(kUserIDKey));
    _enterpriseID =
        std::make_shared<talvo::StoredProperty<std::optional<std::int64_t>>>(loadInteger(kEnterpriseIDKey));
    _cluster = std::make_shared<talvo::StoredProperty<std::optional<Cluster>>>(loadCluster());
    _fullName = std::make_shared<talvo::StoredProperty<std::string>>(
        loadString(kFullNameKey).value_or(std::string()));
    _email = std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(loadString(kEmailKey));
    _phone = std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(loadString(kPhoneKey));
    _signedIn = talvo::DerivedProperty<bool>::create(
        _userToken, _userID, _cluster,
        [](const std::shared_ptr<const ZelkUserToken>& token, const std::optional<std::int64_t>& userID,
           const std::optional<Cluster>& cluster) { return token && token->token() && userID && cluster; });
    // What the state dump shows of the session; the token's name keeps its value out.
    static const bool reflected =
        foundation::reflectClass("UserSession", foundation::StoredProperties<UserSession>()
                                                    .add("userToken", &UserSession::_userToken)
                                                    .add("userID", &UserSession::_userID)
                                                    .add("enterpriseID", &UserSession::_enterpriseID)
                                                    .add("cluster", &UserSession::_cluster)
                                                    .add("fullName", &UserSession::_fullName)
                                                    .add("email", &UserSession::_email)
                                                    .add("phone", &UserSession::_phone)
                                                    .add("signedIn", &UserSession::_signedIn));
    (void)reflected;
}

void UserSession::reloadFromStores()
{
    auto token = std::shared_ptr<const ZelkUserToken>(_persistence->loadUserToken());
    if (!token)
        _userToken->setValue(nullptr);
    _userID->setValue(loadInteger(kUserIDKey));
    _enterpriseID->setValue(loadInteger(kEnterpriseIDKey));
    _cluster->setValue(loadCluster());
    _fullName->setValue(loadString(kFullNameKey).value_or(std::string()));
    _email->setValue(loadString(kEmailKey));
    _phone->setValue(loadString(kPhoneKey));
    if (token)
        _userToken->setValue(std::move(token));
}

std::optional<std::int64_t> UserSession::loadInteger(std::string_view key) const
{
    auto stored = _defaults->object(key);
    if (!stored)
        return std::nullopt;
    if (const auto* integer = stored->integer())
        return *integer;
    LOG_ERROR("The stored session value \"{}\" is not an integer; reading it as absent", key);
    return std::nullopt;
}

std::optional<std::string> UserSession::loadString(std::string_view key) const
{
    auto stored = _defaults->object(key);
    if (!stored)
        return std::nullopt;
    if (const auto* text = stored->string())
        return *text;
    LOG_ERROR("The stored session value \"{}\" is not text; reading it as absent", key);
    return std::nullopt;
}

std::optional<Cluster> UserSession::loadCluster() const
{
    auto name = loadString(kClusterKey);
    if (!name)
        return std::nullopt;
    auto cluster = Cluster::fromStoredName(*name);
    if (!cluster)
        LOG_ERROR("The stored session cluster \"{}\" names no cluster; reading it as absent", *name);
    return cluster;
}

void UserSession::storeInteger(std::string_view key, std::optional<std::int64_t> value)
{
    if (value)
        _defaults->set(foundation::PropertyValue(static_cast<long long>(*value)), key);
    else
        _defaults->removeObject(key);
}

void UserSession::storeString(std::string_view key, const std::optional<std::string>& value)
{
    if (value)
        _defaults->set(foundation::PropertyValue(*value), key);
    else
        _defaults->removeObject(key);
}

void UserSession::setUserToken(std::shared_ptr<const ZelkUserToken> token)
{
    // Stored first, so that what subscribers of the change read back from the persistence is current.
    _persistence->saveUserToken(token);
    _userToken->setValue(std::move(token));
}

void UserSession::setUserID(std::optional<std::int64_t> userID)
{
    storeInteger(kUserIDKey, userID);
    _userID->setValue(userID);
}

void UserSession::setEnterpriseID(std::optional<std::int64_t> enterpriseID)
{
    storeInteger(kEnterpriseIDKey, enterpriseID);
    _enterpriseID->setValue(enterpriseID);
}

void UserSession::setCluster(std::optional<Cluster> cluster)
{
    storeString(kClusterKey, cluster ? std::optional<std::string>(cluster->storedName()) : std::nullopt);
    _cluster->setValue(std::move(cluster));
}

void UserSession::setFullName(std::string fullName)
{
    storeString(kFullNameKey, fullName);
    _fullName->setValue(std::move(fullName));
}

void UserSession::setEmail(std::optional<std::string> email)
{
    storeString(kEmailKey, email);
    _email->setValue(std::move(email));
}

void UserSession::setPhone(std::optional<std::string> phone)
{
    storeString(kPhoneKey, phone);
    _phone->setValue(std::move(phone));
}

} // namespace basecore
