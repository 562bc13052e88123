#pragma once

#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/simservice/ParticipantPicture.h"
#include "platform/kit/View.h"

#include <cstdint>
#include <memory>

namespace kit {
class Image;
}

namespace app {

class MetadataLabels;
class VideoViewLabels;

// How a frame fills the view: whole and letterboxed, or filling the view and cropped.
enum class VideoResizeMode { fit, fill };

// Shows the stream it is attached to. The core hands frames to its `sink()` on whatever thread makes
// them; the newest frame waiting is shown on the main queue, and a frame that a newer one replaced
// before then is dropped. The picture is drawn in `actualVideoView()`, which fills the view; overlays
// are pinned to it.
//
// Main thread only, except for what the sink is handed.
class VideoView : public kit::View {
public:
    static std::shared_ptr<VideoView> make(const kit::Rect& frame = kit::Rect::zero());
    ~VideoView() override;

    // Where the core delivers this view's frames. It holds the view weakly.
    const std::shared_ptr<clientcore::VideoSink>& sink() const { return _sink; }
    const std::shared_ptr<kit::View>& actualVideoView() const { return _actualVideoView; }

    void setResizeMode(VideoResizeMode mode);
    VideoResizeMode resizeMode() const { return _resizeMode; }

    // The picture shown now (null before the first frame) and how many frames were shown.
    const std::shared_ptr<const kit::Image>& currentImage() const { return _currentImage; }
    std::uint64_t framesShown() const { return _framesShown; }
    std::uint64_t framesDropped() const;

    // Overlays laid over the picture, later ones above earlier ones.
    std::shared_ptr<VideoViewLabels> addLabels();
    std::shared_ptr<MetadataLabels> addMetadataLabels();

protected:
    explicit VideoView(const kit::Rect& frame);

private:
    class FrameSink;
    void show(const simservice::RgbaFrame& frame);

    std::shared_ptr<kit::View> _actualVideoView;
    std::shared_ptr<clientcore::VideoSink> _sink;
    VideoResizeMode _resizeMode = VideoResizeMode::fit;
    std::shared_ptr<const kit::Image> _currentImage;
    std::uint64_t _framesShown = 0;
};

// The picture of a frame as an image of its size in points.
std::shared_ptr<kit::Image> imageFromFrame(const simservice::RgbaFrame& frame);

} // namespace app
