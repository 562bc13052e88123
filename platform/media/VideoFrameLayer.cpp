#include "platform/media/VideoFrameLayer.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Thread.h"
#include "platform/kit/Screen.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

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
        kit::Size target;
        bool fill = false;
        {
            std::lock_guard lock(_mutex);
            target = _target;
            fill = _fill;
        }
        const bool scales =
            frame && scaledFrameSize(frame->width(), frame->height(), target, fill) !=
                         kit::Size{kit::CGFloat(frame->width()), kit::CGFloat(frame->height())};
        if (scales && foundation::isMainThread()) {
            // Delivered on the main thread (a stream made there): scaled on a worker, never here. The
            // newest frame waits for the worker; one it replaces is dropped.
            std::lock_guard lock(_mutex);
            if (_unscaled)
                ++_dropped;
            _unscaled = std::move(frame);
            if (_scaling)
                return;
            _scaling = true;
            foundation::DispatchQueue::global(foundation::DispatchQueue::QualityOfService::userInteractive)
                .async([self = shared_from_this()] { self->scaleWaiting(); });
            return;
        }
        if (scales)
            frame = scaledFrame(frame, target, fill);
        hand(std::move(frame));
    }

    PixelSize wantedFrameSize(int width, int height) const override
    {
        std::lock_guard lock(_mutex);
        const kit::Size size = scaledFrameSize(width, height, _target, _fill);
        return {int(size.width), int(size.height)};
    }

    void setTarget(kit::Size target, bool fill)
    {
        std::lock_guard lock(_mutex);
        _target = target;
        _fill = fill;
    }

    std::uint64_t dropped() const
    {
        std::lock_guard lock(_mutex);
        return _dropped;
    }

    std::uint64_t scaledOffMain() const
    {
        std::lock_guard lock(_mutex);
        return _scaledOffMain;
    }

    bool busy() const
    {
        std::lock_guard lock(_mutex);
        return _scaling || _scheduled;
    }

private:
    // On a worker: scales the frame waiting, and any that came meanwhile, one at a time.
    void scaleWaiting()
    {
        for (;;) {
            std::shared_ptr<const VideoFrame> frame;
            kit::Size target;
            bool fill = false;
            {
                std::lock_guard lock(_mutex);
                if (!_unscaled) {
                    _scaling = false;
                    return;
                }
                frame = std::move(_unscaled);
                _unscaled = nullptr;
                target = _target;
                fill = _fill;
            }
            frame = scaledFrame(frame, target, fill);
            {
                std::lock_guard lock(_mutex);
                ++_scaledOffMain;
            }
            hand(std::move(frame));
        }
    }

    // Puts a frame, as it is to be shown, in the slot the main queue takes it from.
    void hand(std::shared_ptr<const VideoFrame> frame)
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

    std::weak_ptr<VideoFrameLayer> _layer;
    mutable std::mutex _mutex;
    std::shared_ptr<const VideoFrame> _pending;
    bool _scheduled = false;
    std::shared_ptr<const VideoFrame> _unscaled; // delivered on the main thread, waiting for the worker
    bool _scaling = false;                       // a worker is on its way to scale it
    std::uint64_t _scaledOffMain = 0;
    std::uint64_t _dropped = 0;
    kit::Size _target; // in pixels; none until the layer has shown a frame
    bool _fill = false;
};

namespace {
const cairo_user_data_key_t kFrameKey{};
}

