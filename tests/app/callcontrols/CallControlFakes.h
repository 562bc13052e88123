/*
 * Supplies in-memory implementations of the mute, device, permission, join flow and leave
 * interfaces that call controls depend on. State lives in shared stored properties: a test writes
 * to a public member, and the getters hand out the same object as a read-only property, so the new
 * value is visible to whoever already holds it. Actions that matter to tests append to a list, in
 * call order, while the other overrides do nothing. The flags are independent of one another, so a
 * test has to set each one its scenario needs.
 */
#pragma once

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "tests/app/support/ContentShareFakes.h"
#include "tests/app/support/PairedConnectionFakes.h"

#include <memory>
#include <string>
#include <vector>

// Settable stand-ins for the meeting core's and the join flow's inputs of the call controls, each
// recording the calls the controls make.
namespace callcontrolstest {

using apptest::FakePairedConnection;

// The property type is deduced from the argument, so stored(true) makes a bool property. Callers
// wanting a null pointer property therefore pass a typed empty pointer, as a bare nullptr would
// deduce the wrong type.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}
using Flag = std::shared_ptr<talvo::StoredProperty<bool>>;
using ReadFlag = std::shared_ptr<const talvo::Property<bool>>;

// Starts with every flag true, so a test only turns off what its case is about. Clearing one flag
// leaves the rest alone: setting connected to false still leaves computerAudio true.
class FakeMuteControlManager final : public clientcore::MuteControlManagerProtocol {
public:
    Flag computerAudio = stored(true), connected = stored(true), videoAvailableFlag = stored(true),
         camera = stored(true), videoConnectedFlag = stored(true);
    ReadFlag computerAudioInUse() const override { return computerAudio; }
    ReadFlag audioConnected() const override { return connected; }
    ReadFlag videoAvailable() const override { return videoAvailableFlag; }
    ReadFlag cameraInUse() const override { return camera; }
    ReadFlag videoConnected() const override { return videoConnectedFlag; }
};

class FakeDevices final : public clientcore::AVDeviceManagerProtocol {
public:
    // These flags are not derived from the device list. Both start false, meaning devices are
    // available, although the list itself is empty.
    Flag noMicrophone = stored(false), noCamera = stored(false);
    std::shared_ptr<const talvo::Property<clientcore::AVDeviceList>> cameraDevices() const override
    {
        return _list;
    }
    std::shared_ptr<const talvo::Property<clientcore::AVDeviceList>> microphoneDevices() const override
    {
        return _list;
    }
    std::shared_ptr<const talvo::Property<clientcore::AVDeviceList>> speakerDevices() const override
    {
        return _list;
    }
    // The device type is ignored: this and the three getters above return one shared list.
    std::shared_ptr<const talvo::Property<clientcore::AVDeviceList>>
    devices(clientcore::DeviceType) const override
    {
        return _list;
    }
    ReadFlag noCameraAvailable() const override { return noCamera; }
    ReadFlag noMicrophoneAvailable() const override { return noMicrophone; }
    ReadFlag noSpeakerAvailable() const override { return _no; }
    // Follows the microphone flag, so setting noMicrophone to true also reports that no audio
    // device is available, while the speaker flag stays false.
    ReadFlag noAudioDeviceAvailable() const override { return noMicrophone; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::AVDevice>>>
    selectedCamera() const override
    {
        return _device;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::AVDevice>>>
    selectedMicrophone() const override
    {
        return _device;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::AVDevice>>>
    selectedSpeaker() const override
    {
        return _device;
    }
    // Selecting a device changes nothing, so the selected camera, microphone and speaker remain
    // null afterwards.
    void selectCamera(const std::shared_ptr<clientcore::AVDevice>&) override {}
    void selectMicrophone(const std::shared_ptr<clientcore::AVDevice>&) override {}
    void selectSpeaker(const std::shared_ptr<clientcore::AVDevice>&) override {}
    const clientcore::AVDeviceManagerEvents& events() const override { return _events; }

private:
    Flag _no = stored(false);
    std::shared_ptr<talvo::StoredProperty<clientcore::AVDeviceList>> _list =
        stored(clientcore::AVDeviceList{});
    // One property serves all three selections. It holds a typed null pointer, so code reading a
    // selection has to cope with there being no device.
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::AVDevice>>> _device =
        stored(std::shared_ptr<clientcore::AVDevice>());
    clientcore::AVDeviceManagerEvents _events;
};

// Keeps two statuses, microphone and camera, both granted at first. A test that wants a request to
// matter sets one to another status beforehand, and requestAccess then turns it back to granted.
class FakePermissions final : public clientcore::PermissionManagerProtocol {
public:
    using Status = std::shared_ptr<talvo::StoredProperty<clientcore::PermissionsGrantStatus>>;
    Status microphone = stored(clientcore::PermissionsGrantStatus::granted);
    Status camera = stored(clientcore::PermissionsGrantStatus::granted);
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>>
    microphoneStatus() const override
    {
        return microphone;
    }
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>> cameraStatus() const override
    {
        return camera;
    }
    // Shares the camera's status, so changing camera in a test changes this one too.
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>>
    accessibilityStatus() const override
    {
        return camera;
    }
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>>
    status(clientcore::PermissionsDevice device) const override
    {
        // Any device other than the microphone gets the camera's status, and requestAccess below
        // makes the same choice.
        return device == clientcore::PermissionsDevice::microphone ? microphone : camera;
    }
    void refreshPermissionStatus() override {}
    // Grants at once, as the desktop does.
    void requestAccess(clientcore::PermissionsDevice device,
                       std::function<void(clientcore::PermissionsGrantStatus)> completion) override
    {
        // The request is recorded and the status updated before the completion runs, so a callback
        // that reads the status already sees granted. All of this happens before requestAccess
        // returns.
        requested.push_back(device);
        (device == clientcore::PermissionsDevice::microphone ? microphone : camera)
            ->setValue(clientcore::PermissionsGrantStatus::granted);
        // The completion may be empty, and calling an empty std::function would throw.
        if (completion)
            completion(clientcore::PermissionsGrantStatus::granted);
    }
    // Holds the requests in order, repeats included, so a test can tell one request from two.
    std::vector<clientcore::PermissionsDevice> requested;
    void openPrivacyPane(clientcore::PermissionsDevice) override {}
    // Stays false whatever the two statuses are set to.
    bool mediaPermissionUndecided() const override { return false; }
};

// The join flow, the permission dialogs, the share selection flow and leaving: each records its calls
// by name in `calls`.
class FakeFlows final : public app::JoinFlowUIManagerProtocol,
                        public app::InMeetingMediaPermissionDialogUIManagerProtocol,
                        public app::LeaveMeetingUIManagerProtocol {
public:
    // One list for all the flows, so a test can check the order between them, for example a share
    // call followed by "attemptToLeave". It is declared before contentShare, so it exists before
    // the share flow that writes to it.
    std::vector<std::string> calls;
    // The share flow, recording into `calls` too.
    std::shared_ptr<apptest::FakeContentShareUIManager> contentShare = [this] {
        auto share = std::make_shared<apptest::FakeContentShareUIManager>();
        // The callback holds a plain pointer to this object, so the share flow must not report
        // calls after this object is destroyed.
        share->onCall = [this](const std::string& call) { calls.push_back(call); };
        return share;
    }();
    // Starts as done, so a test that needs an earlier stage of joining sets it first.
    std::shared_ptr<talvo::StoredProperty<app::JoinFlowUIState>> flowState =
        stored(app::JoinFlowUIState::done);
    Flag muteAllowed = stored(true);

    std::shared_ptr<const talvo::Property<app::JoinFlowUIState>> state() const override { return flowState; }
    // Returns the current state's property, so the previous and current states are equal at all
    // times, even after a change.
    std::shared_ptr<const talvo::Property<app::JoinFlowUIState>> previousState() const override
    {
        return flowState;
    }
    ReadFlag audioMuteAllowedDuringJoinFlow() const override { return muteAllowed; }
    ReadFlag showRoomSystemDisconnectedNotification() const override { return _no; }
    const app::JoinFlowUIManagerEvents& events() const override { return _events; }
    // The empty overrides leave no entry in calls, so a test cannot tell from the list whether
    // they were invoked.
    void phoneAudioSelected() override {}
    void computerAudioSelected() override {}
    void alreadyOnThePhoneSelected() override {}
    void goBackFromPhoneSelection() override {}
    void reconnectAudio() override { calls.push_back("reconnectAudio"); }
    void switchToPhoneAudio() override { calls.push_back("switchToPhoneAudio"); }
    void switchToComputerAudio() override { calls.push_back("switchToComputerAudio"); }
    // The recorded text is shorter than the method's name, and tests have to compare with this
    // exact string.
    void showScreenShareOnlyJoinAudioDialog() override { calls.push_back("screenShareOnlyAudioDialog"); }
    void closeAudioSelectionDialog() override {}
    void closePhoneSelectionDialog() override {}
    void closeJoinRoomSystemDialog() override {}
    void goBackFromContinueWithNoAudio() override {}
    void confirmWithNoAudioClicked() override {}
    void reselectAudioFromCoachingDialog() override {}
    void reconnectToRoomSystem() override {}
    void silenceHowling() override {}

    void showInMeetingPermissionDialogs(app::PermissionCoachingType type) override
    {
        // Types other than audio and video fall through to "permission audioAndVideo". The call is
        // only recorded: the dialog flags below stay false.
        calls.push_back(type == app::PermissionCoachingType::audio   ? "permission audio"
                        : type == app::PermissionCoachingType::video ? "permission video"
                                                                     : "permission audioAndVideo");
    }

    ReadFlag showAudioCoachingDialog() const override { return _no; }
    ReadFlag showVideoCoachingDialog() const override { return _no; }
    ReadFlag showAudioAndVideoDialog() const override { return _no; }
    // Remains audio whatever type was last passed to showInMeetingPermissionDialogs, so tests
    // check the type through calls instead.
    std::shared_ptr<const talvo::Property<app::PermissionCoachingType>> permissionDialogType() const override
    {
        return _type;
    }
    ReadFlag showRestartTextView() const override { return _no; }
    ReadFlag showsCloseButton() const override { return _no; }
    void openSystemPreference(clientcore::PermissionsDevice) override {}
    void crossButtonClicked() override {}
    void restartAppAfterPermissions() override {}
    ReadFlag showDialogWithCloseButton() const override { return _no; }
    void continueWithNoVideo() override {}
    void changeAudioPreference() override {}

    ReadFlag leaveMeetingConfirmationDialogVisible() const override { return _no; }
    // Only records the attempt. The confirmation flag above stays false, and the two methods below
    // leave no entry.
    void attemptToLeave() override { calls.push_back("attemptToLeave"); }
    void leaveMeetingWithModeratorKickoutDelay(std::optional<int>) override {}
    void cancel() override {}

private:
    // Private and never set here, so the getters sharing it keep answering false. A test that
    // needs one of them to change needs a separate public flag, like muteAllowed.
    Flag _no = stored(false);
    std::shared_ptr<talvo::StoredProperty<app::PermissionCoachingType>> _type =
        stored(app::PermissionCoachingType::audio);
    // Nothing in this class raises these events. They exist so that events() has an object to
    // return by reference, which stays valid as long as the fake does.
    app::JoinFlowUIManagerEvents _events;
};

} // namespace callcontrolstest
