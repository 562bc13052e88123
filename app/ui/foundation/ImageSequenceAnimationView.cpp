#include "app/ui/foundation/ImageSequenceAnimationView.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/KeyframeAnimation.h"
#include "platform/kit/layers/Layer.h"

#include <fmt/format.h>

namespace app {

std::string ImageSequenceAnimationView::imageName(std::string_view baseName, int frameNumber)
{
    return fmt::format("{}{:05d}", baseName, frameNumber);
}

void ImageSequenceAnimationView::awakeFromNib()
{
    foundation::precondition(numberOfFrames >= 0, "ImageSequenceAnimationView: negative number of frames");
    std::vector<std::shared_ptr<kit::Image>> images;
    for (int frame = 0; frame < numberOfFrames; ++frame) {
        const std::string name = imageName(imageBaseName, frame);
        auto image = kit::Image::named(name);
        if (!image)
            foundation::fatalError("Failed to load image " + name);
        images.push_back(std::move(image));
    }
    playFrames(std::move(images));
}

void ImageSequenceAnimationView::playFrames(std::vector<std::shared_ptr<kit::Image>> images)
{
    _images = std::move(images);
    auto hosted = kit::Layer::make();
    hosted->setFrame(bounds());
    setLayer(hosted);
    setWantsLayer(true);

    auto animation = kit::KeyframeAnimation::make("contents");
    for (const auto& image : _images)
        animation->values.emplace_back(kit::LayerContents(image));
    animation->calculationMode = kit::KeyframeAnimation::CalculationMode::discrete;
    animation->duration = static_cast<double>(_images.size()) / kFramesPerSecond;
    animation->repeatCount = kit::Animation::kRepeatForever;
    animation->isRemovedOnCompletion = false;
    hosted->add(animation);
}

void AnimatedGifView::awakeFromNib()
{
    setAnimates(true);
    setCanDrawSubviewsIntoLayer(true);
}

} // namespace app
