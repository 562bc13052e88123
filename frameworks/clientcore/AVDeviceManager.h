#pragma once

#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <map>
#include <memory>
#include <vector>

namespace clientcore {

class AVDeviceManagerProtocol;
using AVDeviceList = std::vector<std::shared_ptr<AVDevice>>;

// The app's device policy, which the core asks, in this order of need.
class DevicePreferenceDelegateProtocol {
public:
    virtual ~DevicePreferenceDelegateProtocol() = default;
    // Called once, before any decision.
    virtual void setDevicePreferenceDelegator(const std::weak_ptr<AVDeviceManagerProtocol>& manager) = 0;
    virtual void updatePairedDevices(const AVDeviceList& devices, DeviceType type) = 0;
    virtual void deviceWasSelected(const std::shared_ptr<AVDevice>& device, DeviceType type) = 0;
    // Which of the added devices to switch to; null keeps the current one.
    virtual std::shared_ptr<AVDevice> deviceToAutoSelectInResponseToAddition(const AVDeviceList& devices,
                                                                             DeviceType type) = 0;
    // Which device to use now that the selected one is gone; null: the first available.
    virtual std::shared_ptr<AVDevice>
    deviceToAutoSelectInResponseToCurrentDeviceNoLongerValid(DeviceType type) = 0;
};

class AVDeviceManagerEvents final {
public:
    basecore::EventWithMetadata<std::shared_ptr<AVDevice>> deviceAutoSelected;
    basecore::EventWithMetadata<std::shared_ptr<AVDevice>> deviceAdded;
    basecore::EventWithMetadata<std::shared_ptr<AVDevice>> pairedDeviceAdded;
    basecore::EventWithMetadata<std::shared_ptr<AVDevice>> deviceRemoved;
    basecore::EventWithMetadata<std::shared_ptr<AVDevice>> noDevicesAvailableAfterRemovingDevice;
    basecore::EventWithMetadata<DeviceType> noDevicesAvailable;
};

// The cameras, microphones and speakers, and the selected one of each.
class AVDeviceManagerProtocol {
public:
    virtual ~AVDeviceManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<AVDeviceList>> cameraDevices() const = 0;
    virtual std::shared_ptr<const talvo::Property<AVDeviceList>> microphoneDevices() const = 0;
    virtual std::shared_ptr<const talvo::Property<AVDeviceList>> speakerDevices() const = 0;
    virtual std::shared_ptr<const talvo::Property<AVDeviceList>> devices(DeviceType type) const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> noCameraAvailable() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> noMicrophoneAvailable() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> noSpeakerAvailable() const = 0;
    // No microphone or no speaker: no usable audio.
    virtual std::shared_ptr<const talvo::Property<bool>> noAudioDeviceAvailable() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<AVDevice>>> selectedCamera() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<AVDevice>>> selectedMicrophone() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<AVDevice>>> selectedSpeaker() const = 0;
    virtual void selectCamera(const std::shared_ptr<AVDevice>& device) = 0;
    virtual void selectMicrophone(const std::shared_ptr<AVDevice>& device) = 0;
    virtual void selectSpeaker(const std::shared_ptr<AVDevice>& device) = 0;
    virtual const AVDeviceManagerEvents& events() const = 0;
};

// Over a device source: the platform's media layer reports devices coming and going through
// `devicesAdded` and `deviceRemoved` (the simulated devices of the media layer by default).
class AVDeviceManager final : public AVDeviceManagerProtocol,
                              public std::enable_shared_from_this<AVDeviceManager> {
public:
    static std::shared_ptr<AVDeviceManager> create(std::shared_ptr<DevicePreferenceDelegateProtocol> delegate,
                                                   AVDeviceList initialDevices);
    // A camera, a microphone and a speaker, built in.
    static AVDeviceList simulatedDevices();

    std::shared_ptr<const talvo::Property<AVDeviceList>> cameraDevices() const override
    {
        return devices(DeviceType::camera);
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> microphoneDevices() const override
    {
        return devices(DeviceType::microphone);
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> speakerDevices() const override
    {
        return devices(DeviceType::speaker);
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> devices(DeviceType type) const override
    {
        return _lists.at(type);
    }
    std::shared_ptr<const talvo::Property<bool>> noCameraAvailable() const override
    {
        return _none.at(DeviceType::camera);
    }
    std::shared_ptr<const talvo::Property<bool>> noMicrophoneAvailable() const override
    {
        return _none.at(DeviceType::microphone);
    }
    std::shared_ptr<const talvo::Property<bool>> noSpeakerAvailable() const override
    {
        return _none.at(DeviceType::speaker);
    }
    std::shared_ptr<const talvo::Property<bool>> noAudioDeviceAvailable() const override { return _noAudio; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<AVDevice>>> selectedCamera() const override
    {
        return _selected.at(DeviceType::camera);
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<AVDevice>>> selectedMicrophone() const override
    {
        return _selected.at(DeviceType::microphone);
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<AVDevice>>> selectedSpeaker() const override
    {
        return _selected.at(DeviceType::speaker);
    }
    void selectCamera(const std::shared_ptr<AVDevice>& device) override
    {
        select(device, DeviceType::camera);
    }
    void selectMicrophone(const std::shared_ptr<AVDevice>& device) override
    {
        select(device, DeviceType::microphone);
    }
    void selectSpeaker(const std::shared_ptr<AVDevice>& device) override
    {
        select(device, DeviceType::speaker);
    }
    const AVDeviceManagerEvents& events() const override { return _events; }

    // --- Inputs of the media layer --------------------------------------------------------------
    // Devices of any types that appeared; the delegate decides whether to switch to one.
    void devicesAdded(const AVDeviceList& devices);
    // The devices the media layer finds at its start: handled as added devices (the delegate still
    // chooses), but nothing was plugged in, so no added or automatic-selection event is raised.
    void devicesFound(const AVDeviceList& devices);
    void deviceRemoved(const std::shared_ptr<AVDevice>& device);

private:
    explicit AVDeviceManager(std::shared_ptr<DevicePreferenceDelegateProtocol> delegate);
    void select(const std::shared_ptr<AVDevice>& device, DeviceType type);
    enum class Announce { no, yes };
    void addDevices(const AVDeviceList& devices, Announce announce);
    void autoSelect(const std::shared_ptr<AVDevice>& device, DeviceType type,
                    Announce announce = Announce::yes);

    std::shared_ptr<DevicePreferenceDelegateProtocol> _delegate;
    std::map<DeviceType, std::shared_ptr<talvo::StoredProperty<AVDeviceList>>> _lists;
    std::map<DeviceType, std::shared_ptr<const talvo::Property<bool>>> _none;
    std::map<DeviceType, std::shared_ptr<talvo::StoredProperty<std::shared_ptr<AVDevice>>>> _selected;
    std::shared_ptr<const talvo::Property<bool>> _noAudio;
    AVDeviceManagerEvents _events;
};

} // namespace clientcore
