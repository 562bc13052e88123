#pragma once

#include "app/preferences/Branding/CustomBrandingAssetType.h"
#include "platform/foundation/Data.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace common {
class FileManagerProtocol;
}

namespace app {

// The on-disk cache of the branding's images, one file per asset holding the downloaded bytes as they
// came, so that a branded application shows its branding at once on the next start.
class CustomBrandingFileManagerProtocol {
public:
    virtual ~CustomBrandingFileManagerProtocol() = default;
    // The cached bytes, or nothing (logged at debug level) when there is no readable file.
    virtual std::optional<foundation::Data> loadFromDisk(CustomBrandingAssetType assetType) const = 0;
    // Writes the file, making the folder first; a failure is logged.
    virtual void saveToDisk(const foundation::Data& data, CustomBrandingAssetType assetType) = 0;
    // Removes the file when there is one; a failure is logged.
    virtual void deleteFromDisk(CustomBrandingAssetType assetType) = 0;
};

// Keeps the files in "<data home>/velmora/zelk/images", beside the previous generation's files. A file is
// replaced whole (written beside and renamed over), so a crash mid-write never leaves half an image.
class CustomBrandingFileManager final : public CustomBrandingFileManagerProtocol {
public:
    // `dataHome` gives the user's data folder each time it is needed; empty: none is known.
    CustomBrandingFileManager(std::shared_ptr<common::FileManagerProtocol> fileManager,
                              std::function<std::filesystem::path()> dataHome);

    std::optional<foundation::Data> loadFromDisk(CustomBrandingAssetType assetType) const override;
    void saveToDisk(const foundation::Data& data, CustomBrandingAssetType assetType) override;
    void deleteFromDisk(CustomBrandingAssetType assetType) override;

    // The cache folder, or nothing (with a warning) when the user has no data folder.
    std::optional<std::filesystem::path> imagesFolder() const;

private:
    std::optional<std::filesystem::path> path(CustomBrandingAssetType assetType) const;

    std::shared_ptr<common::FileManagerProtocol> _fileManager;
    std::function<std::filesystem::path()> _dataHome;
};

} // namespace app
