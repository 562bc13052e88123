#pragma once

#include "app/devices/DevicePriorityList.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string>
#include <vector>

namespace basecore {
class UserDefaultsProtocol;
}

namespace app {

using clientcore::DeviceType;

// The application's device policy: a learned priority list per device type, ranked up on every
// selection, deciding which device the meeting core switches to when devices are added or the current
// one is gone, and kept in the user defaults across restarts. App scope, made before the meeting core,
// which it serves as the device-preference delegate. Main thread only.
class DevicePreferenceManagerProtocol : public clientcore::DevicePreferenceDelegateProtocol {
public:
    virtual std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedCameras() const = 0;
    virtual std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedMicrophones() const = 0;
    virtual std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedSpeakers() const = 0;
    // The local configuration file's preferred devices by name, most preferred first: they lead the
    // lists until a device of that name is learned.
    virtual void loadFromConfigFile(const std::vector<std::string>& preferredCameras,
                                    const std::vector<std::string>& preferredMicrophones,
                                    const std::vector<std::string>& preferredSpeakers) = 0;
    virtual void removeFromPriorityList(const std::shared_ptr<AVDevice>& device, DeviceType type) = 0;
    // Takes `devices` as the learned list of `type`, then switches to its head when another device of
    // the type is in use.
    virtual void reOrderDeviceList(AVDeviceList devices, DeviceType type) = 0;
};

class DevicePreferenceManager final : public DevicePreferenceManagerProtocol {
public:
    // Reads the learned lists (migrating an older scheme's once) and saves each at once and after every
    // change. A stored value that is not an archive of a device list counts as absent.
    DevicePreferenceManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                            std::shared_ptr<DevicePriorityListProtocol> cameraPriorityList,
                            std::shared_ptr<DevicePriorityListProtocol> microphonePriorityList,
                            std::shared_ptr<DevicePriorityListProtocol> speakerPriorityList);

    // DevicePreferenceDelegateProtocol. Until the core hands its device manager over, a decision is
    // none and a selection is not learned.
    void
    setDevicePreferenceDelegator(const std::weak_ptr<clientcore::AVDeviceManagerProtocol>& manager) override;
    void updatePairedDevices(const AVDeviceList& devices, DeviceType type) override;
    void deviceWasSelected(const std::shared_ptr<AVDevice>& device, DeviceType type) override;
    std::shared_ptr<AVDevice> deviceToAutoSelectInResponseToAddition(const AVDeviceList& devices,
                                                                     DeviceType type) override;
    std::shared_ptr<AVDevice>
    deviceToAutoSelectInResponseToCurrentDeviceNoLongerValid(DeviceType type) override;

    std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedCameras() const override
    {
        return _prioritizedCameras;
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedMicrophones() const override
    {
        return _prioritizedMicrophones;
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedSpeakers() const override
    {
        return _prioritizedSpeakers;
    }
    void loadFromConfigFile(const std::vector<std::string>& preferredCameras,
                            const std::vector<std::string>& preferredMicrophones,
                            const std::vector<std::string>& preferredSpeakers) override;
    void removeFromPriorityList(const std::shared_ptr<AVDevice>& device, DeviceType type) override;
    void reOrderDeviceList(AVDeviceList devices, DeviceType type) override;

private:
    DevicePriorityListProtocol& priorityList(DeviceType type) const;
    void loadFromUserDefaults();
    void savePreviousDevicesToUserDefaults(DeviceType type);
    std::shared_ptr<AVDevice> decisionForAddedDevice(const std::shared_ptr<AVDevice>& device, DeviceType type,
                                                     clientcore::AVDeviceManagerProtocol& manager);
    bool currentDeviceIsBuiltIn(const AVDevice& device, DeviceType type,
                                const clientcore::AVDeviceManagerProtocol& manager) const;
    void conditionallyAutoSelectDeviceAfterReorder(DeviceType type);
    bool linkMicrophoneAndSpeaker() const;

    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::weak_ptr<clientcore::AVDeviceManagerProtocol> _avDeviceManager;
    std::shared_ptr<DevicePriorityListProtocol> _cameraPriorityList;
    std::shared_ptr<DevicePriorityListProtocol> _microphonePriorityList;
    std::shared_ptr<DevicePriorityListProtocol> _speakerPriorityList;
    std::shared_ptr<talvo::PassThroughProperty<AVDeviceList>> _prioritizedCameras;
    std::shared_ptr<talvo::PassThroughProperty<AVDeviceList>> _prioritizedMicrophones;
    std::shared_ptr<talvo::PassThroughProperty<AVDeviceList>> _prioritizedSpeakers;
    talvo::TalvoUpdater _updater;
};

} // namespace app
