#pragma once

#include "platform/foundation/FileManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace common {

// The file system as the shared services use it, through an interface, so tests put their own in its
// place.
class FileManagerProtocol {
public:
    virtual ~FileManagerProtocol() = default;
    // Nothing when missing or unreadable.
    virtual std::optional<foundation::Data> contents(const std::filesystem::path& path) const = 0;
    // Nothing when missing, unreadable or not JSON.
    virtual std::optional<nlohmann::json> jsonContents(const std::filesystem::path& path) const = 0;
    virtual bool fileExists(const std::filesystem::path& path) const = 0;
    virtual bool isWritableFile(const std::filesystem::path& path) const = 0;
    virtual foundation::FileResult createDirectory(const std::filesystem::path& path) const = 0;
    virtual foundation::FileResult removeItem(const std::filesystem::path& path) const = 0;
    virtual std::optional<std::vector<std::string>>
    contentsOfDirectory(const std::filesystem::path& path) const = 0;
};

// The default file manager.
class DefaultFileManager final : public FileManagerProtocol {
public:
    std::optional<foundation::Data> contents(const std::filesystem::path& path) const override;
    std::optional<nlohmann::json> jsonContents(const std::filesystem::path& path) const override;
    bool fileExists(const std::filesystem::path& path) const override;
    bool isWritableFile(const std::filesystem::path& path) const override;
    foundation::FileResult createDirectory(const std::filesystem::path& path) const override;
    foundation::FileResult removeItem(const std::filesystem::path& path) const override;
    std::optional<std::vector<std::string>>
    contentsOfDirectory(const std::filesystem::path& path) const override;
};

} // namespace common
