#include "platform/foundation/Bundle.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace fs = std::filesystem;

#ifndef CORVANA_SOURCE_RESOURCES
#define CORVANA_SOURCE_RESOURCES ""
#endif
#ifndef CORVANA_VERSION
#define CORVANA_VERSION "0.0.0"
#endif

namespace foundation {

namespace {

constexpr const char* kAppIdentifier = "com.corvananet.Zelk";
constexpr const char* kAppName = "Corvana";
constexpr const char* kSoundTypes[] = {"wav", "ogg", "oga", "flac", "mp3", "aiff", "aif", "caf", "m4a"};

bool isFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<fs::path> runningExecutable()
{
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return path;
}

// A relative path that stays inside the folder it is appended to.
bool staysInside(std::string_view relative)
{
    fs::path path(relative);
    if (path.is_absolute())
        return false;
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

Bundle::InfoDictionary readInfoFile(const fs::path& file)
{
    Bundle::InfoDictionary info;
    auto contents = FileManager::defaultManager().contents(file);
    if (!contents)
        return info;
    auto json = nlohmann::json::parse(contents->begin(), contents->end(), nullptr, false);
    if (!json.is_object()) {
        LOG_ERROR("The bundle information file {} is no JSON object; it is ignored", file.string());
        return info;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            info[key] = value.get<std::string>();
    }
    return info;
}

struct MainBundleState {
    std::mutex mutex;
    std::shared_ptr<const Bundle> bundle;
    Bundle::InfoDictionary overrides;
};

MainBundleState& mainState()
{
    static auto* state = new MainBundleState; // never destroyed: read during exit
    return *state;
}

} // namespace

std::shared_ptr<const Bundle> Bundle::main()
{
    auto& state = mainState();
    std::lock_guard lock(state.mutex);
    if (!state.bundle)
        state.bundle = makeMain(state.overrides);
    return state.bundle;
}

void Bundle::setMainInfoValues(const InfoDictionary& values)
{
    auto& state = mainState();
    std::lock_guard lock(state.mutex);
    for (const auto& [key, value] : values)
        state.overrides[key] = value;
    state.bundle = makeMain(state.overrides);
}

std::shared_ptr<const Bundle> Bundle::makeMain(const InfoDictionary& overrides)
{
    std::shared_ptr<Bundle> bundle(new Bundle);
    bundle->_executablePath = runningExecutable();
    bundle->_bundlePath =
        bundle->_executablePath ? bundle->_executablePath->parent_path() : fs::current_path();
    bundle->_resourcePath = resourcePathForExecutable(bundle->_executablePath.value_or(fs::path{}));
    bundle->_info = {
        {kBundleIdentifierKey, kAppIdentifier}, {kBundleNameKey, kAppName},
        {kBundleDisplayNameKey, kAppName},      {kBundleShortVersionStringKey, CORVANA_VERSION},
        {kBundleVersionKey, CORVANA_VERSION},
    };
    if (bundle->_executablePath)
        bundle->_info[kBundleExecutableKey] = bundle->_executablePath->filename().string();
    // The information file of the program's resources (the updater's public key, for one) adds to them.
    if (bundle->_resourcePath)
        for (const auto& [key, value] : readInfoFile(*bundle->_resourcePath / "Info.json"))
            bundle->_info[key] = value;
    for (const auto& [key, value] : overrides)
        bundle->_info[key] = value;
    return bundle;
}

std::shared_ptr<const Bundle> Bundle::atPath(const fs::path& path)
{
    if (!isFolder(path))
        return nullptr;
    std::shared_ptr<Bundle> bundle(new Bundle);
    bundle->_bundlePath = path;
    bundle->_resourcePath = isFolder(path / "resources") ? path / "resources" : path;
    bundle->_info = readInfoFile(path / "Info.json");
    if (auto executable = bundle->objectForInfoDictionaryKey(kBundleExecutableKey);
        executable && staysInside(*executable) &&
        FileManager::defaultManager().isExecutableFile(path / *executable))
        bundle->_executablePath = path / *executable;
    return bundle;
}

std::optional<fs::path> Bundle::resourcePathForExecutable(const fs::path& executablePath)
{
    if (const char* value = std::getenv("CORVANA_RESOURCES"); value && *value) {
        if (fs::path path(value); path.is_absolute() && isFolder(path))
            return path;
        LOG_WARNING("CORVANA_RESOURCES={} is no absolute path of a folder; it is ignored", value);
    }
    if (!executablePath.empty()) {
        fs::path installed = executablePath.parent_path() / ".." / "share" / "corvana" / "resources";
        if (isFolder(installed))
            return installed.lexically_normal();
    }
    if (fs::path source(CORVANA_SOURCE_RESOURCES); !source.empty() && isFolder(source))
        return source;
    return std::nullopt;
}

std::optional<std::string> Bundle::objectForInfoDictionaryKey(std::string_view key) const
{
    if (auto it = _info.find(key); it != _info.end())
        return it->second;
    return std::nullopt;
}

std::string Bundle::displayName() const
{
    if (auto name = objectForInfoDictionaryKey(kBundleDisplayNameKey))
        return *name;
    if (auto name = objectForInfoDictionaryKey(kBundleNameKey))
        return *name;
    return _bundlePath.filename().string();
}

std::string Bundle::versionString() const
{
    if (auto version = objectForInfoDictionaryKey(kBundleShortVersionStringKey))
        return *version;
    return objectForInfoDictionaryKey(kBundleVersionKey).value_or("");
}

std::optional<fs::path> Bundle::pathForResource(std::string_view name, std::string_view type,
                                                std::string_view subdirectory) const
{
    if (!_resourcePath || name.empty() || !staysInside(name) || !staysInside(subdirectory) ||
        type.find('/') != std::string_view::npos)
        return std::nullopt;
    std::string file(name);
    if (!type.empty())
        file += "." + std::string(type);
    fs::path path = *_resourcePath / fs::path(subdirectory) / file;
    if (!FileManager::defaultManager().fileExists(path))
        return std::nullopt;
    return path;
}

std::vector<fs::path> Bundle::pathsForResources(std::string_view type, std::string_view subdirectory) const
{
    std::vector<fs::path> paths;
    if (!_resourcePath || !staysInside(subdirectory))
        return paths;
    fs::path folder = *_resourcePath / fs::path(subdirectory);
    const std::string extension = type.empty() ? std::string() : "." + std::string(type);
    for (const auto& name :
         FileManager::defaultManager().contentsOfDirectory(folder).value_or(std::vector<std::string>{})) {
        if (extension.empty() || (name.size() > extension.size() && name.ends_with(extension)))
            paths.push_back(folder / name);
    }
    return paths;
}

std::optional<fs::path> Bundle::pathForSoundResource(std::string_view name) const
{
    for (const char* folder : {"sounds", ""}) {
        if (fs::path(name).has_extension()) {
            if (auto path = pathForResource(name, {}, folder))
                return path;
        }
        for (const char* type : kSoundTypes) {
            if (auto path = pathForResource(name, type, folder))
                return path;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> Bundle::pathForAuxiliaryExecutable(std::string_view name) const
{
    if (name.empty() || !staysInside(name))
        return std::nullopt;
    auto& files = FileManager::defaultManager();
    if (_executablePath) {
        if (fs::path beside = _executablePath->parent_path() / fs::path(name); files.isExecutableFile(beside))
            return beside;
    }
    if (auto inResources = pathForResource(name, {}, "bin");
        inResources && files.isExecutableFile(*inResources))
        return inResources;
    return std::nullopt;
}

} // namespace foundation
