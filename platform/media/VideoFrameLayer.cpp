#include "platform/media/VideoFrameLayer.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"

#include <cairo.h>

#include <mutex>

namespace media {

// The hand-over between the media thread and the main queue: the newest frame, and whether a
// main-queue block is already on its way to show it.
class FrameQueue final : public FrameReceiver, public std::enable_shared_from_this<FrameQueue> {
public:
    explicit FrameQueue(std::weak_ptr<VideoFrameLayer> layer)
        : _layer(std::move(layer))
    {
    }

    void receiveFrame(std::shared_ptr<const VideoFrame> frame) override
    {
        {
            std::lock_guard lock(_mutex);
            if (_pending)
                ++_dropped;
            _pending = std::move(frame);
            if (_scheduled)
                return;
            _scheduled = true;
        }
        foundation::DispatchQueue::main().async([weak = weak_from_this()] {
            auto queue = weak.lock();
            if (!queue)
                return;
            std::shared_ptr<const VideoFrame> frame;
            {
                std::lock_guard lock(queue->_mutex);
                frame = std::move(queue->_pending);
                queue->_pending = nullptr;
                queue->_scheduled = false;
            }
            if (auto layer = queue->_layer.lock(); layer && frame)
                layer->show(std::move(frame));
        });
    }

    std::uint64_t dropped() const
    {
        std::lock_guard lock(_mutex);
        return _dropped;
    }

private:
    std::weak_ptr<VideoFrameLayer> _layer;
    mutable std::mutex _mutex;
    std::shared_ptr<const VideoFrame> _pending;
    bool _scheduled = false;
    std::uint64_t _dropped = 0;
};

namespace {
const cairo_user_data_key_t kFrameKey{};
}

VideoFrameLayer::VideoFrameLayer()
{
    setContentsGravity(kit::ContentsGravity::resizeAspect);
}

VideoFrameLayer::~VideoFrameLayer() = default;

void VideoFrameLayer::finishSetUp()
{
    _queue = std::make_shared<FrameQueue>(std::static_pointer_cast<VideoFrameLayer>(shared_from_this()));
}

std::shared_ptr<VideoFrameLayer> VideoFrameLayer::make()
{
    auto layer = std::shared_ptr<VideoFrameLayer>(new VideoFrameLayer);
    layer->finishSetUp();
    return layer;
}

std::shared_ptr<FrameReceiver> VideoFrameLayer::frameReceiver() const
{
    return _queue;
}

std::uint64_t VideoFrameLayer::droppedFrameCount() const
{
    return _queue ? _queue->dropped() : 0;
}

void VideoFrameLayer::show(std::shared_ptr<const VideoFrame> frame)
{
    // The surface draws straight from the frame's memory and holds the frame until Cairo lets it go.
    auto* surface =
        cairo_image_surface_create_for_data(const_cast<unsigned char*>(frame->data()), CAIRO_FORMAT_ARGB32,
                                            frame->width(), frame->height(), frame->stride());
    cairo_surface_set_user_data(
        surface, &kFrameKey, new std::shared_ptr<const VideoFrame>(frame),
        [](void* data) { delete static_cast<std::shared_ptr<const VideoFrame>*>(data); });
    auto image =
        std::make_shared<kit::Image>(kit::Size{kit::CGFloat(frame->width()), kit::CGFloat(frame->height())});
    image->addRepresentation(std::make_shared<kit::BitmapImageRep>(surface));
    auto sinceCapture = std::chrono::steady_clock::now() - frame->captureTime();
    _currentFrame = std::move(frame);
    setContents(std::move(image));
    ++_framesShown;
    if (_frameShownHandler)
        _frameShownHandler(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceCapture));
}

} // namespace media
