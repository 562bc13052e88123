#include "app/video/Video/VideoView.h"

#include "app/ui/foundation/LayoutHelpers.h"
#include "app/video/Video/VideoTileOverlays.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"

#include <cairo.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace app {

// Keeps the newest frame that waits for the main queue; the frame and the "a show is queued" flag are
// handed over under one lock, so a frame arriving while the main queue shows the previous one queues
// a new show instead of being lost.
class VideoView::FrameSink final : public clientcore::VideoSink {
public:
    explicit FrameSink(std::weak_ptr<VideoView> view)
        : _view(std::move(view))
    {
    }

    void onVideoFrame(const simservice::RgbaFrame& frame) override
    {
        bool schedule = false;
        {
            std::lock_guard lock(_mutex);
            if (_pending)
                ++_dropped;
            _pending = frame;
            schedule = !_showQueued;
            _showQueued = true;
        }
        if (!schedule)
            return;
        foundation::DispatchQueue::main().async([weak = std::weak_ptr<FrameSink>(_self)] {
            if (auto sink = weak.lock())
                sink->showPending();
        });
    }

    void setSelf(const std::shared_ptr<FrameSink>& self) { _self = self; }
    std::uint64_t dropped() const
    {
        std::lock_guard lock(_mutex);
        return _dropped;
    }

private:
    void showPending()
    {
        std::optional<simservice::RgbaFrame> frame;
        {
            std::lock_guard lock(_mutex);
            frame = std::exchange(_pending, std::nullopt);
            _showQueued = false;
        }
        auto view = _view.lock();
        if (view && frame)
            view->show(*frame);
    }

    std::weak_ptr<VideoView> _view;
    std::weak_ptr<FrameSink> _self;
    mutable std::mutex _mutex;
    std::optional<simservice::RgbaFrame> _pending;
    bool _showQueued = false;
    std::uint64_t _dropped = 0;
};

std::shared_ptr<kit::Image> imageFromFrame(const simservice::RgbaFrame& frame)
{
    int width = std::max(frame.width, 0);
    int height = std::max(frame.height, 0);
    if (frame.pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        width = height = 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; data && y < height; ++y) {
        const std::uint8_t* source = frame.pixels.data() + static_cast<std::size_t>(y) * width * 4;
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x, source += 4) {
            std::uint32_t alpha = source[3];
            auto premultiply = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
            row[x] = (alpha << 24) | (premultiply(source[0]) << 16) | (premultiply(source[1]) << 8) |
                     premultiply(source[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    auto image = std::make_shared<kit::Image>(
        kit::Size{static_cast<kit::CGFloat>(width), static_cast<kit::CGFloat>(height)});
    image->addRepresentation(std::make_shared<kit::BitmapImageRep>(surface));
    return image;
}

std::shared_ptr<VideoView> VideoView::make(const kit::Rect& frame)
{
    std::shared_ptr<VideoView> view(new VideoView(frame));
    auto sink = std::make_shared<FrameSink>(view);
    sink->setSelf(sink);
    view->_sink = sink;
    return view;
}

VideoView::VideoView(const kit::Rect& frame)
    : kit::View(frame)
{
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::black());
    setAccessibilityRole(kit::AccessibilityRole::image);

    _actualVideoView = std::make_shared<kit::View>(bounds());
    _actualVideoView->setAutoresizingMask(kit::viewWidthSizable | kit::viewHeightSizable);
    _actualVideoView->setWantsLayer(true);
    _actualVideoView->layer()->setContentsGravity(kit::ContentsGravity::resizeAspect);
    addSubview(_actualVideoView);
}

VideoView::~VideoView() = default;

void VideoView::setResizeMode(VideoResizeMode mode)
{
    if (_resizeMode == mode)
        return;
    _resizeMode = mode;
    _actualVideoView->layer()->setContentsGravity(mode == VideoResizeMode::fit
                                                      ? kit::ContentsGravity::resizeAspect
                                                      : kit::ContentsGravity::resizeAspectFill);
    _actualVideoView->layer()->setMasksToBounds(mode == VideoResizeMode::fill);
}

std::uint64_t VideoView::framesDropped() const
{
    return static_cast<const FrameSink&>(*_sink).dropped();
}

void VideoView::show(const simservice::RgbaFrame& frame)
{
    std::shared_ptr<const kit::Image> image = imageFromFrame(frame);
    _currentImage = image;
    _actualVideoView->layer()->setContents(image);
    ++_framesShown;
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
