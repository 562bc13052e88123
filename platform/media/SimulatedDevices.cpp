/*
 * Provides cameras, microphones and speakers to GStreamer that exist in this process alone, as
 * devices of a registered device provider. A single store, guarded by one mutex, holds the device
 * descriptions, the speaker reports and the running provider. Public calls edit the store and,
 * while the provider is started, announce the change through it. When an application asks a device
 * for an element, the device looks its description up again by unique identifier and builds a bin
 * from it. Streaming threads then return to the store to add what a speaker received to its
 * report. GStreamer must be initialised before the provider is registered, but devices may be
 * added earlier, since starting the provider creates a device for each stored description.
 */
#include "platform/media/SimulatedDevices.h"

#include "platform/foundation/EnumTable.h"
#include "platform/foundation/Log.h"

#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

// The provider and its devices are GObject classes; GStreamer makes the provider when a monitor asks
// for it, and the devices make their elements from the descriptions kept below.

namespace media {
namespace {

// One table serves both directions of the conversion, so a name written for a kind parses back to
// that kind.
constexpr foundation::EnumTable<SimulatedDeviceDescription::Kind, 3> kKinds{{{
    {SimulatedDeviceDescription::Kind::camera, "camera"},
    {SimulatedDeviceDescription::Kind::microphone, "microphone"},
    {SimulatedDeviceDescription::Kind::speaker, "speaker"},
}}};

// The description outlives any one run of the provider, while the device object belongs to a
// single run: starting makes it, stopping releases it and sets it back to null.
struct Entry {
    SimulatedDeviceDescription description;
    GstDevice* device = nullptr; // ours, while the provider is running
};

// The mutex guards all the other members and isn't recursive. Code that holds it must not call
// anything that locks the store again, such as `descriptionOf` or `speakerElement`.
struct Store {
    std::mutex mutex;
    std::vector<Entry> entries; // in the order they were added
    // Keyed by unique identifier and kept apart from the entries, so a report can still be read
    // after its device is removed. Adding the identifier again clears it.
    std::map<std::string, SpeakerReport> reports;
    // Borrowed, not referenced. A caller that uses it after unlocking takes its own reference
    // while the lock is still held.
    GstDeviceProvider* provider = nullptr; // while started
};

Store& store()
{
    static auto* instance = new Store; // lives to the end: GStreamer's threads may still ask
    return *instance;
}

// Returns a copy, so elements are built with the mutex released. `speakerElement` locks it again
// to count a stream and would deadlock otherwise.
std::optional<SimulatedDeviceDescription> descriptionOf(const std::string& uniqueID)
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    for (const auto& entry : s.entries)
        if (entry.description.uniqueID == uniqueID)
            return entry.description;
    return std::nullopt;
}

} // namespace
} // namespace media

extern "C" {

// GObject requires the parent instance to be the first member, as the casts between `GstDevice*`
// and this type rely on a shared address. The identifier is a plain C string because GObject
// allocates the instance as zeroed memory and runs no C++ constructors or destructors on it.
struct SimulatedMediaDevice {
    GstDevice parent;
    char* uniqueID;
};
struct SimulatedMediaDeviceClass {
    GstDeviceClass parentClass;
};

struct SimulatedMediaDeviceProvider {
    GstDeviceProvider parent;
};
struct SimulatedMediaDeviceProviderClass {
    GstDeviceProviderClass parentClass;
};
}

// The macro defines the `_get_type` function and the `_parent_class` pointer used below, and
// expects `_class_init` and `_init` functions with the same prefix.
G_DEFINE_TYPE(SimulatedMediaDevice, simulated_media_device, GST_TYPE_DEVICE)
G_DEFINE_TYPE(SimulatedMediaDeviceProvider, simulated_media_device_provider, GST_TYPE_DEVICE_PROVIDER)

