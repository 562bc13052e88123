/*
 * Merges what several GStreamer device providers report into one list of cameras, microphones and
 * outputs. `start` hooks each provider's bus, starts the provider, then feeds in the devices it
 * already has; later messages go through `handleMessage` to `deviceAdded` or `deviceRemoved`. An
 * entry, keyed by direction and unique ID, owns a reference to each provider device behind it and
 * a ready-made media object for callers. `_mutex` guards the entries, the observers and the
 * running state, and is released before providers are started or stopped and before observers are
 * called.
 */
#include "platform/media/DeviceMonitor.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/SimulatedDevices.h"

#include <gst/gst.h>

#include <algorithm>
#include <cstring>

namespace media {
namespace {

constexpr const char* kRealProviders[] = {"v4l2deviceprovider", "pipewiredeviceprovider",
                                          "pulsedeviceprovider"};

std::string stringField(const GstStructure* properties, const char* name)
{
    // Missing properties, a missing field and a field of another type all give an empty string, so
    // `read` can compare without null checks.
    const char* value = properties ? gst_structure_get_string(properties, name) : nullptr;
    return value ? value : "";
}

bool booleanField(const GstStructure* properties, const char* name)
{
    gboolean value = FALSE;
    return properties && gst_structure_get_boolean(properties, name, &value) && value;
}

std::string objectString(GstDevice* device, const char* property)
{
    // Providers have device classes of their own, and `g_object_get` warns about a property the
    // class lacks, so its presence is checked first.
    if (!g_object_class_find_property(G_OBJECT_GET_CLASS(device), property))
        return "";
    gchar* value = nullptr;
    g_object_get(device, property, &value, nullptr);
    std::string result = value ? value : "";
    g_free(value);
    return result;
}

bool endsWith(const std::string& text, std::string_view suffix)
{
    // The size test must come first: with a shorter text the unsigned subtraction would wrap
    // around.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct Reading {
    // Starts false, so an early return from `read` means that the device is not listed.
    bool usable = false;
    DeviceDescription description;
    // Kept out of the description: it only serves `deviceAdded` in finding the other half of a
    // real headset.
    std::string pairKey;
};

// What a provider's device says of itself, in the terms of the media layer.
Reading read(GstDevice* device, bool isVideo)
{
    Reading reading;
    GstStructure* properties = gst_device_get_properties(device);
    gchar* name = gst_device_get_display_name(device);
    reading.description.localizedName = name ? name : "";
    g_free(name);

    auto& d = reading.description;
    d.isSimulated = booleanField(properties, "device.simulated");
    // A simulated device states its ID, transport and pair outright, so none of the deductions
    // below apply to it. Without an ID it is not listed.
    if (d.isSimulated) {
        d.uniqueID = stringField(properties, "device.uid");
        d.transportType = deviceTransportFromRawValue(stringField(properties, "device.transport"))
                              .value_or(DeviceTransport::unknown);
        d.isHeadset = booleanField(properties, "device.headset");
        if (auto paired = stringField(properties, "device.paired"); !paired.empty())
            d.pairedUniqueID = paired;
        d.isDefault = booleanField(properties, "is-default");
        reading.usable = !d.uniqueID.empty();
        if (properties)
            gst_structure_free(properties);
        return reading;
    }

    // A monitor source records what an output plays; it is not a microphone.
    if (stringField(properties, "device.class") == "monitor") {
        if (properties)
            gst_structure_free(properties);
        return reading;
    }
    std::string nodeName = stringField(properties, "node.name");
    std::string internalName = objectString(device, "internal-name");
    if (isVideo) {
        // The first key with a value wins. Providers write the same camera differently:
        // "v4l2:/dev/video0" loses its prefix below and becomes "/dev/video0", so it matches a
        // provider that gives the bare path and both land in one entry.
        for (const char* key : {"api.v4l2.path", "device.path", "object.path"}) {
            d.uniqueID = stringField(properties, key);
            if (!d.uniqueID.empty())
                break;
        }
        if (d.uniqueID.rfind("v4l2:", 0) == 0)
            d.uniqueID = d.uniqueID.substr(5);
    } else {
        // The node name is preferred, and the device's internal name stands in where a provider
        // gives none.
        d.uniqueID = !nodeName.empty() ? nodeName : internalName;
    }
    // Without an ID the device could not be matched or looked up. The suffix catches monitor
    // sources that did not declare their class, such as "speakers.monitor".
    if (d.uniqueID.empty() || endsWith(d.uniqueID, ".monitor")) {
        if (properties)
            gst_structure_free(properties);
        return reading;
    }
    std::string bus = stringField(properties, "device.bus");
    std::string busInfo = stringField(properties, "v4l2.device.bus_info");
    std::string formFactor = stringField(properties, "device.form_factor");
    // The first match wins, so a USB device is `usb` even if its form factor says "internal". When
    // nothing matches, the transport keeps its default, `unknown`.
    if (bus == "usb" || busInfo.rfind("usb-", 0) == 0)
        d.transportType = DeviceTransport::usb;
    else if (bus == "bluetooth")
        d.transportType = DeviceTransport::bluetooth;
    else if (bus == "pci" || formFactor == "internal" || busInfo.rfind("platform", 0) == 0 ||
             busInfo.rfind("PCI", 0) == 0)
        d.transportType = DeviceTransport::builtIn;
    else if (stringField(properties, "device.api") == "virtual")
        d.transportType = DeviceTransport::virtualDevice;
    // Bluetooth is enough by itself, whatever form factor the device reports or leaves out.
    d.isHeadset = formFactor == "headset" || formFactor == "headphone" || formFactor == "hands-free" ||
                  d.transportType == DeviceTransport::bluetooth;
    d.isDefault = booleanField(properties, "is-default");
    // Some device classes carry the default flag as an object property and not among the
    // structure's fields; it is asked for only when the fields did not say yes.
    if (!d.isDefault && g_object_class_find_property(G_OBJECT_GET_CLASS(device), "is-default")) {
        gboolean isDefault = FALSE;
        g_object_get(device, "is-default", &isDefault, nullptr);
        d.isDefault = isDefault;
    }
    // The Bluetooth address goes first, the bus path is the fallback. Both may be empty, and
    // `deviceAdded` then pairs nothing.
    reading.pairKey = stringField(properties, "api.bluez5.address");
    if (reading.pairKey.empty())
        reading.pairKey = stringField(properties, "device.bus_path");
    reading.usable = true;
    if (properties)
        gst_structure_free(properties);
    return reading;
}

GstBusSyncReply onProviderMessage(GstBus*, GstMessage* message, gpointer data)
{
    // Runs on the thread that posted the message. Nothing pops these buses, so dropping each
    // message also keeps their queues from growing.
    static_cast<DeviceMonitor*>(data)->handleMessage(message);
    // Dropped, the message is ours to let go (with the device it carries).
    gst_message_unref(message);
    return GST_BUS_DROP;
}

} // namespace

DeviceMonitor* DeviceMonitor::shared()
{
    static auto* monitor = new DeviceMonitor; // GStreamer's threads may report to it up to the exit
    return monitor;
}

bool DeviceMonitor::start(Options options)
{
    {
        // Starting again with the same choice of providers does nothing; another choice goes
        // through a full stop, which empties the list first.
        std::lock_guard lock(_mutex);
        if (_running && _options.realDevices == options.realDevices)
            return true;
    }
    stop();
    if (!MediaEngine::start())
        return false;
    // The simulated provider is asked for in both modes; `realDevices` only adds the others.
    std::vector<const char*> names{SimulatedDevices::kProviderName};
    if (options.realDevices)
        names.insert(names.end(), std::begin(kRealProviders), std::end(kRealProviders));
    std::vector<GstDeviceProvider*> providers;
    for (const char* name : names) {
        GstDeviceProvider* provider = gst_device_provider_factory_get_by_name(name);
        if (!provider) {
            LOG_INFO("Media: no {} here", name);
            continue;
        }
        GstBus* bus = gst_device_provider_get_bus(provider);
        // Installed before the provider starts, so that no message goes by unread. The provider
        // keeps its bus, so our reference can go at once.
        gst_bus_set_sync_handler(bus, onProviderMessage, this, nullptr);
        gst_object_unref(bus);
        if (!gst_device_provider_start(provider)) {
            LOG_INFO("Media: {} did not start; its devices are not listed", name);
            // The handler holds a bare pointer to the monitor, so it is taken off before the
            // provider is let go.
            bus = gst_device_provider_get_bus(provider);
            gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
            gst_object_unref(bus);
            gst_object_unref(provider);
            continue;
        }
        providers.push_back(provider);
    }
    {
        std::lock_guard lock(_mutex);
        _providers = providers;
        _options = options;
        // Must be set before the loop below, because `deviceAdded` ignores devices while the
        // monitor is not running.
        _running = true;
    }
    // What the providers had before their messages were ours to read.
    for (GstDeviceProvider* provider : providers) {
        GList* devices = gst_device_provider_get_devices(provider);
        // A device may come both from here and from a message; `deviceAdded` recognizes the
        // pointer and keeps it once. It takes a reference of its own, so the whole list can be
        // freed afterwards.
        for (GList* item = devices; item; item = item->next)
            deviceAdded(GST_DEVICE(item->data));
        g_list_free_full(devices, gst_object_unref);
    }
    LOG_INFO("Media: device monitor started with {} provider(s){}", providers.size(),
             options.realDevices ? "" : ", simulated devices only");
    return true;
}

void DeviceMonitor::stop()
{
    std::vector<GstDeviceProvider*> providers;
    {
        std::lock_guard lock(_mutex);
        if (!_running)
            return;
        // Cleared before the providers stop, so that a device they still announce is not added to
        // a list about to be emptied.
        _running = false;
        providers.swap(_providers);
    }
    // Done without the lock: a message posted meanwhile leads to `handleMessage`, whose callees
    // take `_mutex`.
    for (GstDeviceProvider* provider : providers) {
        gst_device_provider_stop(provider);
        GstBus* bus = gst_device_provider_get_bus(provider);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        gst_object_unref(provider);
    }
    {
        std::lock_guard lock(_mutex);
        // Only the entries' references end here. A `MediaDevice` that a caller still holds has its
        // own.
        for (auto& entry : _entries)
            for (GstDevice* source : entry.sources)
                gst_object_unref(source);
        _entries.clear();
        ++_generation;
    }
    changed();
}

bool DeviceMonitor::isRunning() const
{
    std::lock_guard lock(_mutex);
    return _running;
}

void DeviceMonitor::handleMessage(GstMessage* message)
{
    GstDevice* device = nullptr;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_DEVICE_ADDED:
        gst_message_parse_device_added(message, &device);
        deviceAdded(device);
        break;
    case GST_MESSAGE_DEVICE_REMOVED:
        gst_message_parse_device_removed(message, &device);
        deviceRemoved(device);
        break;
    case GST_MESSAGE_DEVICE_CHANGED: {
        GstDevice* previous = nullptr;
        gst_message_parse_device_changed(message, &device, &previous);
        // A change is a removal followed by an addition, so a new ID or name is read afresh. A
        // device that no other provider lists moves to the end of the order.
        deviceRemoved(previous);
        deviceAdded(device);
        if (previous)
            gst_object_unref(previous);
        break;
    }
    default:
        break;
    }
    // The parse functions hand over a reference, which is released here after the entry has taken
    // or dropped its own.
    if (device)
        gst_object_unref(device);
}

