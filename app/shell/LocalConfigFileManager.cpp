#include "app/shell/LocalConfigFileManager.h"

#include "app/shell/LocalConfig.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/FeatureOverrideManager.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StandardPaths.h"

#include <fmt/ranges.h>

namespace app {

std::optional<foundation::Data> LocalConfigFileReader::contents(const std::filesystem::path& path) const
{
    // A configuration is a few lines; a FIFO, a device or a huge file in its place is refused unread.
    constexpr std::size_t kMaximumSize = 1024 * 1024;
    foundation::Data data;
    auto read = foundation::FileManager::defaultManager().readData(path, data, kMaximumSize);
    if (read)
        return data;
    if (read.errorCode() != std::errc::no_such_file_or_directory)
        LOG_ERROR("The local configuration file {} is ignored: {}", path.string(),
                  read.errorCode() == std::errc::file_too_large     ? "it is larger than 1 MiB"
                  : read.errorCode() == std::errc::invalid_argument ? "it is not a regular file"
                                                                    : read.description());
    return std::nullopt;
}

const std::vector<std::filesystem::path>& LocalConfigFileManager::FilePaths()
{
    static const std::vector<std::filesystem::path> paths{
        foundation::StandardPaths::home() / kFileName,
        foundation::StandardPaths::dataHome() / "velmora" / kFileName,
        std::filesystem::path("/usr/share/velmora") / kFileName,
    };
    return paths;
}

LocalConfigFileManager::LocalConfigFileManager(
    std::shared_ptr<ConfigFileReaderProtocol> fileManager,
    std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
    std::shared_ptr<ConfigFileDevicePreferencesProtocol> devicePreferenceManager,
    std::shared_ptr<basecore::FeatureOverrideManagerProtocol> featureOverrideManager)
    : _fileManager(std::move(fileManager))
    , _appOwnerManager(std::move(appOwnerManager))
    , _devicePreferenceManager(std::move(devicePreferenceManager))
    , _featureOverrideManager(std::move(featureOverrideManager))
{
    foundation::precondition(_fileManager && _appOwnerManager && _devicePreferenceManager &&
                                 _featureOverrideManager,
                             "LocalConfigFileManager needs all four collaborators");
    const auto config = loadConfig();
    if (!config)
        return;
    loadEnterpriseID(*config);
    loadPreferredDevices(*config);
    loadFeatureOverrides(*config);
}

std::optional<LocalConfig> LocalConfigFileManager::loadConfig() const
{
    for (const auto& path : FilePaths()) {
        const auto data = _fileManager->contents(path);
        if (!data)
            continue;
        auto config = LocalConfig::decode(*data);
        if (!config) {
            LOG_ERROR("The local configuration file {} is ignored: {}", path.string(),
                      config.error().description());
            continue;
        }
        LOG_INFO("Using the local configuration file {}", path.string());
        return std::move(config).value();
    }
    LOG_DEBUG("No local configuration file");
    return std::nullopt;
}

void LocalConfigFileManager::loadEnterpriseID(const LocalConfig& config)
{
    if (config.hasUnusableEnterpriseID)
        LOG_WARNING("The local configuration's \"enterprise_id\" is no integer and is ignored");
    if (config.enterpriseID)
        LOG_INFO("Local configuration: app owner enterprise {}", *config.enterpriseID);
    else
        LOG_INFO("Local configuration: no app owner enterprise");
    _appOwnerManager->setAppOwner(config.enterpriseID,
                                  basecore::Cluster::fromCluster(basecore::allKnownClusterTypes().front()));
}

void LocalConfigFileManager::loadPreferredDevices(const LocalConfig& config)
{
    const PreferredDevices devices = config.preferredDevices.value_or(PreferredDevices{});
    const auto cameras = devices.cameras.value_or(std::vector<std::string>{});
    const auto microphones = devices.microphones.value_or(std::vector<std::string>{});
    const auto speakers = devices.speakers.value_or(std::vector<std::string>{});
    LOG_INFO("Local configuration: preferred cameras {}, microphones {}, speakers {}", cameras, microphones,
             speakers);
    _devicePreferenceManager->loadFromConfigFile(cameras, microphones, speakers);
}

void LocalConfigFileManager::loadFeatureOverrides(const LocalConfig& config)
{
    if (!config.featureOverrides)
        return;
    const auto overrides = config.featureOverrides->asDictionary();
    LOG_INFO("Local configuration: feature overrides {}", overrides);
    _featureOverrideManager->setFeatureOverrides(overrides);
}

} // namespace app
