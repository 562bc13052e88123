#pragma once

#include "platform/foundation/Data.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class AppOwnerManagerProtocol;
class FeatureOverrideManagerProtocol;
} // namespace basecore

namespace app {

struct LocalConfig;

// What the configuration loader needs of the file manager: the whole contents of a file, nothing when it
// is missing or cannot be read.
class ConfigFileReaderProtocol {
public:
    virtual ~ConfigFileReaderProtocol() = default;
    virtual std::optional<foundation::Data> contents(const std::filesystem::path& path) const = 0;
};

// Reads through the foundation's file manager: only a regular file of at most 1 MiB (anything else in
// its place is logged and read as no file).
class LocalConfigFileReader final : public ConfigFileReaderProtocol {
public:
    std::optional<foundation::Data> contents(const std::filesystem::path& path) const override;
};

// What the configuration loader hands to the device policy: the preferred devices by name, most
// preferred first, each list empty when the file has none.
class ConfigFileDevicePreferencesProtocol {
public:
    virtual ~ConfigFileDevicePreferencesProtocol() = default;
    virtual void loadFromConfigFile(const std::vector<std::string>& preferredCameras,
                                    const std::vector<std::string>& preferredMicrophones,
                                    const std::vector<std::string>& preferredSpeakers) = 0;
};

// Registered in the app container; it has no operations: resolving it once is what loads the file.
class LocalConfigFileManagerProtocol {
public:
    virtual ~LocalConfigFileManagerProtocol() = default;
};

// Loads the local configuration file ".corvana" once, at construction, from the first of
// `FilePaths()` that holds a valid file, and hands it on:
//   1. the app owner: the file's enterprise ID (or none) with the production cluster, for every
//      winning file;
//   2. the device policy: the three device lists, empty where absent;
//   3. the feature overrides: `FeatureOverrides::asDictionary()`, only when the file has "dev_args".
// Without a valid file nothing is handed on. The file is not read again during the run.
//
// A file that cannot be decoded is logged with the reason and skipped; the next place is tried. What a
// winning file applied is logged. Nothing here can stop the start.
class LocalConfigFileManager final : public LocalConfigFileManagerProtocol {
public:
    static constexpr const char* kFileName = ".corvana";

    // The places looked at, in order, computed once per process:
    //   1. the home folder: ~/.corvana;
    //   2. the previous-generation application's data folder: $XDG_DATA_HOME/velmora/.corvana;
    //   3. the previous-generation application's installed resources: /usr/share/velmora/.corvana.
    static const std::vector<std::filesystem::path>& FilePaths();

    LocalConfigFileManager(std::shared_ptr<ConfigFileReaderProtocol> fileManager,
                           std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
                           std::shared_ptr<ConfigFileDevicePreferencesProtocol> devicePreferenceManager,
                           std::shared_ptr<basecore::FeatureOverrideManagerProtocol> featureOverrideManager);

private:
    std::optional<LocalConfig> loadConfig() const;
    void loadEnterpriseID(const LocalConfig& config);
    void loadPreferredDevices(const LocalConfig& config);
    void loadFeatureOverrides(const LocalConfig& config);

    std::shared_ptr<ConfigFileReaderProtocol> _fileManager;
    std::shared_ptr<basecore::AppOwnerManagerProtocol> _appOwnerManager;
    std::shared_ptr<ConfigFileDevicePreferencesProtocol> _devicePreferenceManager;
    std::shared_ptr<basecore::FeatureOverrideManagerProtocol> _featureOverrideManager;
};

} // namespace app
