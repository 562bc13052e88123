#include "frameworks/common/FileManagerProtocol.h"

#include "platform/foundation/Json.h"

namespace common {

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
