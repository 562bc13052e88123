#pragma once

#include <optional>
#include <string>

namespace basecore {

enum class KnownClusterType;

// The application's credentials with a cluster's service: the client key and client secret its app
// tokens are asked with. The values are configured at start-up (by the shared services' set-up) for the
// known clusters and for clusters given by URL; none is built in, so an unconfigured cluster has empty
// credentials, which the service refuses.
struct AppAuthInfo {
    std::string clientKey;
    std::string clientSecret;

    bool isConfigured() const { return !clientKey.empty() && !clientSecret.empty(); }
    bool operator==(const AppAuthInfo&) const = default;

    // Process-wide: the credentials of a known cluster type, or of every cluster given by URL when the
    // type is absent. Main thread, at start-up.
    static void setCredentials(std::optional<KnownClusterType> clusterType, AppAuthInfo info);
    static AppAuthInfo credentials(std::optional<KnownClusterType> clusterType);
    // Forgets every configured credential (tests).
    static void resetCredentials();
};

} // namespace basecore
