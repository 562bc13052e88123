#pragma once

#include "platform/kit/views/ImageView.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class Image;
}

namespace app {

// Plays a numbered sequence of images from the resources at 30 frames per second, endlessly. Placed in
// interface files, which set `imageBaseName` and `numberOfFrames`; the loader then calls
// `awakeFromNib()`. Main thread only.
class ImageSequenceAnimationView final : public kit::ImageView {
public:
    using ImageView::ImageView;

    std::string imageBaseName;
    int numberOfFrames = 0;

    // The base name and the frame number written with at least five digits: "wave", 7 → "wave00007".
    static std::string imageName(std::string_view baseName, int frameNumber);

    // Loads frames 0 to `numberOfFrames` − 1 and plays them. A missing frame image, or a negative
    // count, is a packaging or wiring fault and stops the program.
    void awakeFromNib();
    // Plays `images` in order: a hosted layer shows them one after another, n images lasting n / 30 s.
    void playFrames(std::vector<std::shared_ptr<kit::Image>> images);

    const std::vector<std::shared_ptr<kit::Image>>& images() const { return _images; }

    static constexpr double kFramesPerSecond = 30;

private:
    std::vector<std::shared_ptr<kit::Image>> _images;
};

// An image view that plays animated images, drawing its subviews into its own layer.
class AnimatedGifView final : public kit::ImageView {
public:
    using ImageView::ImageView;
    void awakeFromNib();
};

} // namespace app
