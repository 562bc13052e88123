#pragma once

#include "app/preferences/Branding/CustomBrandingAssetType.h"
#include "app/services/CustomBrandingManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/foundation/Data.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace basecore {
class AppOwnerManagerProtocol;
struct AttributeInfo;
} // namespace basecore

namespace app {

class CustomBrandingFileManagerProtocol;
class CustomBrandingImageProcessorProtocol;
class ImageDownloaderProtocol;

// The app owner's branding: its logo for the title bar, and its welcome, sign-in and icon images.
// The bytes behind each image are cached on disk, so a branded application shows its branding at once
// on the next start; the app owner's attributes are asked again at every change of the app owner.
//
// An image is taken only over https and only when it is a PNG or JPEG of at most 5 MiB and 4096 pixels
// a side; any other shows the default (and is not cached). An answer whose body could not be read
// keeps the current image; an empty body clears it. Main thread only.
class CustomBrandingManager final : public CustomBrandingManagerProtocol,
                                    public std::enable_shared_from_this<CustomBrandingManager> {
public:
    using ImageProperty = talvo::Property<std::shared_ptr<kit::Image>>;

    static constexpr const char* kDefaultTitlebarLogo = "corvana_ombrel_logo";
    static constexpr const char* kDefaultWelcomeLogo = "ftue_logo";
    static constexpr const char* kDefaultSignInLogo = "logo";
    static constexpr const char* kDefaultAppIcon = "DefaultAppIcon";

    static std::shared_ptr<CustomBrandingManager>
    create(std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
           std::shared_ptr<ImageDownloaderProtocol> imageDownloader,
           std::shared_ptr<CustomBrandingImageProcessorProtocol> imageProcessor,
           std::shared_ptr<CustomBrandingFileManagerProtocol> customBrandingFileManager);

    CustomBrandingManager(std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
                          std::shared_ptr<ImageDownloaderProtocol> imageDownloader,
                          std::shared_ptr<CustomBrandingImageProcessorProtocol> imageProcessor,
                          std::shared_ptr<CustomBrandingFileManagerProtocol> customBrandingFileManager);

    std::shared_ptr<const ImageProperty> titlebarLogo() const override { return _titlebarLogo; }
    std::shared_ptr<const ImageProperty> welcomeLogo() const override { return _welcomeLogo; }
    std::shared_ptr<const ImageProperty> signInLogo() const override { return _signInLogo; }
    std::shared_ptr<const ImageProperty> appIcon() const override { return _appIcon; }
    std::shared_ptr<const talvo::Property<bool>> isCustomBrandingActive() const override
    {
        return _isCustomBrandingActive;
    }

private:
    using Bytes = talvo::StoredProperty<std::optional<foundation::Data>>;

    void start();
    std::shared_ptr<Bytes>& bytes(CustomBrandingAssetType assetType);
    void saveToDisk(CustomBrandingAssetType assetType);
    void updateCustomBranding();
    void apply(const basecore::AttributeInfo& info);
    void download(CustomBrandingAssetType assetType, const std::string& url, const char* failureLine);

    std::shared_ptr<basecore::AppOwnerManagerProtocol> _appOwnerManager;
    std::shared_ptr<ImageDownloaderProtocol> _imageDownloader;
    std::shared_ptr<CustomBrandingImageProcessorProtocol> _imageProcessor;
    std::shared_ptr<CustomBrandingFileManagerProtocol> _fileManager;

    // Per asset, in the asset types' order.
    std::array<std::shared_ptr<Bytes>, 4> _bytes;
    std::shared_ptr<const ImageProperty> _appOwnerLogo;
    std::shared_ptr<const ImageProperty> _titlebarLogo;
    std::shared_ptr<const ImageProperty> _welcomeLogo;
    std::shared_ptr<const ImageProperty> _signInLogo;
    std::shared_ptr<const ImageProperty> _appIcon;
    std::shared_ptr<talvo::StoredProperty<bool>> _isCustomBrandingActive;
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
