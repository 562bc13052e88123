#include "frameworks/basecore/Cluster.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/URLComponents.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace basecore {

namespace {

constexpr std::string_view kProductionWebURL = "https://corvana.example";
constexpr std::string_view kStageWebURL = "https://stage.corvana.example";

std::mutex& credentialsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Keyed by the known type's position, -1 for clusters given by URL.
std::map<int, AppAuthInfo>& credentialsTable()
{
    static std::map<int, AppAuthInfo> table;
    return table;
}

int credentialsKey(std::optional<KnownClusterType> type)
{
    return type ? static_cast<int>(*type) : -1;
}

bool isUsableWebURL(const foundation::URL& url)
{
    return url.scheme().has_value() && url.host().has_value() && !url.host()->empty();
}

} // namespace

void AppAuthInfo::setCredentials(std::optional<KnownClusterType> clusterType, AppAuthInfo info)
{
    std::lock_guard lock(credentialsMutex());
    credentialsTable()[credentialsKey(clusterType)] = std::move(info);
}

AppAuthInfo AppAuthInfo::credentials(std::optional<KnownClusterType> clusterType)
{
    std::lock_guard lock(credentialsMutex());
    auto& table = credentialsTable();
    auto found = table.find(credentialsKey(clusterType));
    return found == table.end() ? AppAuthInfo{} : found->second;
}

void AppAuthInfo::resetCredentials()
{
    std::lock_guard lock(credentialsMutex());
    credentialsTable().clear();
}

Cluster::Cluster(std::optional<KnownClusterType> type, foundation::URL webURL)
    : _knownType(type)
    , _webURL(std::move(webURL))
    , _serviceURL(serviceURLForWebURL(_webURL))
{
}

foundation::URL Cluster::knownWebURL(KnownClusterType type)
{
    const char* variable =
        type == KnownClusterType::production ? "CORVANA_PRODUCTION_WEB_URL" : "CORVANA_STAGE_WEB_URL";
    if (const char* configured = std::getenv(variable); configured && *configured) {
        if (auto url = foundation::URL::fromString(configured); url && isUsableWebURL(*url))
            return *url;
        LOG_ERROR("{} is not an absolute URL with a host; using the built-in {} cluster", variable,
                  kKnownClusterTypes.rawValue(type));
    }
    auto url =
        foundation::URL::fromString(type == KnownClusterType::production ? kProductionWebURL : kStageWebURL);
    return *url;
}

foundation::URL Cluster::serviceURLForWebURL(const foundation::URL& webURL)
{
    if (!isUsableWebURL(webURL))
        return webURL;
    foundation::URLComponents web(webURL);
    foundation::URLComponents service;
    service.setScheme(web.scheme());
    service.setHost("api." + *web.host());
    service.setPort(web.port());
    if (auto url = service.url())
        return *url;
    return webURL;
}

Cluster Cluster::fromCluster(KnownClusterType type)
{
    return Cluster(type, knownWebURL(type));
}

Cluster Cluster::withWebURL(foundation::URL webURL)
{
    return Cluster(std::nullopt, std::move(webURL));
}

std::optional<Cluster> Cluster::fromStoredName(std::string_view name)
{
    if (auto type = kKnownClusterTypes.fromRawValue(name))
        return fromCluster(*type);
    auto url = foundation::URL::fromString(name);
    if (!url || !isUsableWebURL(*url))
        return std::nullopt;
    return withWebURL(*url);
}

std::string Cluster::storedName() const
{
    if (_knownType)
        return std::string(kKnownClusterTypes.rawValue(*_knownType));
    return _webURL.absoluteString();
}

} // namespace basecore
