// The level element reports its channels in a GValueArray, which GLib calls deprecated.
#define GLIB_DISABLE_DEPRECATION_WARNINGS

#include "platform/media/PipelineSupport.h"

#include "platform/foundation/Log.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <set>

namespace media::detail {

GstElement* makeElement(const char* factory)
{
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element) {
        static std::mutex mutex;
        static std::set<std::string> reported;
        std::lock_guard lock(mutex);
        if (reported.insert(factory).second)
            LOG_ERROR("Media: the GStreamer element \"{}\" is missing (is its plugin package installed?)",
                      factory);
    }
    return element;
}

namespace {

// Builds `first ! … ! last` in a new pipeline; takes every element, null when one is missing.
GstElement* chain(std::initializer_list<GstElement*> elements)
{
    bool complete = std::all_of(elements.begin(), elements.end(), [](GstElement* e) { return e != nullptr; });
    if (!complete) {
        for (GstElement* element : elements)
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        return nullptr;
    }
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* previous = nullptr;
    for (GstElement* element : elements) {
        gst_bin_add(GST_BIN(pipeline), element);
        if (previous && !gst_element_link(previous, element)) {
            LOG_WARNING("Media: {} does not link to {}", GST_ELEMENT_NAME(previous),
                        GST_ELEMENT_NAME(element));
            gst_object_unref(pipeline);
            return nullptr;
        }
        previous = element;
    }
    return pipeline;
}

// GStreamer's type variables (GST_TYPE_FRACTION, GST_TYPE_ARRAY) are read through their functions: the
// library is loaded on first use, and only its functions are reachable before it is.
GstCaps* frameCaps(int width, int height)
{
    return gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRA", "width", G_TYPE_INT, width,
                               "height", G_TYPE_INT, height, "pixel-aspect-ratio", gst_fraction_get_type(), 1,
                               1, nullptr);
}

// How many frames in a row a new size must be wanted before the pipeline makes its pictures at it:
// about a tenth of a second at a camera's rate, past the frames of a view's resize animation.
constexpr int kFramesToRest = 3;

struct SampleContext {
    SampleContext(std::shared_ptr<FrameReceiver> receiver, GstElement* filter, int width, int height)
        : receiver(std::move(receiver))
        , filter(GST_ELEMENT(gst_object_ref(filter)))
        , full{width, height}
        , made{width, height}
    {
    }
    ~SampleContext() { gst_object_unref(filter); }
    SampleContext(const SampleContext&) = delete;
    SampleContext& operator=(const SampleContext&) = delete;

    // After each frame: the pictures from now on are made the size the receiver shows them at (the
    // pipeline's scaler does it, once, on its own thread), never larger than the pipeline's own, once
    // that size has held for kFramesToRest frames. A size that changes with every frame (a view
    // animating its frame) is not followed: each change renegotiates the whole pipeline, up to the
    // source, which makes its pictures anew at that size (a camera may reopen its mode; the simulated
    // camera's name is set in a font of that scale, which Cairo keeps among its cached fonts). The
    // receiver scales the frames it gets meanwhile.
    void followWantedSize()
    {
        PixelSize wanted = receiver->wantedFrameSize(full.width, full.height);
        if (wanted.width <= 0 || wanted.height <= 0 || wanted.width > full.width ||
            wanted.height > full.height)
            wanted = full;
        if (wanted == made) {
            framesHeld = 0;
            return;
        }
        framesHeld = wanted == pending ? framesHeld + 1 : 1;
        pending = wanted;
        if (framesHeld < kFramesToRest)
            return;
        framesHeld = 0;
        made = wanted;
        GstCaps* caps = frameCaps(wanted.width, wanted.height);
        g_object_set(filter, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }

    std::shared_ptr<FrameReceiver> receiver;
    GstElement* filter;
    PixelSize full;    // the size the pipeline was made for
    PixelSize made;    // the size it makes now; streaming thread only
    PixelSize pending; // the size wanted after the last frame, and for how many frames in a row
    int framesHeld = 0;
};

GstFlowReturn onNewSample(GstAppSink* sink, gpointer data)
{
    auto* context = static_cast<SampleContext*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_EOS;
    GstVideoInfo info;
    auto* frame = new GstVideoFrame;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) ||
        !gst_video_frame_map(frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        delete frame;
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }
    // Live sources stamp buffers with the pipeline clock's running time; the system clock is the
    // monotonic one, as the steady clock is.
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    auto captureTime = std::chrono::steady_clock::now();
    GstClockTime base = gst_element_get_base_time(GST_ELEMENT(sink));
    if (GST_BUFFER_PTS_IS_VALID(buffer) && GST_CLOCK_TIME_IS_VALID(base))
        captureTime =
            std::chrono::steady_clock::time_point(std::chrono::nanoseconds(base + GST_BUFFER_PTS(buffer)));
    auto videoFrame = VideoFrame::wrap(
        GST_VIDEO_FRAME_WIDTH(frame), GST_VIDEO_FRAME_HEIGHT(frame), GST_VIDEO_FRAME_PLANE_STRIDE(frame, 0),
        static_cast<std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(frame, 0)), captureTime, [frame, sample] {
            gst_video_frame_unmap(frame);
            delete frame;
            gst_sample_unref(sample);
        });
    if (context->receiver) {
        context->receiver->receiveFrame(std::move(videoFrame));
        context->followWantedSize();
    }
    return GST_FLOW_OK;
}

