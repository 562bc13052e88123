#include "app/maintenance/ReleaseChannelManager.h"

#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace app {

namespace {

bool isValidChannelName(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

bool contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text = "[";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", \"" : "\"") + names[i] + "\"";
    return text + "]";
}

} // namespace

const std::vector<std::string>& ReleaseChannelManager::knownChannelsByPriority()
{
    static const std::vector<std::string> channels = {"nightly", "alpha", "beta", "la", "ga"};
    return channels;
}

const std::vector<std::string>& ReleaseChannelManager::devChannels()
{
    static const std::vector<std::string> channels = {"nightly", "alpha", "test"};
    return channels;
}

ReleaseChannelManager::ReleaseChannelManager(
    std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
    std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
    std::optional<foundation::Bundle::InfoDictionary> infoValues)
    : _appOwnerManager(std::move(appOwnerManager))
    , _userDefaults(std::move(userDefaults))
    , _infoValues(infoValues ? std::move(*infoValues) : foundation::Bundle::main()->infoDictionary())
{
    static const bool reflected = foundation::reflectClass(
        "ReleaseChannelManager", foundation::StoredProperties<ReleaseChannelManager>().add(
                                     "infoValues", &ReleaseChannelManager::_infoValues));
    (void)reflected;
}

void ReleaseChannelManager::getReleaseChannel(
    std::function<void(const std::optional<ReleaseChannel>&)> onSuccess, std::function<void()> onFailure)
{
    if (auto stored = _userDefaults->object(UserDefaultsKeys::OverrideReleaseChannel)) {
        if (const std::string* name = stored->string()) {
            LOG_INFO("Release channel is locally overridden to {}", *name);
            answer(*name, onSuccess, onFailure);
            return;
        }
    }
    if (!_appOwnerManager->appOwner()->value()) {
        LOG_INFO("App owner is not set, so release channel will also not be set");
        onSuccess(std::nullopt);
        return;
    }
    std::weak_ptr<ReleaseChannelManager> weakSelf = weak_from_this();
    _appOwnerManager->requestEnabledFeatures(
        [weakSelf, onSuccess, onFailure](const std::vector<std::string>& features) {
            auto self = weakSelf.lock();
            if (!self) {
                // Nobody can give the channel any more; the check must not wait for ever.
                onFailure();
                return;
            }
            std::vector<std::string> channels;
            const std::string prefix = kFeaturePrefix;
            for (const auto& feature : features)
                if (feature.starts_with(prefix))
                    channels.push_back(feature.substr(prefix.size()));
            LOG_DEBUG("Enabled release channels: {}", joined(channels));
            auto chosen = tiebreak(channels);
            if (!chosen) {
                LOG_WARNING("Enabled features were ambiguous");
                onFailure();
                return;
            }
            if (!*chosen) {
                LOG_INFO("No release channel specifically enabled, falling back to default channel");
                self->answer("ga", onSuccess, onFailure);
                return;
            }
            self->answer(**chosen, onSuccess, onFailure);
        },
        [onFailure](const std::optional<foundation::ErrorValue>&) {
            LOG_WARNING("Could not fetch app owner features");
            onFailure();
        });
}

std::optional<std::optional<std::string>>
ReleaseChannelManager::tiebreak(const std::vector<std::string>& releaseChannels)
{
    if (releaseChannels.empty())
        return std::optional<std::string>();
    if (contains(releaseChannels, "noupdate"))
        return std::optional<std::string>("noupdate");
    std::vector<std::string> unlisted;
    for (const auto& name : releaseChannels)
        if (!contains(knownChannelsByPriority(), name) && !contains(unlisted, name))
            unlisted.push_back(name);
    if (unlisted.size() > 1)
        return std::nullopt;
    if (unlisted.size() == 1)
        return std::optional<std::string>(unlisted.front());
    for (const auto& known : knownChannelsByPriority())
        if (contains(releaseChannels, known))
            return std::optional<std::string>(known);
    return std::optional<std::string>();
}

std::optional<ReleaseChannel> ReleaseChannelManager::releaseChannel(const std::string& name) const
{
    if (!isValidChannelName(name)) {
        LOG_WARNING("Release channel name {} is not valid", name);
        return std::nullopt;
    }
    const char* key = contains(devChannels(), name) ? kDevBaseURLKey : kBaseURLKey;
    auto found = _infoValues.find(key);
    if (found == _infoValues.end() || found->second.empty()) {
        LOG_WARNING("No update base URL under {}", key);
        return std::nullopt;
    }
    return ReleaseChannel{name, found->second + "/" + name};
}

void ReleaseChannelManager::answer(const std::string& name,
                                   const std::function<void(const std::optional<ReleaseChannel>&)>& onSuccess,
                                   const std::function<void()>& onFailure) const
{
    auto channel = releaseChannel(name);
    if (!channel) {
        onFailure();
        return;
    }
    onSuccess(channel);
}

} // namespace app
