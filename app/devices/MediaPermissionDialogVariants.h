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
// in a meeting, else to the out-of-meeting coaching. "Change audio choice" works in a meeting only,
// where it also sends the join flow back to the audio choice.
class AudioPermissionDialogViewModel final {
public:
    AudioPermissionDialogViewModel(basecore::Container& container, MediaPermissionDialogPlace place);
    void openSystemPreference();
    void closeButtonClicked();
    void changeAudioOptions();

private:
    // Outside a meeting only the first; in a meeting only the other two.
    std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> _mediaPermissionDialogUIManager;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<InMeetingMediaPermissionDialogUIManagerProtocol> _inMeetingMediaPermissionDialogUIManager;
};

// The camera dialog's buttons, to the coaching of where it is shown; "Continue with No Video" works in
// a meeting only.
class VideoPermissionDialogViewModel final {
public:
    VideoPermissionDialogViewModel(basecore::Container& container, MediaPermissionDialogPlace place);
    void openSystemPreference();
    void closeButtonClicked();
    void continueWithNoVideo();

private:
    // One of the two, by where the dialog is shown.
    std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> _mediaPermissionDialogUIManager;
    std::shared_ptr<InMeetingMediaPermissionDialogUIManagerProtocol> _inMeetingMediaPermissionDialogUIManager;
};

class AudioPermissionDialogViewController final : public MediaPermissionDialogViewController {
public:
    using MediaPermissionDialogViewController::MediaPermissionDialogViewController;
    void containerSetAndViewDidLoad() override;

private:
    std::shared_ptr<AudioPermissionDialogViewModel> _variantModel;
};

class VideoPermissionDialogViewController final : public MediaPermissionDialogViewController {
public:
    using MediaPermissionDialogViewController::MediaPermissionDialogViewController;
    void containerSetAndViewDidLoad() override;

private:
    std::shared_ptr<VideoPermissionDialogViewModel> _variantModel;
};

} // namespace app