struct BusContext {
    std::shared_ptr<AudioLevels> levels;
    std::function<void(const std::string&)> onError;
    bool failed = false;
};

std::vector<double> doubles(const GstStructure* structure, const char* field)
{
    std::vector<double> values;
    const GValue* value = gst_structure_get_value(structure, field);
    if (!value)
        return values;
    if (G_VALUE_HOLDS(value, G_TYPE_VALUE_ARRAY)) {
        auto* array = static_cast<GValueArray*>(g_value_get_boxed(value));
        for (guint i = 0; array && i < array->n_values; ++i)
            values.push_back(g_value_get_double(g_value_array_get_nth(array, i)));
    } else if (G_VALUE_HOLDS(value, gst_value_array_get_type())) {
        for (guint i = 0; i < gst_value_array_get_size(value); ++i)
            values.push_back(g_value_get_double(gst_value_array_get_value(value, i)));
    }
    return values;
}

GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer data)
{
    auto* context = static_cast<BusContext*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ELEMENT: {
        const GstStructure* structure = gst_message_get_structure(message);
        if (!context->levels || !structure || !gst_structure_has_name(structure, "level"))
            break;
        auto rms = doubles(structure, "rms");
        auto peak = doubles(structure, "peak");
        std::vector<AudioChannel> channels;
        for (std::size_t i = 0; i < rms.size(); ++i)
            channels.push_back({float(rms[i]), float(i < peak.size() ? peak[i] : rms[i])});
        std::lock_guard lock(context->levels->mutex);
        context->levels->channels = std::move(channels);
        break;
    }
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_EOS: {
        if (context->failed)
            break;
        context->failed = true;
        std::string text = "the stream ended";
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            text = error ? error->message : "unknown error";
            g_clear_error(&error);
        }
        if (context->onError)
            context->onError(text);
        break;
    }
    default:
        break;
    }
    // A sync handler that drops a message owns it: kept, each would hold its source element, and
    // with it the pipeline, its bus and the bus's descriptors.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

} // namespace

GstElement* videoPipeline(GstElement* source, int width, int height, std::shared_ptr<FrameReceiver> receiver)
{
    GstElement* filter = makeElement("capsfilter");
    GstElement* sink = makeElement("appsink");
    GstElement* pipeline =
        chain({source, makeElement("videoconvert"), makeElement("videoscale"), filter, sink});
    if (!pipeline)
        return nullptr;
    GstCaps* caps = frameCaps(width, height);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(sink, "max-buffers", 1, "drop", TRUE, "sync", FALSE, "enable-last-sample", FALSE, nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = onNewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks,
                               new SampleContext(std::move(receiver), filter, width, height),
                               [](gpointer data) { delete static_cast<SampleContext*>(data); });
    return pipeline;
}

GstElement* levelPipeline(GstElement* source)
{
    GstElement* level = makeElement("level");
    GstElement* sink = makeElement("fakesink");
    GstElement* pipeline = chain({source, makeElement("audioconvert"), level, sink});
    if (!pipeline)
        return nullptr;
    g_object_set(level, "interval", guint64(50 * GST_MSECOND), "post-messages", TRUE, nullptr);
    g_object_set(sink, "sync", FALSE, nullptr);
    return pipeline;
}

void watchBus(GstElement* pipeline, std::shared_ptr<AudioLevels> levels,
              std::function<void(const std::string& message)> onError)
{
    GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline));
    gst_bus_set_sync_handler(bus, onBusMessage, new BusContext{std::move(levels), std::move(onError)},
                             [](gpointer data) { delete static_cast<BusContext*>(data); });
    gst_object_unref(bus);
}

} // namespace media::detail