namespace media {
namespace {

// Links the elements in the order given and exposes one end of the chain as the bin's own pad: the
// last element's "src" for a source, the first element's "sink" for a sink. Callers may pass the
// results of element creation unchecked, because a null in the chain makes the result null.
GstElement* makeBin(const char* name, std::initializer_list<GstElement*> chain, bool isSource)
{
    GstElement* bin = gst_bin_new(name);
    GstElement* previous = nullptr;
    // The whole chain is checked before anything is added, so the linking loop below can rely on
    // every element being there.
    for (GstElement* element : chain) {
        if (!element) {
            gst_object_unref(bin);
            for (GstElement* other : chain)
                if (other && !gst_object_has_as_parent(GST_OBJECT(other), GST_OBJECT(bin)))
                    gst_object_unref(other);
            return nullptr;
        }
    }
    for (GstElement* element : chain) {
        // The bin takes over the element's floating reference, so from here on the elements live
        // and die with the bin.
        gst_bin_add(GST_BIN(bin), element);
        if (previous)
            gst_element_link(previous, element);
        previous = element;
    }
    GstElement* edge = isSource ? previous : *chain.begin();
    GstPad* pad = gst_element_get_static_pad(edge, isSource ? "src" : "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new(isSource ? "src" : "sink", pad));
    // The ghost pad holds its own reference to its target, so this one is released.
    gst_object_unref(pad);
    return bin;
}

// The camera's name is set in 24 points on a picture 640 pixels wide, and near proportion on others.
constexpr double kNamePoints = 24;
constexpr double kNameWidth = 640;

// Builds a Pango font description, for example "Sans 34" for a picture 1000 pixels wide.
std::string nameFont(int width)
{
    return "Sans " + std::to_string(SimulatedDevices::nameFontPoints(width));
}

// Runs on the overlay's picture input for each downstream event and reacts to caps, which carry
// the picture size ahead of the first frame and again whenever the size changes. The font is thus
// set before the frames of that size arrive. Returning OK lets the event continue to the overlay.
GstPadProbeReturn sizeName(GstPad* pad, GstPadProbeInfo* info, gpointer)
{
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (!event || GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    int width = 0;
    if (caps && gst_caps_get_size(caps) > 0 &&
        gst_structure_get_int(gst_caps_get_structure(caps, 0), "width", &width) && width > 0) {
        // This returns a new reference to the overlay, which is why it is released after the font
        // is set.
        GstObject* overlay = gst_pad_get_parent(pad);
        g_object_set(overlay, "font-desc", nameFont(width).c_str(), nullptr);
        gst_object_unref(overlay);
    }
    return GST_PAD_PROBE_OK;
}

// Builds a live test source, followed by a text overlay if the name is to be written. When the
// overlay can't be made, the camera still works and shows its picture without the name.
GstElement* cameraElement(const SimulatedDeviceDescription& description, const char* name)
{
    GstElement* source = gst_element_factory_make("videotestsrc", nullptr);
    if (!source)
        return nullptr;
    // A count of -1 means no limit. A positive count makes the source send end of stream after
    // that many frames, which is how a camera that stops by itself is played.
    g_object_set(source, "is-live", TRUE, "num-buffers",
                 description.stopsAfterFrames > 0 ? description.stopsAfterFrames : -1, nullptr);
    if (!description.pattern.empty() && description.pattern[0] == '#') {
        unsigned rgb = std::strtoul(description.pattern.c_str() + 1, nullptr, 16);
        gst_util_set_object_arg(G_OBJECT(source), "pattern", "solid-color");
        // The property takes ARGB, so the alpha byte is forced to opaque and anything above 24
        // bits is masked off: "#ff8000" parses to 0xff8000 and becomes 0xffff8000. Text without
        // hex digits parses to 0 and gives black.
        g_object_set(source, "foreground-color", guint(0xff000000u | (rgb & 0xffffffu)), nullptr);
    } else {
        gst_util_set_object_arg(G_OBJECT(source), "pattern", description.pattern.c_str());
    }
    GstElement* overlay = description.writeName ? gst_element_factory_make("textoverlay", nullptr) : nullptr;
    if (!overlay)
        return makeBin(name, {source}, true);
    // The overlay's own resizing is turned off because `sizeName` picks the font from the
    // picture's width. The size set here holds until the first caps arrive.
    g_object_set(overlay, "text", description.name.c_str(), "font-desc", nameFont(int(kNameWidth)).c_str(),
                 "auto-resize", FALSE, "shaded-background", TRUE, nullptr);
    gst_util_set_object_arg(G_OBJECT(overlay), "valignment", "bottom");
    if (GstPad* pictures = gst_element_get_static_pad(overlay, "video_sink")) {
        gst_pad_add_probe(pictures, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, sizeName, nullptr, nullptr);
        gst_object_unref(pictures);
    }
    return makeBin(name, {source, overlay}, true);
}

// Data for `moveLevel`: the amplitude is linear, as a fraction of full scale, and the swing is in
// dB. The probe owns it and deletes it when the probe goes away.
struct ToneLevel {
    double amplitude;
    double swing;
};

// Moves the tone's level once every 2 s around its set level.
GstPadProbeReturn moveLevel(GstPad* pad, GstPadProbeInfo* info, gpointer data)
{
    auto* level = static_cast<ToneLevel*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (!buffer || !GST_BUFFER_PTS_IS_VALID(buffer))
        return GST_PAD_PROBE_OK;
    // The phase comes from the buffer's timestamp, not from a clock, so the movement follows
    // stream time. With a swing of 6 dB the gain is 1 at 0 s, about 2.0 at 0.5 s, 1 again at 1 s
    // and about 0.5 at 1.5 s.
    double seconds = double(GST_BUFFER_PTS(buffer)) / GST_SECOND;
    double gain = std::pow(10.0, level->swing * std::sin(seconds * M_PI) / 20.0);
    GstObject* source = gst_pad_get_parent(pad);
    // The buffer in hand has already been filled, so the new volume is heard from a later one. The
    // cap keeps an upward swing from going past full scale.
    g_object_set(source, "volume", std::min(1.0, level->amplitude * gain), nullptr);
    gst_object_unref(source);
    return GST_PAD_PROBE_OK;
}

// Makes a live 440 Hz sine, or silence when no level is given, with a caps filter fixing the rate
// and channel count. A swing is ignored for a silent microphone, as there is no level to move.
GstElement* microphoneElement(const SimulatedDeviceDescription& description, const char* name)
{
    GstElement* source = gst_element_factory_make("audiotestsrc", nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    if (!source || !filter) {
        if (source)
            gst_object_unref(source);
        if (filter)
            gst_object_unref(filter);
        return nullptr;
    }
    // At the 48000 Hz set below, 480 samples make a buffer of 10 ms, which is also how finely
    // `moveLevel` can change the volume.
    g_object_set(source, "is-live", TRUE, "samplesperbuffer", 480, nullptr);
    if (!description.levelDBFS) {
        gst_util_set_object_arg(G_OBJECT(source), "wave", "silence");
    } else {
        // A sine's RMS is its amplitude over the square root of two.
        double amplitude = std::min(1.0, std::sqrt(2.0) * std::pow(10.0, *description.levelDBFS / 20.0));
        // A level of -20 dBFS gives 1.414 × 0.1, about 0.141. The cap at 1.0 means that levels
        // above about -3 dBFS all sound as -3 dBFS, the RMS of a full-scale sine.
        g_object_set(source, "volume", amplitude, "freq", 440.0, nullptr);
        if (description.levelSwing != 0) {
            GstPad* pad = gst_element_get_static_pad(source, "src");
            gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, moveLevel,
                              new ToneLevel{amplitude, description.levelSwing},
                              [](gpointer data) { delete static_cast<ToneLevel*>(data); });
            gst_object_unref(pad);
        }
    }
    // At least one channel is asked for, so a count of zero or less in the description still gives
    // valid caps.
    GstCaps* caps = gst_caps_new_simple("audio/x-raw", "rate", G_TYPE_INT, 48000, "channels", G_TYPE_INT,
                                        std::max(1, description.channels), nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    return makeBin(name, {source, filter}, true);
}

// Runs on the streaming thread for each buffer reaching a speaker's sink. Reading the bytes as
// floats depends on the F32LE caps set in `speakerElement`; another format there would make the
// peak and the count meaningless.
GstPadProbeReturn recordPlayback(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* uniqueID = static_cast<std::string*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return GST_PAD_PROBE_OK;
    const auto* samples = reinterpret_cast<const float*>(map.data);
    std::size_t count = map.size / sizeof(float);
    double peak = 0;
    for (std::size_t i = 0; i < count; ++i)
        peak = std::max(peak, double(std::fabs(samples[i])));
    gst_buffer_unmap(buffer, &map);
    // The samples are scanned before locking, so the store is held just for the update. Several
    // streams to one speaker add to the same report.
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto& report = s.reports[*uniqueID];
    report.frames += count; // mono after the converter
    report.peak = std::max(report.peak, peak);
    return GST_PAD_PROBE_OK;
}

// Moving a PulseAudio sink to READY makes it connect to the server, so a failure here means that
// none answers. The element has to go back to NULL before its last reference is dropped.
bool soundServerAnswers()
{
    GstElement* probe = gst_element_factory_make("pulsesink", nullptr);
    if (!probe)
        return false;
    bool answers = gst_element_set_state(probe, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
    gst_element_set_state(probe, GST_STATE_NULL);
    gst_object_unref(probe);
    return answers;
}

// Converts what it is given to mono 48 kHz floats, and ends in the sound server's sink if that was
// asked for and answers, or else in a sink that discards the sound. Both paths are measured by the
// same probe.
GstElement* speakerElement(const SimulatedDeviceDescription& description, const char* name)
{
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement* sink = nullptr;
    if (description.playsToDefaultOutput && soundServerAnswers())
        sink = gst_element_factory_make("pulsesink", nullptr);
    if (!sink) {
        sink = gst_element_factory_make("fakesink", nullptr);
        // Syncing to the clock makes the discarding sink consume sound at playback speed; without
        // it, buffers would be taken as fast as they come.
        if (sink)
            g_object_set(sink, "sync", TRUE, nullptr);
    }
    if (filter) {
        GstCaps* caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "F32LE", "channels",
                                            G_TYPE_INT, 1, "rate", G_TYPE_INT, 48000, nullptr);
        g_object_set(filter, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }
    GstElement* bin = makeBin(name, {convert, resample, filter, sink}, false);
    if (!bin)
        return nullptr;
    // The bin owns the sink by now and keeps it alive. The probe gets its own copy of the
    // identifier, since it can outlast the description passed in.
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, recordPlayback, new std::string(description.uniqueID),
                      [](gpointer data) { delete static_cast<std::string*>(data); });
    gst_object_unref(pad);
    {
        auto& s = store();
        std::lock_guard lock(s.mutex);
        // A stream is counted when its element is built, before any sound has reached it.
        ++s.reports[description.uniqueID].streams;
    }
    return bin;
}

// Returns a device with a floating reference, which the caller must hand to the provider or sink
// itself. It doesn't touch the store, so it can be called with the mutex held, as its callers do.
GstDevice* makeDevice(const SimulatedDeviceDescription& description)
{
    using Kind = SimulatedDeviceDescription::Kind;
    const char* deviceClass = description.kind == Kind::camera       ? "Video/Source"
                              : description.kind == Kind::microphone ? "Audio/Source"
                                                                     : "Audio/Sink";
    GstCaps* caps =
        gst_caps_new_empty_simple(description.kind == Kind::camera ? "video/x-raw" : "audio/x-raw");
    GstStructure* properties = gst_structure_new(
        "simulated-device", "device.uid", G_TYPE_STRING, description.uniqueID.c_str(), "device.simulated",
        G_TYPE_BOOLEAN, TRUE, "device.transport", G_TYPE_STRING,
        std::string(rawValue(description.transportType)).c_str(), "device.headset", G_TYPE_BOOLEAN,
        description.isHeadset, "is-default", G_TYPE_BOOLEAN, description.isDefault, nullptr);
    // The property is left out when there is no paired device, so readers can tell that case by
    // its absence.
    if (description.pairedUniqueID)
        gst_structure_set(properties, "device.paired", G_TYPE_STRING, description.pairedUniqueID->c_str(),
                          nullptr);
    auto* device = static_cast<SimulatedMediaDevice*>(
        g_object_new(simulated_media_device_get_type(), "display-name", description.name.c_str(),
                     "device-class", deviceClass, "caps", caps, "properties", properties, nullptr));
    // The device keeps its own hold on the caps and a copy of the properties, so both of ours are
    // released.
    gst_caps_unref(caps);
    gst_structure_free(properties);
    device->uniqueID = g_strdup(description.uniqueID.c_str());
    return GST_DEVICE(device);
}

} // namespace
} // namespace media

// GStreamer calls this when an application wants to use the device. The description is looked up
// at that moment, so a device object obtained earlier gives null once its identifier is removed,
// and uses the newer description if the identifier was added again.
static GstElement* simulatedDeviceCreateElement(GstDevice* device, const gchar* name)
{
    auto description = media::descriptionOf(reinterpret_cast<SimulatedMediaDevice*>(device)->uniqueID);
    if (!description)
        return nullptr; // unplugged
    switch (description->kind) {
    case media::SimulatedDeviceDescription::Kind::camera:
        return media::cameraElement(*description, name);
    case media::SimulatedDeviceDescription::Kind::microphone:
        return media::microphoneElement(*description, name);
    case media::SimulatedDeviceDescription::Kind::speaker:
        return media::speakerElement(*description, name);
    }
    return nullptr;
}

// Frees the string `makeDevice` duplicated, then chains to the parent class, which must come last
// because it releases the rest of the instance.
static void simulatedDeviceFinalize(GObject* object)
{
    g_free(reinterpret_cast<SimulatedMediaDevice*>(object)->uniqueID);
    G_OBJECT_CLASS(simulated_media_device_parent_class)->finalize(object);
}

static void simulated_media_device_class_init(SimulatedMediaDeviceClass* klass)
{
    GST_DEVICE_CLASS(klass)->create_element = simulatedDeviceCreateElement;
    G_OBJECT_CLASS(klass)->finalize = simulatedDeviceFinalize;
}

static void simulated_media_device_init(SimulatedMediaDevice*) {}

// Answers a one-off listing of devices. These objects are made for the caller, who receives the
// references, and aren't recorded in the entries, so a later removal isn't announced for them.
static GList* simulatedProviderProbe(GstDeviceProvider*)
{
    auto& s = media::store();
    std::lock_guard lock(s.mutex);
    GList* devices = nullptr;
    for (const auto& entry : s.entries)
        devices = g_list_append(devices, gst_object_ref_sink(media::makeDevice(entry.description)));
    return devices;
}

// Records the provider and a device for each entry under the lock, then announces the devices
// after releasing it. From the moment the provider is recorded, `add` announces new devices
// itself.
static gboolean simulatedProviderStart(GstDeviceProvider* provider)
{
    auto& s = media::store();
    std::vector<GstDevice*> added;
    {
        std::lock_guard lock(s.mutex);
        s.provider = provider;
        // The provider takes the floating reference; the entry keeps one of its own.
        for (auto& entry : s.entries) {
            // The device starts with one floating reference. The extra reference belongs to the
            // entry, and the provider claims the floating one when the device is added to it.
            GstDevice* device = media::makeDevice(entry.description);
            entry.device = GST_DEVICE(gst_object_ref(device));
            added.push_back(device);
        }
    }
    // Announcing posts a message on the provider's bus, whose synchronous handlers run on this
    // thread. One that asked a device for an element would need the store's mutex, so it must be
    // free here.
    for (GstDevice* device : added)
        gst_device_provider_device_add(provider, device);
    return TRUE;
}

// Clears the provider and drops the entries' device references but keeps the descriptions, so the
// next start makes new devices from them.
static void simulatedProviderStop(GstDeviceProvider*)
{
    auto& s = media::store();
    std::lock_guard lock(s.mutex);
    s.provider = nullptr;
    for (auto& entry : s.entries) {
        if (entry.device)
            gst_object_unref(entry.device);
        entry.device = nullptr;
    }
}

static void simulated_media_device_provider_class_init(SimulatedMediaDeviceProviderClass* klass)
{
    auto* providerClass = GST_DEVICE_PROVIDER_CLASS(klass);
    providerClass->probe = simulatedProviderProbe;
    providerClass->start = simulatedProviderStart;
    providerClass->stop = simulatedProviderStop;
    gst_device_provider_class_set_static_metadata(
        providerClass, "Simulated devices", "Source/Video/Audio/Sink",
        "Cameras, microphones and speakers of this process", "Media layer");
}

static void simulated_media_device_provider_init(SimulatedMediaDeviceProvider*) {}

// Called by GStreamer while the plugin is being registered; its result tells whether the plugin
// loaded.
static gboolean registerSimulatedPlugin(GstPlugin* plugin)
{
    return gst_device_provider_register(plugin, media::SimulatedDevices::kProviderName, GST_RANK_PRIMARY,
                                        simulated_media_device_provider_get_type());
}

namespace media {

// Works in half-octave steps from 640 pixels. A width of 1000 gives 2 × log2(1.5625), about 1.29,
// which rounds to step 1 and 34 points; 1280 gives step 2 and 48 points. Widths below 1 count as
// 1, which keeps the logarithm finite.
int SimulatedDevices::nameFontPoints(int pictureWidth)
{
    // Steps of a factor of the square root of two, in whole points (…, 12, 17, 24, 34, 48, …): the
    // name stays within a factor of 1.27 of its proportion, and the many widths a picture takes as the views
    // showing it are laid out give a handful of fonts. Cairo, Pango and fontconfig keep each font the
    // overlay used, with its glyphs and patterns, in caches that outlive the pictures.
    const double step = std::round(2 * std::log2(std::max(pictureWidth, 1) / kNameWidth));
    // Tiny pictures would round to 0 points, so the size stops at 1.
    return std::max(1, int(std::lround(kNamePoints * std::exp2(step / 2))));
}

std::string_view rawValue(SimulatedDeviceDescription::Kind kind)
{
    return kKinds.rawValue(kind);
}

std::optional<SimulatedDeviceDescription::Kind> simulatedDeviceKindFromRawValue(std::string_view raw)
{
    return kKinds.fromRawValue(raw);
}

void SimulatedDevices::registerProvider()
{
    gst_plugin_register_static(GST_VERSION_MAJOR, GST_VERSION_MINOR, "simulateddevices",
                               "Devices simulated in the process", registerSimulatedPlugin, "1.0", "LGPL",
                               "media", "media", "https://localhost/");
}

bool SimulatedDevices::add(SimulatedDeviceDescription description)
{
    if (description.uniqueID.empty() || description.name.empty()) {
        LOG_ERROR("Media: a simulated device needs a unique identifier and a name (\"{}\", \"{}\")",
                  description.uniqueID, description.name);
        return false;
    }
    // This comes before the lock is taken because `remove` locks the same mutex. An unknown
    // identifier makes it a no-op.
    remove(description.uniqueID);
    auto& s = store();
    GstDeviceProvider* provider = nullptr;
    GstDevice* device = nullptr;
    {
        std::lock_guard lock(s.mutex);
        Entry entry{description, nullptr};
        // A device added anew starts with an empty report, even if an earlier one with its
        // identifier had been played to.
        s.reports[description.uniqueID] = {};
        if (s.provider) {
            // The reference keeps the provider alive between unlocking and the announcement below,
            // should it be stopped in between.
            provider = GST_DEVICE_PROVIDER(gst_object_ref(s.provider));
            device = makeDevice(description); // floating: the provider takes it
            entry.device = GST_DEVICE(gst_object_ref(device));
        }
        s.entries.push_back(std::move(entry));
    }
    LOG_INFO("Media: simulated {} \"{}\" ({}) added", rawValue(description.kind), description.name,
             description.uniqueID);
    if (provider) {
        gst_device_provider_device_add(provider, device);
        gst_object_unref(provider);
    }
    return true;
}

// Takes the entry out of the store first, so no new element can be built for it, and then tells
// the provider with the mutex released. Elements already built aren't stopped, and the speaker
// report remains readable.
void SimulatedDevices::remove(const std::string& uniqueID)
{
    auto& s = store();
    GstDeviceProvider* provider = nullptr;
    GstDevice* device = nullptr;
    {
        std::lock_guard lock(s.mutex);
        auto found = std::find_if(s.entries.begin(), s.entries.end(),
                                  [&](const Entry& entry) { return entry.description.uniqueID == uniqueID; });
        if (found == s.entries.end())
            return;
        // The entry's reference passes to this function, which keeps the device valid through the
        // announcement and releases it at the end.
        device = found->device;
        if (device && s.provider)
            provider = GST_DEVICE_PROVIDER(gst_object_ref(s.provider));
        s.entries.erase(found);
    }
    LOG_INFO("Media: simulated device {} removed", uniqueID);
    if (provider) {
        gst_device_provider_device_remove(provider, device);
        gst_object_unref(provider);
    }
    if (device)
        gst_object_unref(device);
}

void SimulatedDevices::removeAll()
{
    // Loops over a copy, because `remove` locks the store and erases from the list being emptied.
    for (const auto& description : present())
        remove(description.uniqueID);
}

std::vector<SimulatedDeviceDescription> SimulatedDevices::present()
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    std::vector<SimulatedDeviceDescription> descriptions;
    for (const auto& entry : s.entries)
        descriptions.push_back(entry.description);
    return descriptions;
}

// An identifier without a report gives zeros and adds nothing to the map.
SpeakerReport SimulatedDevices::speakerReport(const std::string& uniqueID)
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto found = s.reports.find(uniqueID);
    return found == s.reports.end() ? SpeakerReport{} : found->second;
}

// Clears the stream count along with the frames and the peak. A stream that is already playing
// goes on adding frames but isn't counted again, so a report can show frames with 0 streams.
void SimulatedDevices::resetSpeakerReport(const std::string& uniqueID)
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.reports[uniqueID] = {};
}

} // namespace media
