#include "app/video/Video/VideoView.h"

#include "app/ui/foundation/LayoutHelpers.h"
#include "app/video/Video/VideoTileOverlays.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"
#include "platform/media/VideoFrameLayer.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace app {

std::shared_ptr<kit::Image> imageFromFrame(const media::VideoFrame* frame)
{
    const int width = frame ? frame->width() : 0;
    const int height = frame ? frame->height() : 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; data && y < height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    frame->data() + static_cast<std::ptrdiff_t>(y) * frame->stride(), std::size_t(width) * 4);
    cairo_surface_mark_dirty(surface);
    auto image = std::make_shared<kit::Image>(
        kit::Size{static_cast<kit::CGFloat>(width), static_cast<kit::CGFloat>(height)});
    image->addRepresentation(std::make_shared<kit::BitmapImageRep>(surface));
    return image;
}

std::shared_ptr<const media::VideoFrame> thinnedFrame(const std::shared_ptr<const media::VideoFrame>& frame,
                                                      int step)
{
    if (!frame || step <= 1)
        return frame;
    const int width = std::max(frame->width() / step, 1);
    const int height = std::max(frame->height() / step, 1);
    // The memory is the new frame's own; it goes with it.
    auto* pixels = new std::uint8_t[std::size_t(width) * height * 4];
    auto owned = media::VideoFrame::wrap(width, height, width * 4, pixels, frame->captureTime(),
                                         [pixels] { delete[] pixels; });
    for (int y = 0; y < height; ++y) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(frame->data() + std::size_t(y) * step * frame->stride());
        auto* out = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * width * 4);
        for (int x = 0; x < width; ++x)
            out[x] = in[std::size_t(x) * step];
    }
    return owned;
}

// In front of the frame layer's receiver: thins frames far wider than the view, on the delivering thread.
class VideoView::Thinner final : public media::FrameReceiver {
public:
    explicit Thinner(std::shared_ptr<media::FrameReceiver> next)
        : _next(std::move(next))
    {
    }
    void receiveFrame(std::shared_ptr<const media::VideoFrame> frame) override
    {
        const double width = _viewWidth.load();
        if (frame && width > 0)
            frame = thinnedFrame(frame, static_cast<int>(frame->width() / (2 * width)));
        _next->receiveFrame(std::move(frame));
    }
    void setViewWidth(double width) { _viewWidth = width; }

private:
    std::shared_ptr<media::FrameReceiver> _next;
    std::atomic<double> _viewWidth{0};
};

std::shared_ptr<VideoView> VideoView::make(const kit::Rect& frame)
{
    return std::shared_ptr<VideoView>(new VideoView(frame));
}

VideoView::VideoView(const kit::Rect& frame)
    : kit::View(frame)
    , _frameLayer(media::VideoFrameLayer::make())
    , _thinner(std::make_shared<Thinner>(_frameLayer->frameReceiver()))
    , _sink(_thinner)
{
    _thinner->setViewWidth(frame.size.width);
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::black());
    setAccessibilityRole(kit::AccessibilityRole::image);

    _actualVideoView = std::make_shared<kit::View>(bounds());
    _actualVideoView->setAutoresizingMask(kit::viewWidthSizable | kit::viewHeightSizable);
    _actualVideoView->setLayer(_frameLayer);
    _actualVideoView->setWantsLayer(true);
    addSubview(_actualVideoView);
}

VideoView::~VideoView() = default;

void VideoView::setFrame(const kit::Rect& frame)
{
    kit::View::setFrame(frame);
    _thinner->setViewWidth(frame.size.width);
}

void VideoView::setResizeMode(VideoResizeMode mode)
{
    if (_resizeMode == mode)
        return;
    _resizeMode = mode;
    _frameLayer->setContentsGravity(mode == VideoResizeMode::fit ? kit::ContentsGravity::resizeAspect
                                                                 : kit::ContentsGravity::resizeAspectFill);
    _frameLayer->setMasksToBounds(mode == VideoResizeMode::fill);
}

const std::shared_ptr<const media::VideoFrame>& VideoView::currentFrame() const
{
    return _frameLayer->currentFrame();
}

std::uint64_t VideoView::framesShown() const
{
    return _frameLayer->framesShown();
}

std::uint64_t VideoView::framesDropped() const
{
    return _frameLayer->droppedFrameCount();
}

std::shared_ptr<VideoViewLabels> VideoView::addLabels()
{
    auto labels = VideoViewLabels::make();
    addSubview(labels);
    fillTo(labels, _actualVideoView);
    return labels;
}

std::shared_ptr<MetadataLabels> VideoView::addMetadataLabels()
{
    auto labels = MetadataLabels::make();
    addSubview(labels);
    fillTo(labels, _actualVideoView);
    return labels;
}

} // namespace app
