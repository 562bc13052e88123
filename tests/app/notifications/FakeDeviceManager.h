/*
 * Answers the device manager interface from plain stored properties, so tests need no real
 * devices. The constructor creates one list and one selection per device type, and the accessors
 * hand out those same objects for the fake's whole life, so a subscriber sees later changes.
 * Selecting a device stores it in its property and raises no event. Events travel separately: code
 * under test subscribes through events(), and the test triggers the very same object through
 * raise.
 */
#pragma once

#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <map>
#include <memory>

namespace notificationstest {

// A device manager whose events the test raises; selections are recorded in the selected properties.
class FakeDeviceManager final : public clientcore::AVDeviceManagerProtocol {
public:
    using Device = std::shared_ptr<clientcore::AVDevice>;
    using DeviceType = clientcore::DeviceType;

    // Both maps get an entry for each of the three types here. The accessors rely on it, since
    // at() throws for a missing key, and so do the select methods, which dereference the entry at
    // once.
    FakeDeviceManager()
    {
        for (auto type : {DeviceType::camera, DeviceType::microphone, DeviceType::speaker}) {
            _lists[type] =
                std::make_shared<talvo::StoredProperty<clientcore::AVDeviceList>>(clientcore::AVDeviceList{});
            _selected[type] = std::make_shared<talvo::StoredProperty<Device>>(nullptr);
        }
        _none = std::make_shared<talvo::StoredProperty<bool>>(false);
    }

    std::shared_ptr<const talvo::Property<clientcore::AVDeviceList>> cameraDevices() const override
    {
        return devices(DeviceType::camera);
    }
    std::shared_ptr<const talvo::Property<clientcore::AVDeviceList>> microphoneDevices() const override
    {
        return devices(DeviceType::microphone);
    }
    std::shared_ptr<const talvo::Property<clientcore::AVDeviceList>> speakerDevices() const override
    {
        return devices(DeviceType::speaker);
    }
    std::shared_ptr<const talvo::Property<clientcore::AVDeviceList>> devices(DeviceType type) const override
    {
        // The method is const, so operator[] is not available; at() throws std::out_of_range for a
        // type the constructor did not enter.
        return _lists.at(type);
    }
    // The four "none available" answers share one flag that stays false, even though the device
    // lists are empty.
    std::shared_ptr<const talvo::Property<bool>> noCameraAvailable() const override { return _none; }
    std::shared_ptr<const talvo::Property<bool>> noMicrophoneAvailable() const override { return _none; }
    std::shared_ptr<const talvo::Property<bool>> noSpeakerAvailable() const override { return _none; }
    std::shared_ptr<const talvo::Property<bool>> noAudioDeviceAvailable() const override { return _none; }
    std::shared_ptr<const talvo::Property<Device>> selectedCamera() const override
    {
        return _selected.at(DeviceType::camera);
    }
    std::shared_ptr<const talvo::Property<Device>> selectedMicrophone() const override
    {
        return _selected.at(DeviceType::microphone);
    }
    std::shared_ptr<const talvo::Property<Device>> selectedSpeaker() const override
    {
        return _selected.at(DeviceType::speaker);
    }
    // Passing null clears the selection, which is also the state it starts in.
    void selectCamera(const Device& device) override { _selected[DeviceType::camera]->setValue(device); }
    void selectMicrophone(const Device& device) override
    {
        _selected[DeviceType::microphone]->setValue(device);
    }
    void selectSpeaker(const Device& device) override { _selected[DeviceType::speaker]->setValue(device); }
    const clientcore::AVDeviceManagerEvents& events() const override { return raise; }

    // The test raises the core's events through it.
    clientcore::AVDeviceManagerEvents raise;

private:
    std::map<DeviceType, std::shared_ptr<talvo::StoredProperty<clientcore::AVDeviceList>>> _lists;
    std::map<DeviceType, std::shared_ptr<talvo::StoredProperty<Device>>> _selected;
    std::shared_ptr<talvo::StoredProperty<bool>> _none;
};

} // namespace notificationstest
