/*
 * Holds the raw bytes of four branding images, one property per asset type, and derives the images
 * on display from them. Bytes come in from the disk cache in start(), and later from the downloads
 * that apply() begins once the app owner's attributes have arrived. Setting a bytes property is
 * the single way to change an image: the derived image follows it, and after start() the change
 * handler also rewrites or deletes the cached file. Clearing the bytes therefore brings back the
 * default image and empties the cache entry in one step.
 */
#include "app/preferences/Branding/CustomBrandingManager.h"

#include "app/preferences/Branding/BrandingImageCheck.h"
#include "app/preferences/Branding/CustomBrandingFileManager.h"
#include "app/preferences/Branding/CustomBrandingImageProcessor.h"
#include "app/services/ImageDownloaderProtocol.h"
#include "frameworks/basecore/AppOwner.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"

#include <map>

namespace app {

namespace {

using ImagePointer = std::shared_ptr<kit::Image>;
using Process = ImagePointer (CustomBrandingImageProcessorProtocol::*)(const BrandingImageReps&) const;

// The application's own image, looked up once and kept.
ImagePointer defaultImage(const char* name)
{
    // The key is the name's text, so equal names share one entry, filled at the first use and kept
    // until the program ends.
    static std::map<std::string, ImagePointer> images;
    auto& image = images[name];
    if (!image)
        image = kit::Image::requiredNamed(name);
    return image;
}

// The pictures in `data`, or none for bytes that are no branding image (a cache file that changed on
// disk is held to the same rule as a download).
BrandingImageReps pictures(const std::optional<foundation::Data>& data)
{
    // Absent and empty data both mean that there is no image, and neither is logged; the warning
    // below is for bytes that exist and fail the check.
    if (!data || data->empty())
        return {};
    if (auto refusal = brandingImageRefusal(*data)) {
        LOG_WARNING("A cached branding image is refused ({}); the default image shows", *refusal);
        return {};
    }
    // The range constructor converts each bitmap pointer to the base type that the processor
    // takes. The list can still be empty here, which the constructor's `processed` handles.
    auto bitmaps = kit::BitmapImageRep::imageReps(*data);
    return BrandingImageReps(bitmaps.begin(), bitmaps.end());
}

// Text that does not parse as a URL gives false, just as another scheme does.
bool isHTTPS(const std::string& url)
{
    auto parsed = foundation::URL::fromString(url);
    return parsed && parsed->scheme() == "https";
}

// The first logo URL the app owner has, in the order of preference.
std::optional<std::string> logoURL(const basecore::AttributeInfo& info)
{
    // Presence alone decides. With no zelkLogoURL but both of the others set, the in-meeting URL
    // is returned; when all three are absent the result is empty, which apply() takes as "no
    // logo".
    if (info.zelkLogoURL)
        return info.zelkLogoURL;
    if (info.inMeetingLogoURL)
        return info.inMeetingLogoURL;
    return info.enterpriseLogoURL;
}

} // namespace

// start() is a separate step because it calls weak_from_this(), which yields an empty pointer
// until a shared_ptr owns the object. A manager made through the constructor alone neither loads
// the cache nor follows the app owner.
std::shared_ptr<CustomBrandingManager>
CustomBrandingManager::create(std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
                              std::shared_ptr<ImageDownloaderProtocol> imageDownloader,
                              std::shared_ptr<CustomBrandingImageProcessorProtocol> imageProcessor,
                              std::shared_ptr<CustomBrandingFileManagerProtocol> customBrandingFileManager)
{
    auto manager = std::make_shared<CustomBrandingManager>(
        std::move(appOwnerManager), std::move(imageDownloader), std::move(imageProcessor),
        std::move(customBrandingFileManager));
    manager->start();
    return manager;
}

CustomBrandingManager::CustomBrandingManager(
    std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
    std::shared_ptr<ImageDownloaderProtocol> imageDownloader,
    std::shared_ptr<CustomBrandingImageProcessorProtocol> imageProcessor,
    std::shared_ptr<CustomBrandingFileManagerProtocol> customBrandingFileManager)
    : _appOwnerManager(std::move(appOwnerManager))
    , _imageDownloader(std::move(imageDownloader))
    , _imageProcessor(std::move(imageProcessor))
    , _fileManager(std::move(customBrandingFileManager))
    , _isCustomBrandingActive(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    // The members are tested, not the parameters, which have been moved from by now.
    foundation::precondition(
        _appOwnerManager && _imageDownloader && _imageProcessor && _fileManager,
        "CustomBrandingManager needs the app owner, a downloader, a processor and a cache");
    // Each slot needs its property before the derivations below, which take the pointer as their
    // source. From then on change only the value: a replaced pointer would leave the derived
    // images following the old property.
    for (auto& bytes : _bytes)
        bytes = std::make_shared<Bytes>(std::nullopt);

    // The closures capture the processor and not `this`, because the derived properties are handed
    // out and can outlive the manager.
    auto processor = _imageProcessor;
    auto processed = [processor](const std::optional<foundation::Data>& data,
                                 Process process) -> ImagePointer {
        auto reps = pictures(data);
        if (reps.empty() && data && !data->empty())
            LOG_WARNING("A branding image holds no picture; the default image shows");
        // Null stands for "no usable picture" and is turned into the default image further on. The
        // processor is never called with an empty list from here.
        return reps.empty() ? nullptr : ((*processor).*process)(reps);
    };
    // The title bar's image is made in two steps: this property stays null while the app owner has
    // no usable logo, and the next one puts the default in its place.
    _appOwnerLogo = talvo::DerivedProperty<ImagePointer>::create(
        bytes(CustomBrandingAssetType::titlebar), [processed](const std::optional<foundation::Data>& data) {
            return processed(data, &CustomBrandingImageProcessorProtocol::processTitlebarImage);
        });
    _titlebarLogo = talvo::DerivedProperty<ImagePointer>::create(_appOwnerLogo, [](const ImagePointer& logo) {
        return logo ? logo : defaultImage(kDefaultTitlebarLogo);
    });
    // Builds the closure that does both steps at once for the other three images. It keeps
    // `fallback` as a bare pointer, so the name has to outlive the property; the class constants
    // passed below do.
    auto orDefault = [processed](Process process, const char* fallback) {
        return [processed, process, fallback](const std::optional<foundation::Data>& data) {
            auto image = processed(data, process);
            return image ? image : defaultImage(fallback);
        };
    };
    _welcomeLogo = talvo::DerivedProperty<ImagePointer>::create(
        bytes(CustomBrandingAssetType::welcome),
        orDefault(&CustomBrandingImageProcessorProtocol::processWelcomeImage, kDefaultWelcomeLogo));
    _signInLogo = talvo::DerivedProperty<ImagePointer>::create(
        bytes(CustomBrandingAssetType::signIn),
        orDefault(&CustomBrandingImageProcessorProtocol::processLoginImage, kDefaultSignInLogo));
    _appIcon = talvo::DerivedProperty<ImagePointer>::create(
        bytes(CustomBrandingAssetType::appIcon),
        orDefault(&CustomBrandingImageProcessorProtocol::processAppIcon, kDefaultAppIcon));
    // The function-local static makes the registration run once, however many managers are
    // created.
    static const bool reflected = foundation::reflectClass(
        "CustomBrandingManager",
        foundation::StoredProperties<CustomBrandingManager>().add(
            "isCustomBrandingActive", &CustomBrandingManager::_isCustomBrandingActive));
    (void)reflected;
}

// The enumerator's value is the index, so the asset types must number 0 to 3; operator[] does not
// check the range.
std::shared_ptr<CustomBrandingManager::Bytes>& CustomBrandingManager::bytes(CustomBrandingAssetType assetType)
{
    return _bytes[static_cast<std::size_t>(assetType)];
}

void CustomBrandingManager::start()
{
    // The cache first; only then are changes written back, so loading never rewrites it.
    for (auto assetType : kCustomBrandingAssetTypes)
        bytes(assetType)->setValue(_fileManager->loadFromDisk(assetType));
    // The bytes properties are members, so a strong pointer in their handlers would let the
    // manager keep itself alive.
    std::weak_ptr<CustomBrandingManager> weakSelf = weak_from_this();
    for (auto assetType : kCustomBrandingAssetTypes) {
        bytes(assetType)->onChange(_lifetime, [weakSelf, assetType] {
            if (auto self = weakSelf.lock())
                self->saveToDisk(assetType);
        });
    }
    // Registered last, so that whatever an update brings in finds the save handlers in place.
    _updater.keepUpToDate({_appOwnerManager->appOwner()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateCustomBranding();
    });
}

void CustomBrandingManager::saveToDisk(CustomBrandingAssetType assetType)
{
    // Absent and empty bytes both delete the file, so a cleared image does not come back at the
    // next start.
    const auto& data = bytes(assetType)->value();
    if (data && !data->empty())
        _fileManager->saveToDisk(*data, assetType);
    else
        _fileManager->deleteFromDisk(assetType);
}

void CustomBrandingManager::updateCustomBranding()
{
    std::weak_ptr<CustomBrandingManager> weakSelf = weak_from_this();
    // All the attributes are asked for together. On failure nothing is set, so both the images and
    // isCustomBrandingActive stay as they were.
    _appOwnerManager->requestAttributes(
        {basecore::AttributeName::zelkLogoURL, basecore::AttributeName::inMeetingLogoURL,
         basecore::AttributeName::enterpriseLogoURL, basecore::AttributeName::customBranding},
        [weakSelf](const basecore::AttributeInfo& info) {
            if (auto self = weakSelf.lock())
                self->apply(info);
        },
        [](const std::optional<foundation::ErrorValue>&) {
            LOG_DEBUG("Failed to fetch app owner attribute; using existing logo");
        });
}

void CustomBrandingManager::apply(const basecore::AttributeInfo& info)
{
    // The logo is settled apart from the branding attribute: an app owner without that attribute
    // can still have its logo in the title bar.
    if (auto url = logoURL(info)) {
        download(CustomBrandingAssetType::titlebar, *url, "Failed to download logo; using existing logo");
    } else {
        LOG_DEBUG("App owner does not have a logo; using default");
        bytes(CustomBrandingAssetType::titlebar)->setValue(std::nullopt);
    }
    const auto& branding = info.customBrandingAttribute;
    if (!branding) {
        LOG_DEBUG("App owner does not have custom branding attribute");
        // Through the change handlers these also remove the cached files of the three images.
        bytes(CustomBrandingAssetType::welcome)->setValue(std::nullopt);
        bytes(CustomBrandingAssetType::signIn)->setValue(std::nullopt);
        bytes(CustomBrandingAssetType::appIcon)->setValue(std::nullopt);
        _isCustomBrandingActive->setValue(false);
        return;
    }
    // Active means that the attribute is present: the flag goes up before any download has
    // finished and does not depend on one succeeding.
    _isCustomBrandingActive->setValue(true);
    if (branding->welcomeLogoUrl)
        download(CustomBrandingAssetType::welcome, *branding->welcomeLogoUrl,
                 "Failed to download large logo; using existing logo");
    if (branding->signInLogoUrl)
        download(CustomBrandingAssetType::signIn, *branding->signInLogoUrl,
                 "Failed to download small logo; using existing logo");
    if (branding->appIconUrl)
        download(CustomBrandingAssetType::appIcon, *branding->appIconUrl,
                 "Failed to download icon; using existing logo");
}

// `failureLine` is captured as a bare pointer and read only when the request fails, possibly long
// after this call has returned. Pass a string literal, as apply() does.
void CustomBrandingManager::download(CustomBrandingAssetType assetType, const std::string& url,
                                     const char* failureLine)
{
    // Tested before the downloader is involved, so no request goes out for a refused URL.
    if (!isHTTPS(url)) {
        LOG_WARNING("The branding image at {} is not served over https; the default image shows", url);
        bytes(assetType)->setValue(std::nullopt);
        return;
    }
    std::weak_ptr<CustomBrandingManager> weakSelf = weak_from_this();
    _imageDownloader->downloadData(
        url,
        [weakSelf, assetType, url](std::optional<foundation::Data> data) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // The order of the tests matters: the later ones dereference `data`, and an empty body
            // has to be caught before the check so that a deliberate clearing is not logged as a
            // refusal.
            if (!data) {
                LOG_WARNING("The branding image from {} could not be read; the current image stays", url);
                return;
            }
            if (data->empty()) {
                self->bytes(assetType)->setValue(std::nullopt);
                return;
            }
            if (auto refusal = brandingImageRefusal(*data)) {
                LOG_WARNING("The branding image from {} is refused ({}); the default image shows", url,
                            *refusal);
                self->bytes(assetType)->setValue(std::nullopt);
                return;
            }
            // Only bytes that passed the check get here. Setting them updates the derived image,
            // where pictures() applies the same check again, and has them written to disk.
            self->bytes(assetType)->setValue(std::move(data));
        },
        [failureLine](const std::optional<foundation::URLError>&) { LOG_DEBUG("{}", failureLine); });
}

} // namespace app
