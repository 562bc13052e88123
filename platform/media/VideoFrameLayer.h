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
// is dropped and counted. The contents map the frame; the frame is held while they show it.
//
// The layer's contents gravity is resize-aspect. Main thread only, except for what its
// `frameReceiver()` is handed.
class VideoFrameLayer : public kit::Layer {
public:
    static std::shared_ptr<VideoFrameLayer> make();
    ~VideoFrameLayer() override;

    // Where a stream delivers its frames; any thread. It holds the layer weakly.
    std::shared_ptr<FrameReceiver> frameReceiver() const;

    std::uint64_t framesShown() const { return _framesShown; }
    std::uint64_t droppedFrameCount() const;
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

    std::shared_ptr<FrameQueue> _queue;
    std::shared_ptr<const VideoFrame> _currentFrame;
    std::uint64_t _framesShown = 0;
    FrameShownHandler _frameShownHandler;
};

} // namespace media
