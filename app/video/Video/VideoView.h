#pragma once

#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "platform/kit/View.h"
#include "platform/media/VideoFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kit {
class Image;
}
namespace media {
class VideoFrameLayer;
}

namespace app {

class MetadataLabels;
class VideoViewLabels;

// How a frame fills the view: whole and letterboxed, or filling the view and cropped.
enum class VideoResizeMode { fit, fill };

// Shows the stream it is attached to, through the media layer's frame path: `actualVideoView()`, which
// fills the view, hosts a `media::VideoFrameLayer`, and the view's `sink()` is that layer's frame
// receiver. The core hands frames to it on whatever thread makes them; the newest frame waiting is
// shown on the main queue, mapped, not copied, and a frame that a newer one replaced before then is
// dropped. A participant's tile and the self view's camera draw alike. Overlays are pinned to the
// picture. The frame layer scales a frame bigger than its picture down to that picture's size (at the
// window's scale) off the main thread, so painting it is a plain copy. While no part of the view shows
// (it is in no window, hidden or inside a hidden view, outside the window or a clipping ancestor, or
// wholly under opaque views drawn above it) its frames go no further, neither scaled nor shown, and
// its sink tells the stream it wants none (`wantsFrames()`); as soon as a part shows again it takes them.
//
// Main thread only, except for what the sink is handed.
class VideoView : public kit::View {
public:
    static std::shared_ptr<VideoView> make(const kit::Rect& frame = kit::Rect::zero());
    ~VideoView() override;

    // Where the core delivers this view's frames. It holds the view weakly.
    const std::shared_ptr<clientcore::VideoSink>& sink() const { return _sink; }
    const std::shared_ptr<kit::View>& actualVideoView() const { return _actualVideoView; }
    // Attaches the sink to the stream at (`type`, `index`) of `videos`. The view detaches it from every
    // manager it was attached to as it goes: a sink left behind would take, and scale, frames for a view
    // that is no more, and the views of every meeting would pile up in the manager.
    void attachTo(const std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol>& videos,
                  clientcore::VideoStreamType type, int index);

    void setFrame(const kit::Rect& frame) override;
    void viewDidHide() override;
    void viewDidUnhide() override;
    void viewDidMoveToWindow() override;
    void viewDidMoveToSuperview() override;
    void exposureMayHaveChanged() override;
    void setResizeMode(VideoResizeMode mode);
    VideoResizeMode resizeMode() const { return _resizeMode; }

    // The frame shown now (null before the first) and how many frames were shown and dropped.
    const std::shared_ptr<const media::VideoFrame>& currentFrame() const;
    std::uint64_t framesShown() const;
    std::uint64_t framesDropped() const;
    // Frames that came while no part of the view showed, which went no further.
    std::uint64_t framesSkipped() const;
    const std::shared_ptr<media::VideoFrameLayer>& frameLayer() const { return _frameLayer; }

    // Overlays laid over the picture, later ones above earlier ones.
    std::shared_ptr<VideoViewLabels> addLabels();
    std::shared_ptr<MetadataLabels> addMetadataLabels();

protected:
    explicit VideoView(const kit::Rect& frame);

private:
    class Gate;
    void updateDelivery();
    std::shared_ptr<kit::View> _actualVideoView;
    std::shared_ptr<media::VideoFrameLayer> _frameLayer;
    std::shared_ptr<Gate> _gate;
    std::shared_ptr<clientcore::VideoSink> _sink;
    std::vector<std::weak_ptr<clientcore::VideoViewManagerWrapperProtocol>> _attachedTo;
    VideoResizeMode _resizeMode = VideoResizeMode::fit;
};

// A copy of a frame's picture as an image of its size in points (a null frame gives an empty image).
std::shared_ptr<kit::Image> imageFromFrame(const media::VideoFrame* frame);

} // namespace app
