#pragma once

#include "platform/kit/View.h"

namespace kit {

class Image;

// The platform's raw values.
enum class ImageScaling { scaleProportionallyDown = 0, scaleAxesIndependently = 1, scaleNone = 2, scaleProportionallyUpOrDown = 3 };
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

    // Where the image is drawn, in bounds coordinates; empty without an image.
    Rect imageRect() const;
    Size intrinsicContentSize() const override;

private:
    std::shared_ptr<Image> _image;
    ImageScaling _scaling = ImageScaling::scaleProportionallyDown;
    ImageAlignment _alignment = ImageAlignment::center;
    bool _animates = true;
};

} // namespace kit