void DeviceMonitor::deviceAdded(GstDevice* device)
{
    Direction direction;
    // The class decides the direction, and a device of any other class is ignored.
    if (gst_device_has_classes(device, "Video/Source"))
        direction = Direction::video;
    else if (gst_device_has_classes(device, "Audio/Source"))
        direction = Direction::microphone;
    else if (gst_device_has_classes(device, "Audio/Sink"))
        direction = Direction::output;
    else
        return;
    Reading reading = read(device, direction == Direction::video);
    if (!reading.usable)
        return;
    {
        std::lock_guard lock(_mutex);
        // Checked under the same lock that adds the entry, so `stop` cannot empty the list between
        // the two.
        if (!_running)
            return;
        // The direction is part of the key, so a microphone and an output that share an ID stay
        // separate entries.
        auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
            return entry.direction == direction && entry.description.uniqueID == reading.description.uniqueID;
        });
        if (found != _entries.end()) {
            if (std::find(found->sources.begin(), found->sources.end(), device) == found->sources.end())
                found->sources.push_back(GST_DEVICE(gst_object_ref(device)));
            // When two providers list "/dev/video0", the entry has two sources and keeps the
            // description of the first. Callers see no difference, so neither the generation nor
            // the observers are touched.
            return; // listed already, by this provider or another
        }
        Entry entry{
            direction, reading.description, reading.pairKey, {GST_DEVICE(gst_object_ref(device))}, nullptr};
        // A real headset's halves share their bus path or Bluetooth address.
        if (!entry.description.isSimulated && entry.description.isHeadset && !entry.pairKey.empty() &&
            direction != Direction::video) {
            // Looks for the opposite audio direction with the same key: a headset's earphones
            // listed earlier are found when its microphone arrives, and each then names the other.
            for (auto& other : _entries) {
                if (other.direction != Direction::video && other.direction != direction &&
                    other.pairKey == entry.pairKey && other.description.isHeadset) {
                    entry.description.pairedUniqueID = other.description.uniqueID;
                    other.description.pairedUniqueID = entry.description.uniqueID;
                    // Media objects are immutable, so the half listed earlier gets a new one that
                    // carries the pair; callers holding the old object keep the old description.
                    rebuildObject(other);
                }
            }
        }
        // Comes after the pairing, because the object copies the description as it is now.
        rebuildObject(entry);
        _entries.push_back(std::move(entry));
        ++_generation;
    }
    LOG_INFO("Media: device added: {}", reading.description.localizedName);
    changed();
}

