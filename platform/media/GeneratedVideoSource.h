#pragma once

#include "platform/media/VideoFrame.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

struct _GstElement;

namespace media {

// Video that is not a camera: pictures drawn by a function, at a set size and frame rate, through
// the same conversion and frame path as a camera's, to a frame receiver (a `VideoFrameLayer`'s, say).
// While the receiver wants no frames, none is drawn or converted.
class GeneratedVideoSource final {
public:
    // Draws the picture at `seconds` into RGBA memory (8 bits a channel, rows top to bottom) of the
    // source's size and stride. Called on the source's thread.
    using Painter =
        std::function<void(std::uint8_t* rgba, int width, int height, int stride, double seconds)>;

    GeneratedVideoSource(int width, int height, double framesPerSecond, Painter painter,
                         std::shared_ptr<FrameReceiver> receiver);
    ~GeneratedVideoSource();
    GeneratedVideoSource(const GeneratedVideoSource&) = delete;
    GeneratedVideoSource& operator=(const GeneratedVideoSource&) = delete;

    // False (logged) when the pipeline cannot be built.
    bool start();
    void stop();
    bool isRunning() const { return _pipeline != nullptr; }

    int width() const { return _width; }
    int height() const { return _height; }
    std::uint64_t framesPushed() const { return _pushed; }

private:
    void run();

    int _width;
    int _height;
    double _framesPerSecond;
    Painter _painter;
    std::shared_ptr<FrameReceiver> _receiver;
    _GstElement* _pipeline = nullptr;
    _GstElement* _appsrc = nullptr;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    std::atomic<std::uint64_t> _pushed{0};
};

} // namespace media
