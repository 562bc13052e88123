#include "frameworks/common/AppAuthInfoSetup.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

#include <cstdlib>

namespace common {

namespace {

basecore::AppAuthInfo& fallbackCredentials()
{
    static basecore::AppAuthInfo credentials;
    return credentials;
}

std::optional<basecore::AppAuthInfo> readPair(const foundation::JsonObjectReader& file, std::string_view key)
{
    auto pair = file.nestedObjectIfPresent(key);
    if (!pair || !*pair)
        return std::nullopt;
    auto clientKey = (*pair)->decode<std::string>("clientKey");
    auto clientSecret = (*pair)->decode<std::string>("clientSecret");
    if (!clientKey || !clientSecret) {
        LOG_ERROR("The credentials \"{}\" lack a client key or secret; they are ignored", key);
        return std::nullopt;
    }
    return basecore::AppAuthInfo{*clientKey, *clientSecret};
}

} // namespace

std::optional<std::filesystem::path> AppAuthInfoSetup::defaultFile()
{
    if (const char* path = std::getenv(kEnvironmentVariable); path && *path)
        return std::filesystem::path(path);
    return foundation::Bundle::main()->pathForResource("app-auth-info", "json", "common");
}

bool AppAuthInfoSetup::configure()
{
    auto file = defaultFile();
    if (!file) {
        LOG_ERROR("No credentials file for the service; sign-in will be refused");
        return false;
    }
    return configure(*file);
}

bool AppAuthInfoSetup::configure(const std::filesystem::path& file)
{
    auto data = foundation::FileManager::defaultManager().contents(file);
    auto json =
        data ? foundation::parseJson(*data) : foundation::JsonResult<nlohmann::json>(foundation::JsonError{});
    auto object = json ? foundation::JsonObjectReader::make(*json)
                       : foundation::JsonResult<foundation::JsonObjectReader>(json.error());
    if (!object) {
        LOG_ERROR("The credentials file {} cannot be read as JSON; sign-in will be refused", file.string());
        return false;
    }
    for (auto type : basecore::allKnownClusterTypes()) {
        if (auto pair = readPair(*object, basecore::kKnownClusterTypes.rawValue(type)))
            basecore::AppAuthInfo::setCredentials(type, *pair);
    }
    if (auto pair = readPair(*object, "url"))
        basecore::AppAuthInfo::setCredentials(std::nullopt, *pair);
    fallbackCredentials() = readPair(*object, "ssoFallback").value_or(basecore::AppAuthInfo{});
    LOG_INFO("The service's credentials are configured");
    return true;
}

basecore::AppAuthInfo SSOFallbackAppAuthInfo::get(const basecore::Cluster& /*cluster*/)
{
    return fallbackCredentials();
}

} // namespace common