void DeviceMonitor::deviceRemoved(GstDevice* device)
{
    if (!device)
        return;
    std::string name;
    {
        std::lock_guard lock(_mutex);
        auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
            return std::find(entry.sources.begin(), entry.sources.end(), device) != entry.sources.end();
        });
        if (found == _entries.end())
            return;
        // Matched by pointer, not by ID: it is this provider's device that goes. The caller's own
        // reference keeps `device` valid after the unref.
        found->sources.erase(std::find(found->sources.begin(), found->sources.end(), device));
        gst_object_unref(device);
        if (!found->sources.empty()) {
            // The object may have been built on the source that just left, so it is made again on
            // the first one remaining. The device is still listed, so observers are not told.
            rebuildObject(*found); // another provider still lists it
            return;
        }
        // Copied out because the log line comes after the entry is gone and the lock released.
        name = found->description.localizedName;
        _entries.erase(found);
        ++_generation;
    }
    LOG_INFO("Media: device removed: {}", name);
    changed();
}

void DeviceMonitor::rebuildObject(Entry& entry)
{
    // There must be at least one source, and `_mutex` must be held. The first source is the one
    // whose elements the new object will make.
    GstDevice* source = entry.sources.front();
    switch (entry.direction) {
    case Direction::video:
        entry.object = std::make_shared<CaptureDevice>(entry.description, MediaType::video, source);
        break;
    case Direction::microphone:
        entry.object = std::make_shared<CaptureDevice>(entry.description, MediaType::audio, source);
        break;
    case Direction::output:
        entry.object = std::make_shared<OutputDevice>(entry.description, source);
        break;
    }
}

