/*
 * Turns the decoded representations of a branding picture into the images to display. Sign-in,
 * welcome and app icon images just gather the given representations under one size; the titlebar
 * logo is redrawn into two bitmaps when it is tall enough to halve. Empty input gives a null image
 * and a log entry.
 */
#include "app/preferences/Branding/CustomBrandingImageProcessor.h"

#include "platform/foundation/Log.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// The smallest width and the smallest height among the pictures, each on its own.
kit::Size smallestPixelSize(const BrandingImageReps& reps)
{
    // Needs at least one representation; both callers check for that first. Pictures of 200x40 and
    // 100x60 pixels give 100x40, a size that neither of them has.
    int width = reps.front()->pixelsWide();
    int height = reps.front()->pixelsHigh();
    for (const auto& rep : reps) {
        width = std::min(width, rep->pixelsWide());
        height = std::min(height, rep->pixelsHigh());
    }
    return kit::Size{static_cast<kit::CGFloat>(width), static_cast<kit::CGFloat>(height)};
}

// The image shares the given representations and doesn't copy their pixels.
std::shared_ptr<kit::Image> imageHolding(const BrandingImageReps& reps, kit::Size size)
{
    auto image = std::make_shared<kit::Image>(size);
    for (const auto& rep : reps)
        image->addRepresentation(rep);
    return image;
}

std::shared_ptr<kit::Image> copyOf(const BrandingImageReps& reps)
{
    if (reps.empty()) {
        LOG_INFO("Could not infer width and height from image reps");
        return nullptr;
    }
    return imageHolding(reps, smallestPixelSize(reps));
}

// `image` drawn whole into a new bitmap of the given pixels.
std::shared_ptr<kit::BitmapImageRep> drawn(const kit::Image& image, int pixelsWide, int pixelsHigh)
{
    auto bitmap = std::make_shared<kit::BitmapImageRep>(pixelsWide, pixelsHigh);
    auto context = bitmap->makeGraphicsContext();
    // The drawing below goes to the bitmap because its context is current for this scope, so the
    // scope object must outlive the draw call.
    kit::GraphicsContext::CurrentScope current(*context);
    image.draw(kit::Rect{0, 0, static_cast<kit::CGFloat>(pixelsWide), static_cast<kit::CGFloat>(pixelsHigh)},
               kit::Rect{}, kit::CompositingOperation::copy, 1.0);
    return bitmap;
}

} // namespace

std::shared_ptr<kit::Image>
CustomBrandingImageProcessor::processTitlebarImage(const BrandingImageReps& reps) const
{
    if (reps.empty()) {
        LOG_INFO("Could not infer width and height from image reps");
        return nullptr;
    }
    const auto size = smallestPixelSize(reps);
    auto full = imageHolding(reps, size);
    const int halfHeight = static_cast<int>(std::floor(size.height * 0.5));
    const int halfWidth = static_cast<int>(std::floor(size.width * 0.5));
    // A height of 33 halves to 16 and returns the undivided image; 34 halves to 17 and goes on.
    if (halfHeight < 17)
        return full;
    // A picture one pixel wide would halve to a width of 0, which makes no usable bitmap.
    if (halfWidth < 1) {
        LOG_DEBUG("Could not create bitmap rep for smaller size");
        return full;
    }
    const kit::Size halfSize{static_cast<kit::CGFloat>(halfWidth), static_cast<kit::CGFloat>(halfHeight)};
    // The logo at its own pixel size, for displays of twice the density, and at half of it.
    auto fullBitmap = drawn(*full, static_cast<int>(size.width), static_cast<int>(size.height));
    auto half = drawn(*full, halfWidth, halfHeight);
    // Both bitmaps get the same size in points while their pixel counts differ. A 300x80 logo
    // becomes a 150x40 image holding one bitmap of 300x80 pixels and one of 150x40, which lets
    // drawing pick the one that suits the display. Without this the larger one would not count as
    // the double-density version.
    fullBitmap->setSize(halfSize);
    half->setSize(halfSize);
    auto result = std::make_shared<kit::Image>(halfSize);
    result->addRepresentation(fullBitmap);
    result->addRepresentation(half);
    return result;
}

std::shared_ptr<kit::Image>
CustomBrandingImageProcessor::processLoginImage(const BrandingImageReps& reps) const
{
    return copyOf(reps);
}

std::shared_ptr<kit::Image>
CustomBrandingImageProcessor::processWelcomeImage(const BrandingImageReps& reps) const
{
    return copyOf(reps);
}

std::shared_ptr<kit::Image> CustomBrandingImageProcessor::processAppIcon(const BrandingImageReps& reps) const
{
    return copyOf(reps);
}

} // namespace app
