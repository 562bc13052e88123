#pragma once

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/URL.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class Bundle;
class Workspace;
} // namespace foundation

// The platform's shared objects as the shared services and the app use them: through interfaces, so
// tests put their own in their place. The platform objects are wrapped, not copied.
namespace common {

class WorkspaceProtocol {
public:
    virtual ~WorkspaceProtocol() = default;
    // Opens a web page in the default browser; only http, https and mailto are opened.
    virtual bool open(const foundation::URL& url) = 0;
    virtual bool openOwnURL(const foundation::URL& url) = 0;
    [[nodiscard]] virtual std::optional<foundation::ProcessLaunchError>
    launchApplication(const std::filesystem::path& executable, std::vector<std::string> arguments) = 0;
};

class BundleProtocol {
public:
    virtual ~BundleProtocol() = default;
    virtual std::string appName() const = 0;
    virtual std::string displayName() const = 0;
    virtual std::string versionString() const = 0;
    virtual std::optional<std::string> bundleIdentifier() const = 0;
    virtual std::filesystem::path bundlePath() const = 0;
};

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

// Quits the program (the app, or the helper its own way).
class ApplicationControlProtocol {
public:
    virtual ~ApplicationControlProtocol() = default;
    virtual void quitApplication() = 0;
};

// The shared workspace.
class SharedWorkspace final : public WorkspaceProtocol {
public:
    explicit SharedWorkspace(foundation::Workspace& workspace);
    bool open(const foundation::URL& url) override;
    bool openOwnURL(const foundation::URL& url) override;
    [[nodiscard]] std::optional<foundation::ProcessLaunchError>
    launchApplication(const std::filesystem::path& executable, std::vector<std::string> arguments) override;

private:
    foundation::Workspace& _workspace;
};

// A bundle, the main one unless told.
class BundleWrapper final : public BundleProtocol {
public:
    explicit BundleWrapper(std::shared_ptr<const foundation::Bundle> bundle);
    std::string appName() const override;
    std::string displayName() const override;
    std::string versionString() const override;
    std::optional<std::string> bundleIdentifier() const override;
    std::filesystem::path bundlePath() const override;

private:
    std::shared_ptr<const foundation::Bundle> _bundle;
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
