#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Keys of a bundle's information values.
inline constexpr const char* kBundleIdentifierKey = "CFBundleIdentifier";
inline constexpr const char* kBundleNameKey = "CFBundleName";
inline constexpr const char* kBundleDisplayNameKey = "CFBundleDisplayName";
inline constexpr const char* kBundleShortVersionStringKey = "CFBundleShortVersionString";
inline constexpr const char* kBundleVersionKey = "CFBundleVersion";
inline constexpr const char* kBundleExecutableKey = "CFBundleExecutable";

// A program or a payload together with its information values and its resources.
//
// The main bundle is the running program: its path is the folder that holds the executable, its
// information values are the app's own, and its resources are found, in this order, in the folder
// named by $CORVANA_RESOURCES, in ../share/corvana/resources next to an installed program, and in the
// source tree's resources/ folder the program was built from.
//
// A nested bundle (a payload the app carries in its resources) is a folder; its information values are
// the string members of its Info.json, when there is one, and its resources lie in its resources/
// folder, or in the folder itself when it has none.
//
// Bundles are immutable and may be read from any thread.
class Bundle final {
public:
    using InfoDictionary = std::map<std::string, std::string, std::less<>>;

    static std::shared_ptr<const Bundle> main();
    // Replaces information values of the main bundle (the helper programs have their own identifier
    // and name). Call it at the start of the program; bundles handed out before keep their values.
    static void setMainInfoValues(const InfoDictionary& values);

    // The bundle in the folder `path`; null when there is no such folder.
    static std::shared_ptr<const Bundle> atPath(const std::filesystem::path& path);

    // Where the main bundle of a program at `executablePath` finds its resources (the order above);
    // absent when none of the places is a folder.
    static std::optional<std::filesystem::path>
    resourcePathForExecutable(const std::filesystem::path& executablePath);

    const std::filesystem::path& bundlePath() const { return _bundlePath; }
    const std::optional<std::filesystem::path>& resourcePath() const { return _resourcePath; }
    const std::optional<std::filesystem::path>& executablePath() const { return _executablePath; }

    const InfoDictionary& infoDictionary() const { return _info; }
    std::optional<std::string> objectForInfoDictionaryKey(std::string_view key) const;
    std::optional<std::string> bundleIdentifier() const
    {
        return objectForInfoDictionaryKey(kBundleIdentifierKey);
    }
    // The display name, else the name, else the folder's name.
    std::string displayName() const;
    // "CFBundleShortVersionString", else "CFBundleVersion", else empty.
    std::string versionString() const;

    // The resource `name` with the extension `type` (none when empty, or when `name` has its own) in
    // the subfolder `subdirectory` of the resources. Absent when it does not exist, and for names or
    // folders that would lead out of the resources ("..", absolute paths).
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type = {},
                                                         std::string_view subdirectory = {}) const;
    // Every resource with the extension `type` in `subdirectory`, sorted.
    std::vector<std::filesystem::path> pathsForResources(std::string_view type,
                                                         std::string_view subdirectory = {}) const;
    // A sound of any type the sound player reads (wav, ogg, oga, flac, mp3, aiff, caf, m4a), looked up in
    // sounds/, then at the top of the resources.
    std::optional<std::filesystem::path> pathForSoundResource(std::string_view name) const;
    // A program shipped with the bundle: beside the executable, then in the resources' bin/ folder.
    std::optional<std::filesystem::path> pathForAuxiliaryExecutable(std::string_view name) const;

private:
    Bundle() = default;
    static std::shared_ptr<const Bundle> makeMain(const InfoDictionary& overrides);

    std::filesystem::path _bundlePath;
    std::optional<std::filesystem::path> _resourcePath;
    std::optional<std::filesystem::path> _executablePath;
    InfoDictionary _info;
};

} // namespace foundation
