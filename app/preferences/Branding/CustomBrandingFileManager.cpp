/*
 * Stores, loads and removes the cached branding images, one fixed file name per asset type. Every
 * operation first works out the file's path from the data folder, and does nothing more when that
 * folder is unknown. Disk failures end in the log and aren't returned to the caller.
 */
#include "app/preferences/Branding/CustomBrandingFileManager.h"

#include "frameworks/common/FileManagerProtocol.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"

namespace app {

namespace {

// The names, which carry no extension, are what ties a cached file to its asset: after a rename
// here, files already on disk are no longer found.
const char* fileName(CustomBrandingAssetType assetType)
{
    switch (assetType) {
    case CustomBrandingAssetType::titlebar:
        return "customTitlebarLogo";
    case CustomBrandingAssetType::welcome:
        return "customWelcomeLogo";
    case CustomBrandingAssetType::signIn:
        return "customSignInLogo";
    case CustomBrandingAssetType::appIcon:
        return "customAppIcon";
    }
    // Reached just for a value outside the four enumerators.
    return "customUnknown";
}

} // namespace

CustomBrandingFileManager::CustomBrandingFileManager(std::shared_ptr<common::FileManagerProtocol> fileManager,
                                                     std::function<std::filesystem::path()> dataHome)
    : _fileManager(std::move(fileManager))
    , _dataHome(std::move(dataHome))
{
    foundation::precondition(_fileManager && _dataHome,
                             "CustomBrandingFileManager needs a file manager and the data folder");
}

std::optional<std::filesystem::path> CustomBrandingFileManager::imagesFolder() const
{
    // Asked anew on each call, so a changed data folder takes effect without rebuilding this
    // object.
    const auto home = _dataHome();
    if (home.empty()) {
        LOG_WARNING("No application support directory found");
        return std::nullopt;
    }
    return home / "velmora" / "zelk" / "images";
}

std::optional<std::filesystem::path> CustomBrandingFileManager::path(CustomBrandingAssetType assetType) const
{
    auto folder = imagesFolder();
    if (!folder)
        return std::nullopt;
    return *folder / fileName(assetType);
}

std::optional<foundation::Data>
CustomBrandingFileManager::loadFromDisk(CustomBrandingAssetType assetType) const
{
    const auto file = path(assetType);
    // The missing folder has already been logged by imagesFolder, so the callers of path return
    // quietly.
    if (!file)
        return std::nullopt;
    auto data = _fileManager->contents(*file);
    if (!data)
        LOG_DEBUG("Custom branding image wasn't found at location: file://{}", file->string());
    return data;
}

void CustomBrandingFileManager::saveToDisk(const foundation::Data& data, CustomBrandingAssetType assetType)
{
    const auto file = path(assetType);
    if (!file)
        return;
    // A failure to make the folder doesn't stop the method; the write is still tried and logs its
    // own error.
    if (!_fileManager->fileExists(file->parent_path())) {
        if (auto made = _fileManager->createDirectory(file->parent_path()); !made)
            LOG_WARNING("Error creating directory: {}", made.description());
    }
    // The write goes through the default file manager, not through _fileManager, so a substitute
    // passed to the constructor sees the folder calls but not this one.
    if (auto written =
            foundation::FileManager::defaultManager().write(data, *file, foundation::WriteMode::atomic);
        !written)
        LOG_WARNING("Error saving logo: {}", written.description());
}

void CustomBrandingFileManager::deleteFromDisk(CustomBrandingAssetType assetType)
{
    const auto file = path(assetType);
    // A file that is already absent counts as done and logs nothing.
    if (!file || !_fileManager->fileExists(*file))
        return;
    if (auto removed = _fileManager->removeItem(*file); !removed)
        LOG_WARNING("Error deleting logo: {}", removed.description());
}

} // namespace app
