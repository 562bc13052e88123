#include "app/ui/foundation/ImageHelpers.h"

#include "platform/kit/AffineTransform.h"
#include "platform/kit/View.h"
#include "platform/kit/drawing/CompositingOperation.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/Shadow.h"

namespace app {

std::shared_ptr<kit::Image> imageWithTintColor(const kit::Image& image, kit::Color tintColor)
{
    auto tinted = image.copy();
    tinted->lockFocus();
    tintColor.set();
    kit::rectFillUsingOperation({{0, 0}, image.size()}, kit::CompositingOperation::sourceAtop);
    tinted->unlockFocus();
    return tinted;
}

std::shared_ptr<kit::Image> flippedImage(const kit::Image& image, ImageFlipDirection direction)
{
    const kit::Size size = image.size();
    auto flipped = std::make_shared<kit::Image>(size);
    flipped->lockFocus();
    const kit::AffineTransform transform = direction == ImageFlipDirection::vertical
                                               ? kit::AffineTransform{1, 0, 0, -1, 0, size.height}
                                               : kit::AffineTransform{-1, 0, 0, 1, size.width, 0};
    if (auto* context = kit::GraphicsContext::current())
        context->concat(transform);
    image.draw(kit::Point{0, 0}, kit::Rect::zero(), kit::CompositingOperation::copy, 1);
    flipped->unlockFocus();
    return flipped;
}

void addShadow(kit::View& view, kit::Color color, kit::CGFloat blurRadius, kit::Size shadowOffset)
{
    view.setShadow(kit::Shadow(color, blurRadius, shadowOffset));
}

} // namespace app
