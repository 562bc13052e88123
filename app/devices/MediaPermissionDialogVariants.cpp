/*
 * Fills in the audio and video variants of the permission dialog, each with a view model that
 * passes button clicks to a permission manager. The place given at construction decides whether
 * that is the in-meeting manager or the other one, and the view models later tell the two apart by
 * which pointer is set. Each controller runs the base setup first, then creates its model and
 * connects the three buttons to it.
 */
#include "app/devices/MediaPermissionDialogVariants.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"

namespace app {

using clientcore::PermissionsDevice;

AudioPermissionDialogViewModel::AudioPermissionDialogViewModel(basecore::Container& container,
                                                               MediaPermissionDialogPlace place)
{
    // Exactly one of the two manager pointers is filled, and the methods below rely on that: a
    // null in-meeting pointer means the other one is set.
    if (place == MediaPermissionDialogPlace::inMeeting) {
        _inMeetingMediaPermissionDialogUIManager =
            container.resolveRequired<InMeetingMediaPermissionDialogUIManagerProtocol>();
        // Needed for changeAudioOptions() alone, so it is resolved just for the in-meeting place
        // and stays null elsewhere.
        _joinFlowUIManager = container.resolveRequired<JoinFlowUIManagerProtocol>();
    } else {
        _mediaPermissionDialogUIManager =
            container.resolveRequired<MediaPermissionsDialogUIManagerProtocol>();
    }
}

void AudioPermissionDialogViewModel::openSystemPreference()
{
    if (_inMeetingMediaPermissionDialogUIManager)
        _inMeetingMediaPermissionDialogUIManager->openSystemPreference(PermissionsDevice::microphone);
    else
        _mediaPermissionDialogUIManager->openSystemPreference(PermissionsDevice::microphone);
}

void AudioPermissionDialogViewModel::closeButtonClicked()
{
    if (_inMeetingMediaPermissionDialogUIManager)
        _inMeetingMediaPermissionDialogUIManager->crossButtonClicked();
    else
        _mediaPermissionDialogUIManager->crossButtonClicked();
}

void AudioPermissionDialogViewModel::changeAudioOptions()
{
    // Outside a meeting the button is collapsed, and there is no join flow to send back.
    if (!_inMeetingMediaPermissionDialogUIManager)
        return;
    // The manager first records the choice and lowers the restart hint, then the join flow is
    // asked to offer the audio selection again.
    _inMeetingMediaPermissionDialogUIManager->changeAudioPreference();
    _joinFlowUIManager->reselectAudioFromCoachingDialog();
}

VideoPermissionDialogViewModel::VideoPermissionDialogViewModel(basecore::Container& container,
                                                               MediaPermissionDialogPlace place)
{
    // Same rule as in the audio model: one pointer is set, and it doubles as the record of the
    // place. No join flow is needed here, because continuing without video goes through the
    // manager alone.
    if (place == MediaPermissionDialogPlace::inMeeting)
        _inMeetingMediaPermissionDialogUIManager =
            container.resolveRequired<InMeetingMediaPermissionDialogUIManagerProtocol>();
    else
        _mediaPermissionDialogUIManager =
            container.resolveRequired<MediaPermissionsDialogUIManagerProtocol>();
}

void VideoPermissionDialogViewModel::openSystemPreference()
{
    if (_inMeetingMediaPermissionDialogUIManager)
        _inMeetingMediaPermissionDialogUIManager->openSystemPreference(PermissionsDevice::camera);
    else
        _mediaPermissionDialogUIManager->openSystemPreference(PermissionsDevice::camera);
}

void VideoPermissionDialogViewModel::closeButtonClicked()
{
    if (_inMeetingMediaPermissionDialogUIManager)
        _inMeetingMediaPermissionDialogUIManager->crossButtonClicked();
    else
        _mediaPermissionDialogUIManager->crossButtonClicked();
}

// Has an effect in a meeting only, where the manager dismisses the dialog and records the choice;
// elsewhere the click does nothing.
void VideoPermissionDialogViewModel::continueWithNoVideo()
{
    if (_inMeetingMediaPermissionDialogUIManager)
        _inMeetingMediaPermissionDialogUIManager->continueWithNoVideo();
}

void AudioPermissionDialogViewController::containerSetAndViewDidLoad()
{
    MediaPermissionDialogViewController::containerSetAndViewDidLoad();
    // The model is built here and not in a constructor because it resolves its managers from the
    // container, which is set by the time this method runs.
    _variantModel = std::make_shared<AudioPermissionDialogViewModel>(*container(), place());
    optionsForMediaType->text->connect(stockdialog::buttonTitle(
        foundation::localized("Change audio choice", "Triggers to change audio options")));
    optionsForMediaType->setAccessibilityIdentifier("Change Audio Choice Button");
    // The actions capture a shared_ptr to the model and not the controller, so the model lives as
    // long as a button can call it and the buttons hold no reference back to their controller.
    auto model = _variantModel;
    openPreferenceButton->setAction([model](kit::Control&) { model->openSystemPreference(); });
    optionsForMediaType->setAction([model](kit::Control&) { model->changeAudioOptions(); });
    closeButton->setAction([model](kit::Control&) { model->closeButtonClicked(); });
}

void VideoPermissionDialogViewController::containerSetAndViewDidLoad()
{
    MediaPermissionDialogViewController::containerSetAndViewDidLoad();
    _variantModel = std::make_shared<VideoPermissionDialogViewModel>(*container(), place());
    // The title comes from the shared coaching content for the video type; the audio variant sets
    // none and keeps what the base class provides.
    coachingTitle->setStringValue(coachingContent(PermissionCoachingType::video).dialogTitle);
    optionsForMediaType->text->connect(stockdialog::buttonTitle(
        foundation::localized("Continue with No Video", "Continue without a video")));
    optionsForMediaType->setAccessibilityIdentifier("Continue With No Video Button");
    auto model = _variantModel;
    openPreferenceButton->setAction([model](kit::Control&) { model->openSystemPreference(); });
    // The middle button is the one whose meaning differs between the variants: here it goes on
    // without a camera, in the audio dialog it reopens the audio choice.
    optionsForMediaType->setAction([model](kit::Control&) { model->continueWithNoVideo(); });
    closeButton->setAction([model](kit::Control&) { model->closeButtonClicked(); });
}

} // namespace app
