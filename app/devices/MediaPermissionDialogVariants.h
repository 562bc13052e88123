#pragma once

#include "app/devices/MediaPermissionDialogViewController.h"
#include "app/services/MediaPermissionDialogServices.h"

#include <memory>

namespace basecore {
class Container;
}

namespace app {

class JoinFlowUIManagerProtocol;

// The microphone dialog's buttons (the microphone and the combined coaching): to the meeting's coaching
// when there is one, else to the out-of-meeting coaching. "Change audio choice" works in a meeting only.
class AudioPermissionDialogViewModel final {
public:
    explicit AudioPermissionDialogViewModel(basecore::Container& container);
    void openSystemPreference();
    void closeButtonClicked();
    void changeAudioOptions();

private:
    std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> _mediaPermissionDialogUIManager;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<InMeetingMediaPermissionDialogUIManagerProtocol> _inMeetingMediaPermissionDialogUIManager;
};

// The camera dialog's buttons; "Continue with No Video" works in a meeting only.
class VideoPermissionDialogViewModel final {
public:
    explicit VideoPermissionDialogViewModel(basecore::Container& container);
    void openSystemPreference();
    void closeButtonClicked();
    void continueWithNoVideo();

private:
    std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> _mediaPermissionDialogUIManager;
    std::shared_ptr<InMeetingMediaPermissionDialogUIManagerProtocol> _inMeetingMediaPermissionDialogUIManager;
};

class AudioPermissionDialogViewController final : public MediaPermissionDialogViewController {
public:
    void containerSetAndViewDidLoad() override;

private:
    std::shared_ptr<AudioPermissionDialogViewModel> _variantModel;
};

class VideoPermissionDialogViewController final : public MediaPermissionDialogViewController {
public:
    void containerSetAndViewDidLoad() override;

private:
    std::shared_ptr<VideoPermissionDialogViewModel> _variantModel;
};

} // namespace app
