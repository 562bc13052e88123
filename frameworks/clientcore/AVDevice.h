#pragma once

#include "frameworks/clientcore/Enumerations.h"

#include "platform/foundation/KeyedArchiver.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace clientcore {

enum class BuiltInAudioInputType { unknown, internal, headset, other };
enum class BuiltInAudioOutputType { unknown, internal, headphones, other };

// The kind of device, for its icon.
enum class AVDeviceKind {
    camera,
    cameraExternal,
    microphone,
    microphoneExternal,
    usbCamera,
    speaker,
    headphones,
    usbAudio
};

// A camera, microphone or speaker. Devices are equal when they are the same device: the same type and
// identifier (for a device without an identifier, such as a camera named in a configuration file, the
// same name), so a device read back from an archive equals the live one.
//
// Archived with the keyed archiver under "Zelk.AVDevice" (the app maps the class name once at
// start-up; the class's own name is the same).
class AVDevice : public foundation::Coding {
public:
    static constexpr std::string_view kArchiveClassName = "Zelk.AVDevice";

    AVDevice(std::string identifier, std::string name, std::string sourceName);
    // A copy of another device's values (not of its paired device's identity).
    explicit AVDevice(const AVDevice& fromAVDevice) = default;
    ~AVDevice() override = default;

    const std::string& identifier() const { return _identifier; }
    const std::string& name() const { return _name; }
    // The device as the state dump names it: its name.
    const std::string& description() const { return _name; }
    const std::string& sourceName() const { return _sourceName; }
    std::optional<DeviceType> deviceType() const { return _deviceType; }
    std::optional<AVDeviceKind> type() const { return _type; }
    bool isDefault() const { return _isDefault; }
    bool isBlacklisted() const { return _isBlacklisted; }
    bool isBuiltIn() const { return _isBuiltIn; }
    bool hasPairedDevice() const { return _pairedDevice != nullptr; }
    const std::shared_ptr<AVDevice>& pairedDevice() const { return _pairedDevice; }
    std::optional<BuiltInAudioInputType> builtInAudioInputType() const { return _builtInInput; }
    std::optional<BuiltInAudioOutputType> builtInAudioOutputType() const { return _builtInOutput; }

    void setDeviceType(std::optional<DeviceType> type) { _deviceType = type; }
    void setType(std::optional<AVDeviceKind> type) { _type = type; }
    void setIsDefault(bool value) { _isDefault = value; }
    void setIsBlacklisted(bool value) { _isBlacklisted = value; }
    void setIsBuiltIn(bool value) { _isBuiltIn = value; }
    // A shared reference: pairing two devices with each other makes them hold each other, so whoever
    // pairs them clears one side when they are let go.
    void setPairedDevice(std::shared_ptr<AVDevice> device) { _pairedDevice = std::move(device); }
    void setBuiltInAudioInputType(std::optional<BuiltInAudioInputType> type) { _builtInInput = type; }
    void setBuiltInAudioOutputType(std::optional<BuiltInAudioOutputType> type) { _builtInOutput = type; }

    bool operator==(const AVDevice& other) const;

    std::string_view archiveClassName() const override { return kArchiveClassName; }
    void encode(foundation::KeyedArchiver& coder) const override;
    // Refuses an archive without a name or with an unknown device type.
    static std::shared_ptr<AVDevice> decode(foundation::KeyedUnarchiver& coder);

private:
    std::string _identifier;
    std::string _name;
    std::string _sourceName;
    std::optional<DeviceType> _deviceType;
    std::optional<AVDeviceKind> _type;
    bool _isDefault = false;
    bool _isBlacklisted = false;
    bool _isBuiltIn = false;
    std::shared_ptr<AVDevice> _pairedDevice;
    std::optional<BuiltInAudioInputType> _builtInInput;
    std::optional<BuiltInAudioOutputType> _builtInOutput;
};

// Equality of devices held by pointer: the same device (or both null).
bool sameDevice(const std::shared_ptr<const AVDevice>& a, const std::shared_ptr<const AVDevice>& b);

} // namespace clientcore
