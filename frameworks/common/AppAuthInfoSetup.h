#pragma once

#include "frameworks/basecore/AppAuthInfo.h"
#include "frameworks/basecore/Cluster.h"

#include <filesystem>
#include <optional>

namespace common {

// The application's credentials with the service, set up once at start-up from the credentials file
// that ships with the application (resources/common/app-auth-info.json, or the file named by the
// environment variable CORVANA_APP_AUTH_INFO):
//
//   {"production": {"clientKey": …, "clientSecret": …}, "stage": {…}, "url": {…}, "ssoFallback": {…}}
//
// "url" serves clusters given by URL; "ssoFallback" is the second pair, for the single sign-on whose
// redirect goes to the URL scheme. Nothing is built into the code: a missing or broken file is logged
// and leaves the clusters unconfigured, which the service then refuses.
class AppAuthInfoSetup final {
public:
    static constexpr const char* kEnvironmentVariable = "CORVANA_APP_AUTH_INFO";

    // Reads the file and gives each cluster kind its credentials; returns whether the file was taken.
    static bool configure();
    static bool configure(const std::filesystem::path& file);
    static std::optional<std::filesystem::path> defaultFile();
};

// The second client key and secret, for the single sign-on whose redirect goes to the URL scheme.
class SSOFallbackAppAuthInfo final {
public:
    // The same pair for every cluster; empty when not configured.
    static basecore::AppAuthInfo get(const basecore::Cluster& cluster);
};

} // namespace common
