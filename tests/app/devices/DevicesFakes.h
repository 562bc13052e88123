/*
 * Stands in for the permission, restart and device services with plain in-memory objects. State
 * sits in public stored properties: a test writes to them directly, while the code under test gets
 * the same objects through the protocol getters as read-only properties, so a write is visible
 * through a getter obtained earlier. Calls that would reach the system are instead counted or
 * appended to a list for the test to compare. Device selection does both, logging the call and
 * updating the selected device.
 */
#pragma once

#include "app/services/RestartMeetingLaunchManagerProtocol.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <memory>
#include <string>
#include <vector>

// The neighbours of the device managers as their tests see them.
namespace devicestest {

using clientcore::PermissionsGrantStatus;
using Status = clientcore::PermissionsGrantStatus;

// T comes from the argument, so the argument fixes the property's type: stored(false) holds a
// bool, and stored(Device{}) holds a null device pointer.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// A device of `type` whose identifier is its name.
inline std::shared_ptr<clientcore::AVDevice>
device(const std::string& name, clientcore::DeviceType type = clientcore::DeviceType::camera)
{
    auto made = std::make_shared<clientcore::AVDevice>(name, name, "test");
    made->setDeviceType(type);
    return made;
}

// Keeps the order of the list and any duplicates; an empty list gives an empty result. Each
// pointer is dereferenced, so none may be null.
inline std::vector<std::string> names(const std::vector<std::shared_ptr<clientcore::AVDevice>>& devices)
{
    std::vector<std::string> result;
    for (const auto& d : devices)
        result.push_back(d->name());
    return result;
}

// Statuses the test sets; a refresh or a request changes nothing unless `grantOnRefresh` holds.
class FakePermissions final : public clientcore::PermissionManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<Status>> microphoneStatus() const override { return microphone; }
    std::shared_ptr<const talvo::Property<Status>> cameraStatus() const override { return camera; }
    std::shared_ptr<const talvo::Property<Status>> accessibilityStatus() const override { return other; }
    std::shared_ptr<const talvo::Property<Status>> status(clientcore::PermissionsDevice device) const override
    {
        // Any device other than the microphone and camera shares the one property that
        // accessibilityStatus() also returns, so changing it changes them all together.
        switch (device) {
        case clientcore::PermissionsDevice::microphone:
            return microphone;
        case clientcore::PermissionsDevice::camera:
            return camera;
        default:
            return other;
        }
    }
    void refreshPermissionStatus() override { ++refreshes; }
    // The callback is dropped without being called, so code waiting for an answer from here gets
    // none; a test moves a status with set() instead.
    void requestAccess(clientcore::PermissionsDevice, std::function<void(Status)>) override {}
    void openPrivacyPane(clientcore::PermissionsDevice device) override { panesOpened.push_back(device); }
    bool mediaPermissionUndecided() const override { return false; }

    // The two writes are separate, microphone first. Going from granted/granted to denied/denied
    // passes through denied/granted, and an observer of the microphone property can see that
    // middle state.
    void set(Status mic, Status cam)
    {
        microphone->setValue(mic);
        camera->setValue(cam);
    }

    std::shared_ptr<talvo::StoredProperty<Status>> microphone = stored(Status::granted);
    std::shared_ptr<talvo::StoredProperty<Status>> camera = stored(Status::granted);
    std::shared_ptr<talvo::StoredProperty<Status>> other = stored(Status::granted);
    int refreshes = 0;
    std::vector<clientcore::PermissionsDevice> panesOpened;
};

class FakeRestart final : public app::RestartMeetingLaunchManagerProtocol {
public:
    void restartIntoMeeting() override { ++restarts; }
    void joinMeetingAfterRestart() override {}
    bool shouldJoinMeeetingAfterRestart() const override { return false; }
    int restarts = 0;
};

} // namespace devicestest

namespace devicestest {

// Present and selected devices as the test sets them; selections are recorded and take effect.
class FakeDeviceManager final : public clientcore::AVDeviceManagerProtocol {
public:
    using List = clientcore::AVDeviceList;
    using Device = std::shared_ptr<clientcore::AVDevice>;
    using DeviceType = clientcore::DeviceType;

    std::shared_ptr<const talvo::Property<List>> cameraDevices() const override { return cameras; }
    std::shared_ptr<const talvo::Property<List>> microphoneDevices() const override { return microphones; }
    std::shared_ptr<const talvo::Property<List>> speakerDevices() const override { return speakers; }
    std::shared_ptr<const talvo::Property<List>> devices(DeviceType type) const override
    {
        return list(type);
    }
    std::shared_ptr<const talvo::Property<bool>> noCameraAvailable() const override { return noCamera; }
    std::shared_ptr<const talvo::Property<bool>> noMicrophoneAvailable() const override
    {
        return noMicrophone;
    }
    std::shared_ptr<const talvo::Property<bool>> noSpeakerAvailable() const override { return noSpeaker; }
    // Follows the speaker flag alone; raising noMicrophone has no effect on it.
    std::shared_ptr<const talvo::Property<bool>> noAudioDeviceAvailable() const override { return noSpeaker; }
    std::shared_ptr<const talvo::Property<Device>> selectedCamera() const override { return camera; }
    std::shared_ptr<const talvo::Property<Device>> selectedMicrophone() const override { return microphone; }
    std::shared_ptr<const talvo::Property<Device>> selectedSpeaker() const override { return speaker; }
    void selectCamera(const Device& device) override { select(camera, device, "camera"); }
    void selectMicrophone(const Device& device) override { select(microphone, device, "microphone"); }
    void selectSpeaker(const Device& device) override { select(speaker, device, "speaker"); }
    const clientcore::AVDeviceManagerEvents& events() const override { return _events; }

    // Returns the writable property, so a test can fill the list of a given type. The speaker case
    // leaves the switch and shares the final return, which gives every path a result.
    std::shared_ptr<talvo::StoredProperty<List>> list(DeviceType type) const
    {
        switch (type) {
        case DeviceType::camera:
            return cameras;
        case DeviceType::microphone:
            return microphones;
        case DeviceType::speaker:
            break;
        }
        return speakers;
    }

    std::shared_ptr<talvo::StoredProperty<List>> cameras = stored(List{});
    std::shared_ptr<talvo::StoredProperty<List>> microphones = stored(List{});
    std::shared_ptr<talvo::StoredProperty<List>> speakers = stored(List{});
    // Set by hand and not derived from the lists: emptying cameras leaves noCamera at false until
    // the test raises it.
    std::shared_ptr<talvo::StoredProperty<bool>> noCamera = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> noMicrophone = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> noSpeaker = stored(false);
    // A null device means nothing is selected, which is how all three slots start.
    std::shared_ptr<talvo::StoredProperty<Device>> camera = stored(Device{});
    std::shared_ptr<talvo::StoredProperty<Device>> microphone = stored(Device{});
    std::shared_ptr<talvo::StoredProperty<Device>> speaker = stored(Device{});
    // "microphone Headset", ... in the order asked.
    std::vector<std::string> selections;

private:
    // The log entry is written before the slot changes, so if an observer of the slot selects
    // something in turn, the log still reads in call order. A null device is accepted and logged,
    // for example as "camera none". The device need not be in the matching list, and selecting the
    // current one again adds another entry.
    void select(const std::shared_ptr<talvo::StoredProperty<Device>>& slot, const Device& device,
                const char* kind)
    {
        selections.push_back(std::string(kind) + " " + (device ? device->name() : "none"));
        slot->setValue(device);
    }
    clientcore::AVDeviceManagerEvents _events;
};

} // namespace devicestest
