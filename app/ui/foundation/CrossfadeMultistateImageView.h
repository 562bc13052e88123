#pragma once

#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/UntypedProperty.h"
#include "platform/kit/View.h"
#include "platform/kit/animation/AnimationContext.h"

#include <memory>

namespace kit {
class Image;
class ImageView;
} // namespace kit

namespace app {

// An image view that cross-fades whenever `image` changes: a new image view fades in above the one in
// front, which leaves when its fade completes. Images are compared by identity; setting the image
// shown already does nothing. The value at creation is not shown: nothing shows until the first change.
// The images sit in a centred box as large as its content and never larger than the view.
//
// Made with `create` (the subscription and the fades hold it weakly). Main thread only.
class CrossfadeMultistateImageView final : public kit::View {
    struct Token {};

public:
    static std::shared_ptr<CrossfadeMultistateImageView> create(const kit::Rect& frame = kit::Rect::zero());
    CrossfadeMultistateImageView(Token, const kit::Rect& frame);
    ~CrossfadeMultistateImageView() override;

    const std::shared_ptr<talvo::ConnectableProperty<std::shared_ptr<kit::Image>>> image;
    kit::AnimationTiming animationTimingFunction = kit::AnimationTiming::linear;
    double animationDuration = 0.2;

    void updateImage();

    const std::shared_ptr<kit::View>& imageContainer() const { return _imageContainer; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return _imageView; }

private:
    void setUp();
    void addImageView();

    std::shared_ptr<kit::Image> _currentImage;
    std::shared_ptr<kit::View> _imageContainer;
    std::shared_ptr<kit::ImageView> _imageView;
    talvo::Lifetime _lifetime;
};

} // namespace app
