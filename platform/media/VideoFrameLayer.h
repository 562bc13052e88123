#pragma once

#include "platform/kit/layers/Layer.h"
#include "platform/media/VideoFrame.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace media {

class FrameQueue;

// A layer that shows a video stream: each new frame becomes its contents on the main queue. Only the
// newest frame waits to be shown; a frame that a newer one replaces before the main queue got to it
// is dropped and counted. The contents map the frame; the frame is held while they show it. A frame
// bigger than the picture it makes in the layer (the layer's bounds at its pixel scale, whole or, with
// resize-aspect-fill, covering them) is scaled down to that picture's size before it waits, so the main
// thread paints it pixel for pixel: on the thread that delivers it or, when that is the main thread, on
// a worker (the newest frame waits for it; one it replaces is dropped and counted). The layer tells the
// delivering side its size as it shows a frame and as its scale is set, so a new size holds from the next
// frame on; its receiver answers `wantedFrameSize` with that size, so that a stream that can make its
// pictures smaller makes them so and nobody scales them again.
//
// The layer's contents gravity is resize-aspect. Main thread only, except for what its
// `frameReceiver()` is handed.
class VideoFrameLayer : public kit::Layer {
public:
    static std::shared_ptr<VideoFrameLayer> make();
    ~VideoFrameLayer() override;

    // Where a stream delivers its frames; any thread. It holds the layer weakly.
    std::shared_ptr<FrameReceiver> frameReceiver() const;

    // Pixels per point of the picture (the window's scale); the finest screen's until set.
    void setPixelScale(double scale);
    double pixelScale() const { return _pixelScale; }

    std::uint64_t framesShown() const { return _framesShown; }
    std::uint64_t droppedFrameCount() const;
    // Frames delivered on the main thread that a worker scaled.
    std::uint64_t framesScaledOffTheMainThread() const;
    // Whether a delivered frame is still being scaled or waits for the main queue to show it.
    bool hasFramesOnTheWay() const;
    const std::shared_ptr<const VideoFrame>& currentFrame() const { return _currentFrame; }

    // Called on the main queue after each frame is set as contents, with the time from its capture.
    using FrameShownHandler = std::function<void(std::chrono::nanoseconds sinceCapture)>;
    void setFrameShownHandler(FrameShownHandler handler) { _frameShownHandler = std::move(handler); }

protected:
    VideoFrameLayer();
    void finishSetUp();

private:
    friend class FrameQueue;
    void show(std::shared_ptr<const VideoFrame> frame);
    void publishTarget();

    std::shared_ptr<FrameQueue> _queue;
    std::shared_ptr<const VideoFrame> _currentFrame;
    std::uint64_t _framesShown = 0;
    double _pixelScale = 1;
    FrameShownHandler _frameShownHandler;
};

// The size, in pixels, of a `width` x `height` picture scaled down to lie within `target` (or, with
// `fill`, to cover it), its proportions kept; a picture no bigger keeps its size (nothing is enlarged).
kit::Size scaledFrameSize(int width, int height, kit::Size target, bool fill);
// `frame` scaled down so (each pixel mixing the nearest four, or, below a third, the average of all it
// covers), as a frame of its own with the same capture time; the frame itself when it keeps its size. Any
// thread.
std::shared_ptr<const VideoFrame> scaledFrame(const std::shared_ptr<const VideoFrame>& frame,
                                              kit::Size target, bool fill);

} // namespace media
