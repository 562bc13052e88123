#pragma once

#include "frameworks/basecore/AppAuthInfo.h"
#include "platform/foundation/EnumTable.h"
#include "platform/foundation/URL.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace basecore {

// The service's built-in clusters, production first. Raw values are the names stored in settings.
enum class KnownClusterType { production, stage };

inline constexpr foundation::EnumTable<KnownClusterType, 2> kKnownClusterTypes{{{
    {KnownClusterType::production, "production"},
    {KnownClusterType::stage, "stage"},
}}};
inline std::string_view rawValue(KnownClusterType value)
{
    return kKnownClusterTypes.rawValue(value);
}

// Every known cluster type, in order.
inline constexpr std::array<KnownClusterType, 2> allKnownClusterTypes()
{
    return {KnownClusterType::production, KnownClusterType::stage};
}

// A service cluster, named by its web URL (the front door whose links users paste and open). Its REST
// services answer at a service URL of their own: the web URL's host with "api." in front.
//
// The known clusters' web URLs are settings: "https://corvana.example" for production and
// "https://stage.corvana.example" for stage (a sub-domain of the production host), each replaced by the
// environment variable CORVANA_PRODUCTION_WEB_URL or CORVANA_STAGE_WEB_URL when that holds an absolute
// URL, read when the cluster is made.
class Cluster final {
public:
    // A built-in cluster.
    static Cluster fromCluster(KnownClusterType type);
    // A cluster given by its web URL; it has no known type, even when the URL is a known cluster's.
    static Cluster withWebURL(foundation::URL webURL);
    // The cluster of a stored name: a known type's raw value, else an absolute URL with a host.
    static std::optional<Cluster> fromStoredName(std::string_view name);

    const foundation::URL& webURL() const { return _webURL; }
    const foundation::URL& serviceURL() const { return _serviceURL; }
    // Absent for a cluster given by URL.
    std::optional<KnownClusterType> knownType() const { return _knownType; }
    AppAuthInfo appAuthInfo() const { return AppAuthInfo::credentials(_knownType); }

    // The name `fromStoredName` reads back: the known type's raw value, else the web URL.
    std::string storedName() const;
    // "production", "stage" or the web URL, for logs.
    std::string description() const { return storedName(); }

    static foundation::URL knownWebURL(KnownClusterType type);
    // The service URL for a web URL: the same scheme and port, "api." before the host; a URL without a
    // host serves as its own service URL.
    static foundation::URL serviceURLForWebURL(const foundation::URL& webURL);

    bool operator==(const Cluster& other) const
    {
        return _knownType == other._knownType && _webURL == other._webURL;
    }

private:
    Cluster(std::optional<KnownClusterType> type, foundation::URL webURL);

    std::optional<KnownClusterType> _knownType;
    foundation::URL _webURL;
    foundation::URL _serviceURL;
};

} // namespace basecore
