#include "frameworks/common/PlatformWrappers.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Workspace.h"

namespace common {

SharedWorkspace::SharedWorkspace(foundation::Workspace& workspace)
    : _workspace(workspace)
{
}

bool SharedWorkspace::open(const foundation::URL& url)
{
    return _workspace.open(url);
}

bool SharedWorkspace::openOwnURL(const foundation::URL& url)
{
    return _workspace.openOwnURL(url);
}

std::optional<foundation::ProcessLaunchError>
SharedWorkspace::launchApplication(const std::filesystem::path& executable,
                                   std::vector<std::string> arguments)
{
    return _workspace.launchApplication(executable, std::move(arguments));
}

BundleWrapper::BundleWrapper(std::shared_ptr<const foundation::Bundle> bundle)
    : _bundle(bundle ? std::move(bundle) : foundation::Bundle::main())
{
}

std::string BundleWrapper::appName() const
{
    return _bundle->objectForInfoDictionaryKey(foundation::kBundleNameKey).value_or(_bundle->displayName());
}

std::string BundleWrapper::displayName() const
{
    return _bundle->displayName();
}

std::string BundleWrapper::versionString() const
{
    return _bundle->versionString();
}

std::optional<std::string> BundleWrapper::bundleIdentifier() const
{
    return _bundle->bundleIdentifier();
}

std::filesystem::path BundleWrapper::bundlePath() const
{
    return _bundle->bundlePath();
}

std::optional<foundation::Data> DefaultFileManager::contents(const std::filesystem::path& path) const
{
    return foundation::FileManager::defaultManager().contents(path);
}

std::optional<nlohmann::json> DefaultFileManager::jsonContents(const std::filesystem::path& path) const
{
    auto data = contents(path);
    if (!data)
        return std::nullopt;
    return foundation::parseJson(*data).toOptional();
}

bool DefaultFileManager::fileExists(const std::filesystem::path& path) const
{
    return foundation::FileManager::defaultManager().fileExists(path);
}

bool DefaultFileManager::isWritableFile(const std::filesystem::path& path) const
{
    return foundation::FileManager::defaultManager().isWritableFile(path);
}

foundation::FileResult DefaultFileManager::createDirectory(const std::filesystem::path& path) const
{
    return foundation::FileManager::defaultManager().createDirectory(
        path, foundation::IntermediateDirectories::create);
}

foundation::FileResult DefaultFileManager::removeItem(const std::filesystem::path& path) const
{
    return foundation::FileManager::defaultManager().removeItem(path);
}

std::optional<std::vector<std::string>>
DefaultFileManager::contentsOfDirectory(const std::filesystem::path& path) const
{
    return foundation::FileManager::defaultManager().contentsOfDirectory(path);
}

} // namespace common
