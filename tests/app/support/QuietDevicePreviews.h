/*
 * Lets the device panel run with no camera, microphone or speaker in use.
 * registerQuietDevicePreviews() fills a container with three objects: one that answers for the
 * four preview interfaces, one for headset links and one for the not-detected popups. The preview
 * lists stay empty and the link flag stays false, while the popup flags and the panel's open flag
 * do change when their methods are called. Only the preview object is handed back to the test; the
 * other two are reached by resolving them from the container.
 */
#pragma once

#include "app/devices/CameraPreviewManager.h"
#include "app/devices/DeviceSelectionUIManager.h"
#include "app/devices/LinkMicrophoneAndSpeakerDeviceManager.h"
#include "app/devices/MicrophonePreviewManager.h"
#include "app/devices/SpeakerPreviewManager.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace apptest {

// The device previews without capture: no preview runs; the tab's model only registers with them.
class QuietDevicePreviews final : public app::CameraPreviewManagerProtocol,
                                  public app::MicrophonePreviewManagerProtocol,
                                  public app::SpeakerPreviewManagerProtocol,
                                  public app::DeviceSelectionUIManagerProtocol {
public:
    // The list is created empty and nothing here adds to it, so a screen has to cope with a camera
    // that shows no preview.
    std::shared_ptr<const talvo::Property<app::VideoPreviewList>> cameraPreviews() const override
    {
        return _cameras;
    }
    // Contributors are neither observed nor kept, so registering one doesn't extend its lifetime,
    // and removing one that was never added is harmless.
    void addContributor(const std::shared_ptr<const talvo::Property<bool>>&) override {}
    void removeContributor(const std::shared_ptr<const talvo::Property<bool>>&) override {}
    std::shared_ptr<const talvo::Property<app::MicrophonePreviewList>> microphonePreviews() const override
    {
        return _microphones;
    }
    void addOcclusionDependentCaptureContributor(const std::shared_ptr<const talvo::Property<bool>>&) override
    {
    }
    void removeCaptureContributor(const std::shared_ptr<const talvo::Property<bool>>&) override {}
    // Returns at once and ignores the device, a null one included.
    void playTestSound(const std::shared_ptr<clientcore::AVDevice>&) override {}
    std::shared_ptr<const talvo::Property<bool>> isDeviceSelectionParentContainerOpen() const override
    {
        return _open;
    }
    const app::DeviceSelectionUIManagerEvents& events() const override { return _events; }
    // The one preview state that moves: a value written here is seen by whoever holds the property
    // from isDeviceSelectionParentContainerOpen(), whichever of the four interfaces they resolved.
    void setIsDeviceSelectionParentContainerOpen(bool open) override { _open->setValue(open); }
    // A fixed answer, unrelated to the microphone list, which is empty all the same.
    bool isMicroPhonePreviewActive() override { return true; }
    bool onInMeetingCameraDropdownClicked() override { return true; }

private:
    std::shared_ptr<talvo::StoredProperty<app::VideoPreviewList>> _cameras =
        std::make_shared<talvo::StoredProperty<app::VideoPreviewList>>(app::VideoPreviewList{});
    std::shared_ptr<talvo::StoredProperty<app::MicrophonePreviewList>> _microphones =
        std::make_shared<talvo::StoredProperty<app::MicrophonePreviewList>>(app::MicrophonePreviewList{});
    std::shared_ptr<talvo::StoredProperty<bool>> _open = std::make_shared<talvo::StoredProperty<bool>>(false);
    app::DeviceSelectionUIManagerEvents _events;
};

// Registers one set of quiet previews under the four device-preview interfaces.
// The not-detected popups of the device panel, as plain flags that the toggles flip.
class FakeNoAvailableDevices final : public app::NoAvailableDevicesUIManagerProtocol {
public:
    using Flag = std::shared_ptr<talvo::StoredProperty<bool>>;
    // Four independent flags: opening the dialog leaves the popups as they are, and one popup does
    // not close another. A test can also set them directly.
    Flag dialog = std::make_shared<talvo::StoredProperty<bool>>(false);
    Flag camera = std::make_shared<talvo::StoredProperty<bool>>(false);
    Flag microphone = std::make_shared<talvo::StoredProperty<bool>>(false);
    Flag speaker = std::make_shared<talvo::StoredProperty<bool>>(false);