void DeviceMonitor::changed()
{
    // May be called on a provider's thread, while observers run on the main queue. Each change
    // queues a round of its own, and an observer reads the list as it stands by then.
    foundation::DispatchQueue::main().async([this] {
        std::vector<Observer> observers;
        {
            // The observers are copied so that they run without the lock and may query the
            // monitor, or add and remove observers, from inside the call.
            std::lock_guard lock(_mutex);
            for (const auto& [token, observer] : _observers)
                observers.push_back(observer);
        }
        for (const auto& observer : observers)
            observer();
    });
}

std::vector<std::shared_ptr<CaptureDevice>> DeviceMonitor::captureDevices(MediaType type) const
{
    std::lock_guard lock(_mutex);
    std::vector<std::shared_ptr<CaptureDevice>> devices;
    // The casts below rest on `rebuildObject`, which makes a `CaptureDevice` for both of these
    // directions.
    Direction wanted = type == MediaType::video ? Direction::video : Direction::microphone;
    for (const auto& entry : _entries)
        if (entry.direction == wanted)
            devices.push_back(std::static_pointer_cast<CaptureDevice>(entry.object));
    return devices;
}

std::vector<std::shared_ptr<OutputDevice>> DeviceMonitor::outputDevices() const
{
    std::lock_guard lock(_mutex);
    std::vector<std::shared_ptr<OutputDevice>> devices;
    for (const auto& entry : _entries)
        if (entry.direction == Direction::output)
            devices.push_back(std::static_pointer_cast<OutputDevice>(entry.object));
    return devices;
}

std::shared_ptr<CaptureDevice> DeviceMonitor::captureDevice(const std::string& uniqueID) const
{
    // Cameras are searched before microphones, so a camera wins if both have the ID. Each list is
    // a copy taken under the lock, and the search itself runs without it.
    for (auto type : {MediaType::video, MediaType::audio})
        for (auto& device : captureDevices(type))
            if (device->uniqueID() == uniqueID)
                return device;
    return nullptr;
}

std::shared_ptr<OutputDevice> DeviceMonitor::outputDevice(const std::string& uniqueID) const
{
    for (auto& device : outputDevices())
        if (device->uniqueID() == uniqueID)
            return device;
    return nullptr;
}

std::uint64_t DeviceMonitor::generation() const
{
    // Rises when an entry appears or goes and when a running monitor stops, so a caller can
    // compare two readings to learn whether the list changed.
    std::lock_guard lock(_mutex);
    return _generation;
}

int DeviceMonitor::addObserver(Observer observer)
{
    std::lock_guard lock(_mutex);
    // The token is the only handle for removal. A new observer is not called for devices already
    // listed, so it should read the list itself.
    int token = _nextToken++;
    _observers.emplace(token, std::move(observer));
    return token;
}

void DeviceMonitor::removeObserver(int token)
{
    std::lock_guard lock(_mutex);
    // An unknown token, or one removed before, has no effect.
    _observers.erase(token);
}

} // namespace media
