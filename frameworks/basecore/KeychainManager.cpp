#include "frameworks/basecore/KeychainManager.h"

#include <libsecret/secret.h>

namespace basecore {

namespace {

// Items are matched by their service and account alone (not by schema name), so the items other tools
// make with the same attributes are the same items.
const SecretSchema* keychainSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = "com.corvananet.Keychain";
        made.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        made.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

foundation::ErrorValue takeError(GError* error)
{
    auto value = foundation::ErrorValue::fromGError(error);
    g_error_free(error);
    return value;
}

} // namespace

foundation::Result<std::optional<std::string>, foundation::ErrorValue>
KeychainManager::readPassword(const KeychainItem& item) const
{
    GError* error = nullptr;
    gchar* secret =
        secret_password_lookup_sync(keychainSchema(), nullptr, &error, "service", item.service.c_str(),
                                    "account", item.account.c_str(), nullptr);
    if (error)
        return takeError(error);
    if (!secret)
        return std::optional<std::string>();
    std::optional<std::string> result(secret);
    secret_password_free(secret);
    return result;
}

std::optional<foundation::ErrorValue> KeychainManager::savePassword(const KeychainItem& item,
                                                                    const std::string& secret) const
{
    GError* error = nullptr;
    gboolean stored = secret_password_store_sync(
        keychainSchema(), SECRET_COLLECTION_DEFAULT, item.label.c_str(), secret.c_str(), nullptr, &error,
        "service", item.service.c_str(), "account", item.account.c_str(), nullptr);
    if (error)
        return takeError(error);
    if (!stored)
        return foundation::ErrorValue("com.corvananet.Keychain", 1,
                                      "the Secret Service did not store the item");
    return std::nullopt;
}

std::optional<foundation::ErrorValue> KeychainManager::deletePassword(const KeychainItem& item) const
{
    GError* error = nullptr;
    secret_password_clear_sync(keychainSchema(), nullptr, &error, "service", item.service.c_str(), "account",
                               item.account.c_str(), nullptr);
    if (error)
        return takeError(error);
    return std::nullopt;
}

} // namespace basecore