VideoFrameLayer::VideoFrameLayer()
{
    setContentsGravity(kit::ContentsGravity::resizeAspect);
    // Until told, as fine as the finest screen needs.
    for (const auto& screen : kit::Screen::screens())
        _pixelScale = std::max(_pixelScale, double(screen->backingScaleFactor()));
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

void VideoFrameLayer::setPixelScale(double scale)
{
    if (scale > 0)
        _pixelScale = scale;
    publishTarget();
}

void VideoFrameLayer::publishTarget()
{
    if (_queue)
        _queue->setTarget({bounds().size.width * _pixelScale, bounds().size.height * _pixelScale},
                          contentsGravity() == kit::ContentsGravity::resizeAspectFill);
}

std::uint64_t VideoFrameLayer::droppedFrameCount() const
{
    return _queue ? _queue->dropped() : 0;
}

std::uint64_t VideoFrameLayer::framesScaledOffTheMainThread() const
{
    return _queue ? _queue->scaledOffMain() : 0;
}

bool VideoFrameLayer::hasFramesOnTheWay() const
{
    return _queue && _queue->busy();
}

void VideoFrameLayer::show(std::shared_ptr<const VideoFrame> frame)
{
    // The surface draws straight from the frame's memory and holds the frame until Cairo lets it go.
    // Frames are opaque: as RGB24 they are copied where they land, not blended.
    auto* surface =
        cairo_image_surface_create_for_data(const_cast<unsigned char*>(frame->data()), CAIRO_FORMAT_RGB24,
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
    publishTarget();
    if (_frameShownHandler)
        _frameShownHandler(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceCapture));
}

namespace {

// `frame` shrunk by a whole `factor` along both axes, each new pixel the average of the `factor` x
// `factor` square it covers (what is left over at the right and bottom edges is left out). A camera's
// every frame passes here on its way to a small self view, so the sums run two channels to a word
// (16 bits each, which holds up to 257 pixels of 255) and the averages divide by multiplying.
std::shared_ptr<VideoFrame> boxShrunk(const VideoFrame& frame, int factor)
{
    const int width = frame.width() / factor, height = frame.height() / factor;
    auto shrunk = VideoFrame::make(width, height);
    const std::uint32_t area = std::uint32_t(factor) * std::uint32_t(factor);
    // Every rounded sum s lies below 256 * area, and then floor(s / area) == (s * reciprocal) >> 32
    // exactly while 256 * area * area < 2^32 (factors below 64); beyond that it divides.
    const std::uint64_t reciprocal = ((std::uint64_t(1) << 32) + area - 1) / area;
    const bool multiplies = area < 4096;
    const auto average = [&](std::uint32_t sum) {
        const std::uint32_t rounded = sum + area / 2;
        return std::uint8_t(multiplies ? (std::uint64_t(rounded) * reciprocal) >> 32 : rounded / area);
    };
    const bool packed = area <= 257;
    // Per new pixel: blue and red (or channels 0 and 2) in one word, green and alpha in the other when
    // packed; else the four channels apart.
    std::vector<std::uint32_t> sums(std::size_t(width) * (packed ? 2 : 4));
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int row = 0; row < factor; ++row) {
            const std::uint8_t* in = frame.data() + std::size_t(y * factor + row) * frame.stride();
            if (packed) {
                for (int x = 0; x < width; ++x) {
                    std::uint32_t evens = 0, odds = 0;
                    for (int column = 0; column < factor; ++column, in += 4) {
                        static_assert(std::endian::native == std::endian::little, "channels by byte order");
                        std::uint32_t pixel;
                        std::memcpy(&pixel, in, 4);
                        evens += pixel & 0x00ff00ffu;
                        odds += (pixel >> 8) & 0x00ff00ffu;
                    }
                    sums[std::size_t(x) * 2] += evens;
                    sums[std::size_t(x) * 2 + 1] += odds;
                }
            } else {
                for (int x = 0; x < width; ++x) {
                    std::uint32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
                    for (int column = 0; column < factor; ++column, in += 4) {
                        c0 += in[0];
                        c1 += in[1];
                        c2 += in[2];
                        c3 += in[3];
                    }
                    std::uint32_t* sum = &sums[std::size_t(x) * 4];
                    sum[0] += c0;
                    sum[1] += c1;
                    sum[2] += c2;
                    sum[3] += c3;
                }
            }
        }
        std::uint8_t* out = shrunk->mutableData() + std::size_t(y) * shrunk->stride();
        if (packed) {
            for (int x = 0; x < width; ++x, out += 4) {
                const std::uint32_t evens = sums[std::size_t(x) * 2], odds = sums[std::size_t(x) * 2 + 1];
                out[0] = average(evens & 0xffffu);
                out[1] = average(odds & 0xffffu);
                out[2] = average(evens >> 16);
                out[3] = average(odds >> 16);
            }
        } else {
            for (std::size_t i = 0; i < sums.size(); ++i)
                out[i] = average(sums[i]);
        }
    }
    return shrunk;
}

} // namespace

kit::Size scaledFrameSize(int width, int height, kit::Size target, bool fill)
{
    if (width <= 0 || height <= 0 || !(target.width > 0) || !(target.height > 0))
        return {kit::CGFloat(width), kit::CGFloat(height)};
    const double across = target.width / width, down = target.height / height;
    const double factor = fill ? std::max(across, down) : std::min(across, down);
    if (factor >= 1)
        return {kit::CGFloat(width), kit::CGFloat(height)};
    return {kit::CGFloat(std::max(1L, std::lround(width * factor))),
            kit::CGFloat(std::max(1L, std::lround(height * factor)))};
}

std::shared_ptr<const VideoFrame> scaledFrame(const std::shared_ptr<const VideoFrame>& frame,
                                              kit::Size target, bool fill)
{
    if (!frame)
        return frame;
    const kit::Size size = scaledFrameSize(frame->width(), frame->height(), target, fill);
    const int width = int(size.width), height = int(size.height);
    if (width == frame->width() && height == frame->height())
        return frame;
    std::shared_ptr<VideoFrame> scaled = VideoFrame::make(width, height);
    // Down to a third, each new pixel mixes the four nearest (cheap, and a 360p stream in a tile loses
    // nothing to see). Further, each new pixel must average all it covers, or a camera's picture in a
    // small self view shimmers: the frame is first shrunk by a whole factor, each pixel the average of a
    // square of them (cheap), and that mixed down to the size as before.
    std::shared_ptr<const VideoFrame> source = frame;
    const int factor = std::min(frame->width() / width, frame->height() / height);
    if (factor >= 3)
        source = boxShrunk(*frame, factor);
    const bool far = width * 3 < source->width() || height * 3 < source->height();
    if (source->width() == width && source->height() == height) {
        scaled = std::const_pointer_cast<VideoFrame>(source);
    } else {
        // Cairo reads the frame's memory and writes the new frame's.
        cairo_surface_t* from = cairo_image_surface_create_for_data(
            const_cast<unsigned char*>(source->data()), CAIRO_FORMAT_ARGB32, source->width(),
            source->height(), source->stride());
        cairo_surface_t* to = cairo_image_surface_create_for_data(scaled->mutableData(), CAIRO_FORMAT_ARGB32,
                                                                  width, height, scaled->stride());
        cairo_t* cr = cairo_create(to);
        cairo_scale(cr, double(width) / source->width(), double(height) / source->height());
        cairo_set_source_surface(cr, from, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), far ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(to);
        cairo_surface_destroy(to);
        cairo_surface_destroy(from);
    }
    // The new frame carries the capture time; its memory stays with it.
    std::uint8_t* pixels = scaled->mutableData();
    const int stride = scaled->stride();
    return VideoFrame::wrap(width, height, stride, pixels, frame->captureTime(),
                            [owner = std::move(scaled)] {});
}

} // namespace media
