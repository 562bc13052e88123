#include "platform/kit/views/ImageView.h"

#include "platform/kit/Image.h"
#include "platform/kit/animation/AnimationDriver.h"

#include <algorithm>

namespace kit {

ImageView::ImageView(const Rect& frame)
    : View(frame)
{
}
ImageView::ImageView(const Coder& coder)
    : View(coder)
{
}

std::shared_ptr<ImageView> ImageView::imageView(std::shared_ptr<Image> image)
{
    auto view = std::make_shared<ImageView>();
    view->setImage(std::move(image));
    return view;
}

void ImageView::setImage(std::shared_ptr<Image> image)
{
    if (image == _image)
        return;
    _crossfadeStep.reset();
    _crossfadeFrom.reset();
    _crossfadeProgress = 1;
    _image = std::move(image);
    invalidateIntrinsicContentSize();
    setNeedsDisplay(true);
}

ImageView::Animator ImageView::animator()
{
    return Animator(std::static_pointer_cast<ImageView>(shared_from_this()));
}

void ImageView::Animator::setImage(std::shared_ptr<Image> image)
{
    auto view = _imageView.lock();
    if (!view || image == view->_image)
        return;
    AnimationContext& context = AnimationContext::current();
    // A fade that is still running hands over from the image now in front.
    auto previous = view->_image;
    view->setImage(std::move(image));
    if (!context.animates())
        return;
    view->_crossfadeFrom = std::move(previous);
    view->_crossfadeProgress = 0;
    std::weak_ptr<ImageView> weak = view;
    view->_crossfadeStep = std::make_shared<std::function<void(double)>>([weak](double progress) {
        auto target = weak.lock();
        if (!target)
            return;
        target->_crossfadeProgress = progress;
        if (progress >= 1) {
            target->_crossfadeFrom.reset();
            target->_crossfadeProgress = 1;
        }
        target->setNeedsDisplay(true);
    });
    detail::AnimationDriver::shared().animateStep(view->_crossfadeStep, context);
}

void ImageView::setImageScaling(ImageScaling scaling)
{
    _scaling = scaling;
    setNeedsDisplay(true);
}

void ImageView::setImageAlignment(ImageAlignment alignment)
{
    _alignment = alignment;
    setNeedsDisplay(true);
}

Size ImageView::intrinsicContentSize() const
{
    if (!_image)
        return {kNoIntrinsicMetric, kNoIntrinsicMetric};
    return _image->size();
}

Rect ImageView::imageRect() const
{
    if (!_image)
        return Rect::zero();
    Rect area = bounds();
    Size size = _image->size();
    if (size.width <= 0 || size.height <= 0)
        return Rect::zero();
    switch (_scaling) {
    case ImageScaling::scaleAxesIndependently:
        return area;
    case ImageScaling::scaleNone:
        break;
    case ImageScaling::scaleProportionallyDown:
    case ImageScaling::scaleProportionallyUpOrDown: {
        double factor = std::min(area.size.width / size.width, area.size.height / size.height);
        if (_scaling == ImageScaling::scaleProportionallyDown)
            factor = std::min(factor, 1.0);
        size = {size.width * factor, size.height * factor};
        break;
    }
    }
    // Alignment in visual terms: "top" is the top edge whichever way the view is flipped.
    double left = area.minX(), right = area.maxX() - size.width, midX = area.midX() - size.width / 2;
    double bottomY = isFlipped() ? area.maxY() - size.height : area.minY();
    double topY = isFlipped() ? area.minY() : area.maxY() - size.height;
    double midY = area.midY() - size.height / 2;
    double x = midX, y = midY;
    switch (_alignment) {
    case ImageAlignment::center:
        break;
    case ImageAlignment::top:
        y = topY;
        break;
    case ImageAlignment::topLeft:
        x = left;
        y = topY;
        break;
    case ImageAlignment::topRight:
        x = right;
        y = topY;
        break;
    case ImageAlignment::left:
        x = left;
        break;
    case ImageAlignment::bottom:
        y = bottomY;
        break;
    case ImageAlignment::bottomLeft:
        x = left;
        y = bottomY;
        break;
    case ImageAlignment::bottomRight:
        x = right;
        y = bottomY;
        break;
    case ImageAlignment::right:
        x = right;
        break;
    }
    return {x, y, size.width, size.height};
}

} // namespace kit
