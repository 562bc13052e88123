#pragma once

#include "app/maintenance/ReleaseChannel.h"
#include "platform/foundation/Bundle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class AppOwnerManagerProtocol;
class UserDefaultsProtocol;
} // namespace basecore

namespace app {

// The release channel from, in this order: the name stored locally under "overrideReleaseChannel",
// the account owner's feature flags "zelk_mac_release_channel_<name>", else "ga". With no account owner
// no channel applies. Development channels take their feed from "QVXUpdateBaseURLDev", every other
// channel from "QVXUpdateBaseURL" of the bundle's information values.
//
// A channel name may only hold letters, digits, "-" and "_": any other name (from the override or a
// flag) is a failure, so that nothing but the base URL decides where the feed lives.
class ReleaseChannelManager final : public ReleaseChannelProvider,
                                    public std::enable_shared_from_this<ReleaseChannelManager> {
public:
    static constexpr const char* kFeaturePrefix = "zelk_mac_release_channel_";
    static constexpr const char* kBaseURLKey = "QVXUpdateBaseURL";
    static constexpr const char* kDevBaseURLKey = "QVXUpdateBaseURLDev";
    static const std::vector<std::string>& knownChannelsByPriority();
    static const std::vector<std::string>& devChannels();

    // `infoValues` are the bundle's information values; the main bundle's when absent.
    ReleaseChannelManager(std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
                          std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
                          std::optional<foundation::Bundle::InfoDictionary> infoValues = std::nullopt);

    void getReleaseChannel(std::function<void(const std::optional<ReleaseChannel>&)> onSuccess,
                           std::function<void()> onFailure) override;

    // The channel of the names enabled by feature flags (without the prefix): "noupdate" first, then a
    // single name outside the known ones, then the known one of highest priority; none for an empty
    // list. Absent when two different unknown names are enabled.
    static std::optional<std::optional<std::string>>
    tiebreak(const std::vector<std::string>& releaseChannels);

private:
    // Absent when the name is not a valid channel name or its base URL is missing.
    std::optional<ReleaseChannel> releaseChannel(const std::string& name) const;
    // The success answer for a channel name, or the failure for a bad one.
    void answer(const std::string& name,
                const std::function<void(const std::optional<ReleaseChannel>&)>& onSuccess,
                const std::function<void()>& onFailure) const;

    std::shared_ptr<basecore::AppOwnerManagerProtocol> _appOwnerManager;
    std::shared_ptr<basecore::UserDefaultsProtocol> _userDefaults;
    foundation::Bundle::InfoDictionary _infoValues;
};

} // namespace app
