#pragma once

#include "platform/kit/View.h"

#include <functional>
#include <memory>

namespace kit {

class Image;

// The platform's raw values.
enum class ImageScaling {
    scaleProportionallyDown = 0,
    scaleAxesIndependently = 1,
    scaleNone = 2,
    scaleProportionallyUpOrDown = 3
};
enum class ImageAlignment {
    center = 0,
    top = 1,
    topLeft = 2,
    topRight = 3,
    left = 4,
    bottom = 5,
    bottomLeft = 6,
    bottomRight = 7,
    right = 8,
};

// Shows an image, scaled and aligned within its bounds. Its intrinsic size is the image's.
class ImageView : public View {
public:
    explicit ImageView(const Rect& frame = Rect::zero());
    explicit ImageView(const Coder& coder);
    static std::shared_ptr<ImageView> imageView(std::shared_ptr<Image> image);

    const std::shared_ptr<Image>& image() const { return _image; }
    void setImage(std::shared_ptr<Image> image);
    ImageScaling imageScaling() const { return _scaling; }
    void setImageScaling(ImageScaling scaling);
    ImageAlignment imageAlignment() const { return _alignment; }
    void setImageAlignment(ImageAlignment alignment);
    // Whether an animated image plays; it plays once the drawing layer animates its frames.
    bool animates() const { return _animates; }
    void setAnimates(bool animates) { _animates = animates; }

    // `imageView->animator().setImage(image)`: the new image at once, cross-faded from the old one over
    // the current animation context's duration (immediate when it is 0). Holds the view weakly.
    class Animator : public View::Animator {
    public:
        explicit Animator(const std::shared_ptr<ImageView>& view)
            : View::Animator(view)
            , _imageView(view)
        {
        }
        void setImage(std::shared_ptr<Image> image);

    private:
        std::weak_ptr<ImageView> _imageView;
    };
    Animator animator();

    // While a cross-fade runs: the image fading out (none when fading in from no image), and how far the
    // new one has faded in (0–1; 1 when no fade runs). Drawing shows the old image at 1 − progress
    // beneath the new one at progress. Setting the image without the animator ends a fade.
    const std::shared_ptr<Image>& crossfadeFromImage() const { return _crossfadeFrom; }
    double crossfadeProgress() const { return _crossfadeProgress; }

    // Where the image is drawn, in bounds coordinates; empty without an image.
    Rect imageRect() const;
    Size intrinsicContentSize() const override;
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::image; }

private:
    std::shared_ptr<Image> _image;
    ImageScaling _scaling = ImageScaling::scaleProportionallyDown;
    ImageAlignment _alignment = ImageAlignment::center;
    bool _animates = true;
    std::shared_ptr<Image> _crossfadeFrom;
    double _crossfadeProgress = 1;
    // The running cross-fade's step; dropping it ends the fade.
    std::shared_ptr<std::function<void(double)>> _crossfadeStep;
};

} // namespace kit
