#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace clientcore {
enum class DeviceType;
}
namespace kit {
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class ClickableView;
class DeviceSelectionViewModel;
class InMeetingCameraFakeDropdown;
class InMeetingMicrophoneSelectionDropdown;
class InMeetingSpeakerSelectionDropdown;

// The settings tab's upper section: the live self view (a click opens the camera menu), the camera
// dropdown with live previews, the microphone dropdown with level meters and the speaker dropdown with
// test sounds, over one device model with the source "in_meeting_settings". The microphone and speaker
// parts collapse to height 0 where the model hides them. A banner's request to review a device opens
// that device's dropdown. The meeting container must be set.
class InMeetingDeviceSelectionViewController final : public ContainerPassingViewController {
public:
    static constexpr double kWidth = 280;
    // The self view shown in the section (registered with the tab, see
    // `InMeetingSettingsViewController::registerStoryboard`).
    static constexpr std::string_view SelfViewStoryboardName = "InMeetingSettingsSelfView";

    InMeetingDeviceSelectionViewController();
    ~InMeetingDeviceSelectionViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<DeviceSelectionViewModel>& model() const { return _model; }
    const std::shared_ptr<ClickableView>& selfViewContainer() const { return _selfViewContainer; }
    const std::shared_ptr<kit::TextField>& cameraLabel() const { return _cameraLabel; }
    const std::shared_ptr<kit::TextField>& micLabel() const { return _micLabel; }
    const std::shared_ptr<kit::TextField>& speakerLabel() const { return _speakerLabel; }
    const std::shared_ptr<InMeetingCameraFakeDropdown>& cameraDropdown() const { return _cameraDropdown; }
    const std::shared_ptr<InMeetingMicrophoneSelectionDropdown>& microphoneDropdown() const
    {
        return _microphoneDropdown;
    }
    const std::shared_ptr<InMeetingSpeakerSelectionDropdown>& speakerDropdown() const
    {
        return _speakerDropdown;
    }
    const std::shared_ptr<kit::View>& audioSelectionContainer() const { return _audioSelectionContainer; }
    const std::shared_ptr<kit::View>& speakerSelectionContainer() const { return _speakerSelectionContainer; }
    const std::shared_ptr<kit::LayoutConstraint>& audioSelectionContainerZeroHeightConstraint() const
    {
        return _audioSelectionContainerZeroHeightConstraint;
    }
    const std::shared_ptr<kit::LayoutConstraint>& speakerSelectionContainerZeroHeightConstraint() const
    {
        return _speakerSelectionContainerZeroHeightConstraint;
    }

private:
    void embedSelfView();
    void createAudioAndSpeakerZeroHeightConstraints();
    void setAudioSelectionContainerHeight();
    void setSpeakerSelectionContainerHeight();
    void reviewDevice(clientcore::DeviceType type);

    std::shared_ptr<DeviceSelectionViewModel> _model;
    std::shared_ptr<ClickableView> _selfViewContainer;
    std::shared_ptr<kit::TextField> _cameraLabel, _micLabel, _speakerLabel;
    std::shared_ptr<InMeetingCameraFakeDropdown> _cameraDropdown;
    std::shared_ptr<InMeetingMicrophoneSelectionDropdown> _microphoneDropdown;
    std::shared_ptr<InMeetingSpeakerSelectionDropdown> _speakerDropdown;
    std::shared_ptr<kit::View> _audioSelectionContainer;
    std::shared_ptr<kit::View> _speakerSelectionContainer;
    std::shared_ptr<kit::LayoutConstraint> _audioSelectionContainerZeroHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _speakerSelectionContainerZeroHeightConstraint;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
