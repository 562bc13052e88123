#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace media {

// A picture's size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// One picture of a video stream: 8-bit BGRA rows top to bottom, as the kit's bitmaps lay them out
// (premultiplied, opaque). A frame from a pipeline maps the pipeline's buffer and holds it until the
// last reference is gone; nothing is copied.
class VideoFrame final {
public:
    ~VideoFrame();
    VideoFrame(const VideoFrame&) = delete;
    VideoFrame& operator=(const VideoFrame&) = delete;

    // An opaque black frame of its own memory.
    static std::shared_ptr<VideoFrame> make(int width, int height);
    // Over memory someone else owns; `release` runs when the frame goes.
    static std::shared_ptr<VideoFrame> wrap(int width, int height, int stride, std::uint8_t* data,
                                            std::chrono::steady_clock::time_point captureTime,
                                            std::function<void()> release);

    int width() const { return _width; }
    int height() const { return _height; }
    int stride() const { return _stride; }
    const std::uint8_t* data() const { return _data; }
    std::uint8_t* mutableData() { return _data; }
    // When the picture was taken, on the steady clock (the pipeline's clock for captured frames).
    std::chrono::steady_clock::time_point captureTime() const { return _captureTime; }
    // 0xAARRGGBB of one pixel; x and y must lie inside.
    std::uint32_t pixel(int x, int y) const;

private:
    VideoFrame() = default;
    int _width = 0;
    int _height = 0;
    int _stride = 0;
    std::uint8_t* _data = nullptr;
    std::chrono::steady_clock::time_point _captureTime;
    std::function<void()> _release;
};

// Takes the frames of a stream. Called on a media thread, one frame at a time; must return soon.
class FrameReceiver {
public:
    virtual ~FrameReceiver() = default;
    virtual void receiveFrame(std::shared_ptr<const VideoFrame> frame) = 0;

    // Whether the receiver wants frames now. One whose picture is not on screen answers false, and
    // whoever makes its frames leaves them unmade: not drawn, converted nor handed over. Any thread.
    virtual bool wantsFrames() const { return true; }
    // The size at which it shows a `width` x `height` picture (a view needs no more pixels than it has on
    // screen); whoever makes the frames makes them that size where it can, so that nobody scales them
    // again. As they come by default. Any thread.
    virtual PixelSize wantedFrameSize(int width, int height) const { return {width, height}; }
    // Whoever feeds the receiver hears through this, on the main thread, when `wantsFrames()` changed;
    // null stops it. Main thread only.
    void setDemandObserver(std::function<void()> observer) { _demandObserver = std::move(observer); }

protected:
    // For receivers whose answer changes: tells the observer. Main thread only.
    void demandChanged() const
    {
        if (_demandObserver)
            _demandObserver();
    }

private:
    std::function<void()> _demandObserver;
};

} // namespace media
