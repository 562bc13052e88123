/*
 * Plays a sound file through a GStreamer pipeline that lives from play() until the next stop().
 * play() picks the output, builds and links the elements, stores the pipeline and starts it;
 * decoded audio reaches the converter later, through linkDecoded. The end of the stream or an
 * error comes over the bus, hops to the sound queue and ends in finished(), which restarts or
 * stops. _mutex guards the fields that change after construction and is held just to read or swap
 * them, not across GStreamer calls.
 */
#include "platform/media/Sound.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/media/DeviceMonitor.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/PipelineSupport.h"

#include <gst/gst.h>

#include <fstream>

namespace media {

namespace {
// Ends and loops are handled here: a pipeline cannot be stopped from its own threads.
foundation::DispatchQueue& soundQueue()
{
    // Never deleted, so blocks still arriving while the process exits find a live queue.
    static auto* queue = new foundation::DispatchQueue("media.sound");
    return *queue;
}

// Runs when decodebin exposes a pad, which happens once it has recognised the stream. The first
// audio pad takes the converter's one sink; pads of other kinds and further audio pads stay
// unlinked.
void linkDecoded(GstElement*, GstPad* pad, gpointer data)
{
    auto* converter = static_cast<GstElement*>(data);
    GstPad* sinkPad = gst_element_get_static_pad(converter, "sink");
    GstCaps* caps = gst_pad_get_current_caps(pad);
    // A new pad may have no negotiated caps yet; then what it could carry decides.
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    bool isAudio =
        caps && g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "audio/");
    if (caps)
        gst_caps_unref(caps);
    if (isAudio && !gst_pad_is_linked(sinkPad))
        gst_pad_link(pad, sinkPad);
    gst_object_unref(sinkPad);
}
} // namespace

Sound::Sound(std::filesystem::path path)
    : _path(std::move(path))
{
}

Sound::~Sound()
{
    if (_pipeline) {
        gst_element_set_state(_pipeline, GST_STATE_NULL);
        gst_object_unref(_pipeline);
    }
}

std::shared_ptr<Sound> Sound::create(const std::filesystem::path& path, bool byReference)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LOG_WARNING("Media: the sound {} cannot be read", path.string());
        return nullptr;
    }
    (void)byReference; // read at play time either way
    return std::shared_ptr<Sound>(new Sound(path));
}

bool Sound::loops() const
{
    std::lock_guard lock(_mutex);
    return _loops;
}

void Sound::setLoops(bool loops)
{
    std::lock_guard lock(_mutex);
    _loops = loops;
}

std::optional<foundation::ErrorValue> Sound::setPlaybackDeviceIdentifier(const std::string& uniqueID)
{
    // An empty identifier skips the check and needs no engine. A new choice takes effect at the
    // next play(), which copies it once.
    if (!uniqueID.empty() && (!MediaEngine::start() || !DeviceMonitor::shared()->outputDevice(uniqueID)))
        return foundation::ErrorValue(std::string(kErrorDomain), 1, "No output device \"" + uniqueID + "\"");
    std::lock_guard lock(_mutex);
    _deviceID = uniqueID;
    return std::nullopt;
}

std::string Sound::playbackDeviceIdentifier() const
{
    std::lock_guard lock(_mutex);
    return _deviceID;
}

bool Sound::play()
{
    if (!MediaEngine::start())
        return false;
    // The old pipeline must go before _pipeline is overwritten, so a failure further down leaves
    // the sound silent, not still playing.
    stop();
    std::string deviceID = playbackDeviceIdentifier();
    GstElement* output = nullptr;
    if (!deviceID.empty()) {
        auto device = DeviceMonitor::shared()->outputDevice(deviceID);
        output = device ? device->createElement(nullptr) : nullptr;
        if (!output) {
            LOG_WARNING("Media: the output device {} is gone; {} is not played", deviceID,
                        _path.filename().string());
            return false;
        }
    } else {
        auto outputs = DeviceMonitor::shared()->outputDevices();
        auto preferred =
            std::find_if(outputs.begin(), outputs.end(), [](const auto& d) { return d->isDefault(); });
        if (preferred != outputs.end())
            output = (*preferred)->createElement(nullptr);
        if (!output)
            output = detail::makeElement("autoaudiosink");
    }
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = detail::makeElement("filesrc");
    GstElement* decoder = detail::makeElement("decodebin");
    GstElement* converter = detail::makeElement("audioconvert");
    GstElement* resampler = detail::makeElement("audioresample");
    // The bin takes over each element before the checks, so one unref of the pipeline frees them
    // all on failure.
    for (GstElement* element : {source, decoder, converter, resampler, output})
        if (element)
            gst_bin_add(GST_BIN(pipeline), element);
    if (!source || !decoder || !converter || !resampler || !output || !gst_element_link(source, decoder) ||
        !gst_element_link_many(converter, resampler, output, nullptr)) {
        LOG_WARNING("Media: {} cannot be played", _path.filename().string());
        gst_object_unref(pipeline);
        return false;
    }
    g_object_set(source, "location", _path.c_str(), nullptr);
    g_signal_connect(decoder, "pad-added", G_CALLBACK(linkDecoded), converter);
    // The weak pointer keeps the bus watch from holding the sound alive; a message for a sound
    // already gone is ignored.
    detail::watchBus(pipeline, nullptr, [weak = weak_from_this()](const std::string& message) {
        soundQueue().async([weak, message] {
            if (auto self = weak.lock()) {
                if (message != "the stream ended")
                    LOG_WARNING("Media: {} stopped: {}", self->_path.filename().string(), message);
                self->finished();
            }
        });
    });
    {
        std::lock_guard lock(_mutex);
        _pipeline = pipeline;
        _playing = shared_from_this();
    }
    // Started only after the fields are set: an early end of stream then finds a pipeline to stop,
    // and on failure stop() clears both.
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        LOG_WARNING("Media: {} did not start playing", _path.filename().string());
        stop();
        return false;
    }
    LOG_INFO("Media: {} plays on {}", _path.filename().string(),
             deviceID.empty() ? std::string("the default output") : deviceID);
    return true;
}

void Sound::finished()
{
    // loops() has released _mutex by the time play() locks it again; std::mutex is not recursive.
    if (loops())
        play(); // from the beginning
    else
        stop();
}

void Sound::stop()
{
    GstElement* pipeline = nullptr;
    std::shared_ptr<Sound> keep;
    {
        std::lock_guard lock(_mutex);
        pipeline = _pipeline;
        _pipeline = nullptr;
        // Outlives the lock: _playing may be the last reference, and dropping it inside this block
        // would destroy _mutex while it is locked.
        keep = std::move(_playing);
    }
    if (pipeline) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
}

bool Sound::isPlaying() const
{
    std::lock_guard lock(_mutex);
    return _pipeline != nullptr;
}

} // namespace media
