#pragma once

#include <memory>
#include <vector>

namespace kit {
class Image;
class ImageRep;
} // namespace kit

namespace app {

using BrandingImageReps = std::vector<std::shared_ptr<kit::ImageRep>>;

// Makes the shown images out of the pictures decoded from a branding image's bytes. Each gives nothing
// when there are no pictures.
class CustomBrandingImageProcessorProtocol {
public:
    virtual ~CustomBrandingImageProcessorProtocol() = default;
    // The title bar's logo: half the logo's pixel size in points, holding the logo and a half-size
    // bitmap of it, so a dense display draws the logo itself. Logos under 34 pixels high are kept whole.
    virtual std::shared_ptr<kit::Image> processTitlebarImage(const BrandingImageReps& reps) const = 0;
    // The next three: an image as large in points as the smallest picture is in pixels (width and
    // height taken apart), holding every picture.
    virtual std::shared_ptr<kit::Image> processLoginImage(const BrandingImageReps& reps) const = 0;
    virtual std::shared_ptr<kit::Image> processWelcomeImage(const BrandingImageReps& reps) const = 0;
    virtual std::shared_ptr<kit::Image> processAppIcon(const BrandingImageReps& reps) const = 0;
};

class CustomBrandingImageProcessor final : public CustomBrandingImageProcessorProtocol {
public:
    std::shared_ptr<kit::Image> processTitlebarImage(const BrandingImageReps& reps) const override;
    std::shared_ptr<kit::Image> processLoginImage(const BrandingImageReps& reps) const override;
    std::shared_ptr<kit::Image> processWelcomeImage(const BrandingImageReps& reps) const override;
    std::shared_ptr<kit::Image> processAppIcon(const BrandingImageReps& reps) const override;
};

} // namespace app