    std::shared_ptr<const talvo::Property<bool>> showNoAvailableDevicesDialog() const override
    {
        return dialog;
    }
    void showDialog() override { dialog->setValue(true); }
    void dismissDialog() override { dialog->setValue(false); }
    std::shared_ptr<const talvo::Property<bool>> showNoAvailableCameraDevicesPopup() const override
    {
        return camera;
    }
    // In this interface "audio" is the microphone side; the speaker has a flag of its own.
    std::shared_ptr<const talvo::Property<bool>> showNoAvailableAudioDevicesPopup() const override
    {
        return microphone;
    }
    std::shared_ptr<const talvo::Property<bool>> showNoAvailableSpeakerDevicesPopup() const override
    {
        return speaker;
    }
    // Flips the current value, so the result depends on the state before: from false, one call
    // shows the popup and a second hides it. Use the dismiss methods where hidden must be the
    // outcome, since they can be repeated without effect.
    void toggleNoAvailableCameraDevicesPopup() override { camera->setValue(!camera->value()); }
    void toggleNoAvailableAudioDevicesPopup() override { microphone->setValue(!microphone->value()); }
    void toggleNoAvailableSpeakerDevicesPopup() override { speaker->setValue(!speaker->value()); }
    void dismissNoAvailableCameraDevicesPopup() override { camera->setValue(false); }
    void dismissNoAvailableAudioDevicesPopup() override { microphone->setValue(false); }
    void dismissNoAvailableSpeakerDevicesPopup() override { speaker->setValue(false); }
};

// Headset halves that are never linked: a choice selects only what was chosen.
class UnlinkedHeadsets final : public app::LinkMicrophoneAndSpeakerDeviceManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> microphoneAndSpeakersLinked() const override
    {
        return _linked;
    }
    // Does nothing, so picking a microphone never moves the speaker choice, nor the reverse.
    void conditionallySelectPairedSpeakerDevice(const std::shared_ptr<clientcore::AVDevice>&) override {}
    void conditionallySelectPairedMicrophoneDevice(const std::shared_ptr<clientcore::AVDevice>&) override {}
    // The argument is dropped: after a call with true, microphoneAndSpeakersLinked() still reads
    // false.
    void setMicrophoneAndSpeakersLinked(bool) override {}

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _linked =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

// Call this before the code under test resolves these interfaces. The returned pointer is the very
// object the container serves, so the test can open the panel through it.
inline std::shared_ptr<QuietDevicePreviews> registerQuietDevicePreviews(basecore::Container& container)
{
    auto previews = std::make_shared<QuietDevicePreviews>();
    // The four registrations capture the same pointer, which keeps the state shared across
    // interfaces. A separate object for each would split it: the open flag set through one would
    // not show in another.
    container.registerService<app::CameraPreviewManagerProtocol>(
        [previews](basecore::Resolver&) { return previews; });
    container.registerService<app::MicrophonePreviewManagerProtocol>(
        [previews](basecore::Resolver&) { return previews; });
    container.registerService<app::SpeakerPreviewManagerProtocol>(
        [previews](basecore::Resolver&) { return previews; });
    container.registerService<app::DeviceSelectionUIManagerProtocol>(
        [previews](basecore::Resolver&) { return previews; });
    // The device panel's other neighbours, quiet as well.
    container.registerService<app::LinkMicrophoneAndSpeakerDeviceManagerProtocol>(
        [links = std::make_shared<UnlinkedHeadsets>()](basecore::Resolver&) { return links; });
    // The init-capture runs once, when the lambda is made, so repeated resolves return the same
    // popups. Creating the object in the lambda's body would give a new set of flags per call.
    container.registerService<app::NoAvailableDevicesUIManagerProtocol>(
        [popups = std::make_shared<FakeNoAvailableDevices>()](basecore::Resolver&) { return popups; });
    return previews;
}

} // namespace apptest
