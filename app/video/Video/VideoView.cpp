/*
 * Puts a video stream's frames on screen and stops them early while nothing of the view can be
 * seen. A frame enters through the sink, which is a gate, and goes on to the frame layer's
 * receiver if the gate is open. Changes of frame, hiding, window, superview and exposure all end
 * in updateDelivery, which sets the layer's scale and opens or shuts the gate. attachTo remembers
 * the managers that were given the sink, so that the destructor can detach it from those still
 * alive.
 */
#include "app/video/Video/VideoView.h"

#include "app/ui/foundation/LayoutHelpers.h"
#include "app/video/Video/VideoTileOverlays.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/Window.h"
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

// A null frame counts as 0 × 0, so no row is read. Cairo gives null data for a surface it could
// not create; then too nothing is copied.
std::shared_ptr<kit::Image> imageFromFrame(const media::VideoFrame* frame)
{
    const int width = frame ? frame->width() : 0;
    const int height = frame ? frame->height() : 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Goes row by row because the two strides may differ: at a width of 100, 400 bytes are taken
    // from each row and any padding is left behind. Cairo needs the flush before its pixels are
    // written directly and the mark_dirty after, or it may use stale contents.
    for (int y = 0; data && y < height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    frame->data() + static_cast<std::ptrdiff_t>(y) * frame->stride(), std::size_t(width) * 4);
    cairo_surface_mark_dirty(surface);
    auto image = std::make_shared<kit::Image>(
        kit::Size{static_cast<kit::CGFloat>(width), static_cast<kit::CGFloat>(height)});
    image->addRepresentation(std::make_shared<kit::BitmapImageRep>(surface));
    return image;
}

// In front of the frame layer's receiver, on the delivering thread: while no part of the view shows,
// frames go no further (the layer neither scales nor shows them), and the stream is told it need not
// make them.
class VideoView::Gate final : public media::FrameReceiver {
public:
    explicit Gate(std::shared_ptr<media::FrameReceiver> next)
        : _next(std::move(next))
    {
    }
    void receiveFrame(std::shared_ptr<const media::VideoFrame> frame) override
    {
        // A frame that passed this test just before the gate shut still reaches the layer.
        if (!_shown.load()) {
            ++_skipped;
            return;
        }
        _next->receiveFrame(std::move(frame));
    }
    bool wantsFrames() const override { return _shown.load(); }
    media::PixelSize wantedFrameSize(int width, int height) const override
    {
        return _next->wantedFrameSize(width, height);
    }
    void setShown(bool shown)
    {
        // exchange returns the former state, so repeated calls with the same value stay silent:
        // from open, setShown(true) then setShown(false) calls demandChanged once.
        if (_shown.exchange(shown) != shown)
            demandChanged();
    }
    std::uint64_t skipped() const { return _skipped.load(); }

private:
    std::shared_ptr<media::FrameReceiver> _next;
    // Atomic because the main thread writes it while delivering threads read it. It starts open,
    // but the view's constructor shuts it through updateDelivery, as a new view is in no window.
    std::atomic<bool> _shown{true};
    std::atomic<std::uint64_t> _skipped{0};
};

std::shared_ptr<VideoView> VideoView::make(const kit::Rect& frame)
{
    return std::shared_ptr<VideoView>(new VideoView(frame));
}

// Members are built in the order the class declares them, so _frameLayer must stay declared before
// _gate, and _gate before _sink: each is made from the one before.
VideoView::VideoView(const kit::Rect& frame)
    : kit::View(frame)
    , _frameLayer(media::VideoFrameLayer::make())
    , _gate(std::make_shared<Gate>(_frameLayer->frameReceiver()))
    , _sink(_gate)
{
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::black());
    setAccessibilityRole(kit::AccessibilityRole::image);

    _actualVideoView = std::make_shared<kit::View>(bounds());
    _actualVideoView->setAutoresizingMask(kit::viewWidthSizable | kit::viewHeightSizable);
    _actualVideoView->setLayer(_frameLayer);
    _actualVideoView->setWantsLayer(true);
    addSubview(_actualVideoView);
    updateDelivery();
}

VideoView::~VideoView()
{
    for (const auto& weak : _attachedTo)
        if (auto videos = weak.lock())
            videos->detach(_sink);
}

void VideoView::attachTo(const std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol>& videos,
                         clientcore::VideoStreamType type, int index)
{
    if (!videos)
        return;
    videos->attach(_sink, type, index);
    // Two pointers share an owner when neither orders before the other, which needs no lock. A
    // manager is thus listed once: attaching at index 0 and then 1 calls attach twice but stores
    // one entry, and the destructor calls detach once.
    const bool known = std::any_of(_attachedTo.begin(), _attachedTo.end(), [&](const auto& weak) {
        return !weak.owner_before(videos) && !videos.owner_before(weak);
    });
    if (!known)
        _attachedTo.push_back(videos);
}

void VideoView::setFrame(const kit::Rect& frame)
{
    // The base class goes first, so that isExposed judges the new frame, not the old one.
    kit::View::setFrame(frame);
    updateDelivery();
}

void VideoView::viewDidHide()
{
    updateDelivery();
}

void VideoView::viewDidUnhide()
{
    updateDelivery();
}

void VideoView::viewDidMoveToWindow()
{
    updateDelivery();
}

void VideoView::viewDidMoveToSuperview()
{
    updateDelivery();
}

void VideoView::updateDelivery()
{
    const auto* owner = window();
    // Without a window the last scale is kept. The scale is set before the gate opens, so frames
    // let through find it up to date.
    _frameLayer->setPixelScale(owner ? owner->backingScaleFactor() : _frameLayer->pixelScale());
    // Only a view of which some part shows in its window takes frames: not one in no window (a layout
    // switched out of the stage), hidden, outside the window or a clipping ancestor, nor one wholly under
    // opaque views drawn above it (the side panel, the shared content, the self view while joining).
    _gate->setShown(owner && isExposed());
}

void VideoView::exposureMayHaveChanged()
{
    updateDelivery();
}

std::uint64_t VideoView::framesSkipped() const
{
    return _gate->skipped();
}

void VideoView::setResizeMode(VideoResizeMode mode)
{
    if (_resizeMode == mode)
        return;
    _resizeMode = mode;
    _frameLayer->setContentsGravity(mode == VideoResizeMode::fit ? kit::ContentsGravity::resizeAspect
                                                                 : kit::ContentsGravity::resizeAspectFill);
    // Filling makes the picture overhang the layer: 1920 × 1080 in a 90 × 90 view is drawn 160 ×
    // 90, 35 too wide on either side, and must be clipped. A fitted picture stays inside.
    _frameLayer->setMasksToBounds(mode == VideoResizeMode::fill);
    updateDelivery();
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
