/*
 * Paints RGBA pictures on a thread of its own and pushes them into a GStreamer pipeline, which
 * converts them to BGRA for the receiver. start() builds the pipeline before it launches the
 * thread and stop() joins the thread before it releases the pipeline, so run() can use _appsrc
 * without a lock. start() and stop() take no lock either, so calls to them must not overlap.
 */
#include "platform/media/GeneratedVideoSource.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Thread.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/PipelineSupport.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <chrono>

namespace media {

// Unusable values are replaced: 0 by 0 at 0 frames per second becomes 16 by 16 at 15. The painter
// gets the corrected size.
GeneratedVideoSource::GeneratedVideoSource(int width, int height, double framesPerSecond, Painter painter,
                                           std::shared_ptr<FrameReceiver> receiver)
    : _width(std::max(width, 16))
    , _height(std::max(height, 16))
    , _framesPerSecond(framesPerSecond > 0 ? framesPerSecond : 15)
    , _painter(std::move(painter))
    , _receiver(std::move(receiver))
{
}

GeneratedVideoSource::~GeneratedVideoSource()
{
    stop();
}

bool GeneratedVideoSource::start()
{
    if (_pipeline)
        return true;
    if (!MediaEngine::start())
        return false;
    GstElement* source = detail::makeElement("appsrc");
    if (!source)
        return false;
    // The rate goes into the caps as thousandths: 29.97 becomes 29970/1000.
    int fps = int(std::lround(_framesPerSecond * 1000));
    // gst_fraction_get_type(), not GST_TYPE_FRACTION: GStreamer is loaded on first use, and only its
    // functions, not its variables, are reachable before it is.
    GstCaps* caps =
        gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGBA", "width", G_TYPE_INT, _width,
                            "height", G_TYPE_INT, _height, "framerate", gst_fraction_get_type(), fps, 1000,
                            "pixel-aspect-ratio", gst_fraction_get_type(), 1, 1, nullptr);
    g_object_set(source, "caps", caps, "is-live", TRUE, "do-timestamp", TRUE, "format", GST_FORMAT_TIME,
                 "max-buffers", guint64(2), "leaky-type", 2 /* downstream: drop the oldest */, nullptr);
    gst_caps_unref(caps);
    // A reference of our own, taken before videoPipeline() consumes the source: it keeps _appsrc
    // valid for run(), and is ours to drop if the pipeline fails.
    _appsrc = GST_ELEMENT(gst_object_ref(source));
    _pipeline = detail::videoPipeline(source, _width, _height, _receiver);
    if (!_pipeline) {
        gst_object_unref(_appsrc);
        _appsrc = nullptr;
        return false;
    }
    detail::watchBus(_pipeline, nullptr, [](const std::string& message) {
        LOG_WARNING("Media: a generated video stream stopped: {}", message);
    });
    gst_element_set_state(_pipeline, GST_STATE_PLAYING);
    // Cleared before the thread exists, so a source that was stopped can start again.
    _stopping = false;
    _thread = std::thread([this] {
        foundation::setCurrentThreadName("generated video");
        run();
    });
    return true;
}

void GeneratedVideoSource::stop()
{
    if (!_pipeline)
        return;
    _stopping = true;
    // The thread sees the flag after its current sleep, so this can wait about one frame interval.
    // The painter must not call stop(): a thread cannot join itself.
    if (_thread.joinable())
        _thread.join();
    gst_element_set_state(_pipeline, GST_STATE_NULL);
    gst_object_unref(_pipeline);
    gst_object_unref(_appsrc);
    _pipeline = nullptr;
    _appsrc = nullptr;
}

void GeneratedVideoSource::run()
{
    auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / _framesPerSecond));
    auto begun = std::chrono::steady_clock::now();
    auto next = begun;
    // The buffer carries no layout of its own, so rows must be packed as GStreamer expects for
    // RGBA: 640 pixels take 2560 bytes.
    int stride = _width * 4;
    while (!_stopping) {
        // A picture nobody shows is neither drawn nor converted.
        if (_receiver && !_receiver->wantsFrames()) {
            // Deadlines advance by a fixed step, so painting time does not add up to drift: at 20
            // frames per second, a picture that takes 10 ms is followed by about 40 ms of sleep.
            next += interval;
            std::this_thread::sleep_until(next);
            continue;
        }
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, gsize(stride) * _height, nullptr);
        GstMapInfo map;
        if (gst_buffer_map(buffer, &map, GST_MAP_WRITE)) {
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
            if (_painter)
                _painter(map.data, _width, _height, stride, seconds);
            gst_buffer_unmap(buffer, &map);
        }
        // The push takes over the buffer whatever it returns, so neither path releases it.
        if (gst_app_src_push_buffer(GST_APP_SRC(_appsrc), buffer) != GST_FLOW_OK)
            break;
        ++_pushed;
        next += interval;
        std::this_thread::sleep_until(next);
    }
}

} // namespace media
