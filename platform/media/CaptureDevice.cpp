/*
 * Wraps a GStreamer device together with the description the monitor read for it, and turns it
 * into pipeline elements on demand. The static lists hold nothing of their own: each asks the
 * shared `DeviceMonitor`.
 */
#include "platform/media/CaptureDevice.h"

#include "platform/foundation/Log.h"
#include "platform/media/DeviceMonitor.h"

#include <gst/gst.h>

namespace media {

// The extra reference keeps the GStreamer device alive after the monitor lets go of it, so
// `createElement` can still be called; the destructor gives it back.
MediaDevice::MediaDevice(DeviceDescription description, GstDevice* device)
    : _description(std::move(description))
    , _device(device ? GST_DEVICE(gst_object_ref(device)) : nullptr)
{
}

MediaDevice::~MediaDevice()
{
    if (_device)
        gst_object_unref(_device);
}

std::string MediaDevice::debugDescription() const
{
    return _description.localizedName + " (" + _description.uniqueID + ")";
}

GstElement* MediaDevice::createElement(const char* name) const
{
    // A null device takes the same path as a failed creation.
    GstElement* element = _device ? gst_device_create_element(_device, name) : nullptr;
    if (!element)
        LOG_WARNING("Media: {} cannot make an element", debugDescription());
    return element;
}

CaptureDevice::CaptureDevice(DeviceDescription description, MediaType mediaType, GstDevice* device)
    : MediaDevice(std::move(description), device)
    , _mediaType(mediaType)
{
}

std::vector<std::shared_ptr<CaptureDevice>> CaptureDevice::devices(MediaType type)
{
    return DeviceMonitor::shared()->captureDevices(type);
}

OutputDevice::OutputDevice(DeviceDescription description, GstDevice* device)
    : MediaDevice(std::move(description), device)
{
}

std::vector<std::shared_ptr<OutputDevice>> OutputDevice::devices()
{
    return DeviceMonitor::shared()->outputDevices();
}

} // namespace media
