#pragma once

#include "platform/media/MediaType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _GstDevice;
struct _GstElement;

namespace media {

// What the device monitor knows of one device, whichever providers list it.
struct DeviceDescription {
    // Stable across runs and across providers: the camera's device node path, the sound server's
    // node name, or the simulated device's own identifier.
    std::string uniqueID;
    std::string localizedName;
    bool isDefault = false;
    DeviceTransport transportType = DeviceTransport::unknown;
    // A headset's microphone or its earphones.
    bool isHeadset = false;
    // The other half of a headset, when the device is one.
    std::optional<std::string> pairedUniqueID;
    bool isSimulated = false;
};

// A device the monitor lists. Immutable; a device that is unplugged stays a valid object, but inputs
// made from it fail.
class MediaDevice {
public:
    virtual ~MediaDevice();
    MediaDevice(const MediaDevice&) = delete;
    MediaDevice& operator=(const MediaDevice&) = delete;

    const DeviceDescription& description() const { return _description; }
    const std::string& uniqueID() const { return _description.uniqueID; }
    const std::string& localizedName() const { return _description.localizedName; }
    bool isDefault() const { return _description.isDefault; }
    bool isBuiltIn() const { return _description.transportType == DeviceTransport::builtIn; }
    DeviceTransport transportType() const { return _description.transportType; }
    bool isHeadset() const { return _description.isHeadset; }
    const std::optional<std::string>& pairedUniqueID() const { return _description.pairedUniqueID; }
    bool isSimulated() const { return _description.isSimulated; }
    // "<name> (<uniqueID>)", for logs.
    std::string debugDescription() const;

    // A new element that produces (capture devices) or consumes (output devices) the device's media,
    // or null (logged) when the device can no longer make one. Media threads only.
    _GstElement* createElement(const char* name) const;

protected:
    MediaDevice(DeviceDescription description, _GstDevice* device);

private:
    DeviceDescription _description;
    _GstDevice* _device; // a reference of our own
};

// A camera or a microphone (`AVCaptureDevice`).
class CaptureDevice final : public MediaDevice {
public:
    CaptureDevice(DeviceDescription description, MediaType mediaType, _GstDevice* device);
    MediaType mediaType() const { return _mediaType; }
    bool hasMediaType(MediaType type) const { return _mediaType == type; }

    // The process monitor's present devices of a media type, in its order (the order they appeared).
    static std::vector<std::shared_ptr<CaptureDevice>> devices(MediaType type);

private:
    MediaType _mediaType;
};

// A speaker or earphones.
class OutputDevice final : public MediaDevice {
public:
    OutputDevice(DeviceDescription description, _GstDevice* device);

    static std::vector<std::shared_ptr<OutputDevice>> devices();
};

} // namespace media
