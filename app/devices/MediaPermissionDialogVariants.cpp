#include "app/devices/MediaPermissionDialogVariants.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"

namespace app {

using clientcore::PermissionsDevice;

AudioPermissionDialogViewModel::AudioPermissionDialogViewModel(basecore::Container& container)
    : _mediaPermissionDialogUIManager(container.resolve<MediaPermissionsDialogUIManagerProtocol>())
    , _joinFlowUIManager(container.resolve<JoinFlowUIManagerProtocol>())
    , _inMeetingMediaPermissionDialogUIManager(
          container.resolve<InMeetingMediaPermissionDialogUIManagerProtocol>())
{
}

void AudioPermissionDialogViewModel::openSystemPreference()
{
    if (_inMeetingMediaPermissionDialogUIManager)
        _inMeetingMediaPermissionDialogUIManager->openSystemPreference(PermissionsDevice::microphone);
    else if (_mediaPermissionDialogUIManager)
        _mediaPermissionDialogUIManager->openSystemPreference(PermissionsDevice::microphone);
}

void AudioPermissionDialogViewModel::closeButtonClicked()
{
    if (_inMeetingMediaPermissionDialogUIManager)
        _inMeetingMediaPermissionDialogUIManager->crossButtonClicked();
    else if (_mediaPermissionDialogUIManager)
        _mediaPermissionDialogUIManager->crossButtonClicked();
}

void AudioPermissionDialogViewModel::changeAudioOptions()
{
    if (!_inMeetingMediaPermissionDialogUIManager || !_joinFlowUIManager)
        return;
    _inMeetingMediaPermissionDialogUIManager->changeAudioPreference();
    _joinFlowUIManager->reselectAudioFromCoachingDialog();
}

VideoPermissionDialogViewModel::VideoPermissionDialogViewModel(basecore::Container& container)
    : _mediaPermissionDialogUIManager(container.resolve<MediaPermissionsDialogUIManagerProtocol>())
    , _inMeetingMediaPermissionDialogUIManager(
          container.resolve<InMeetingMediaPermissionDialogUIManagerProtocol>())
{
}

void VideoPermissionDialogViewModel::openSystemPreference()
{
    if (_inMeetingMediaPermissionDialogUIManager)
        _inMeetingMediaPermissionDialogUIManager->openSystemPreference(PermissionsDevice::camera);
    else if (_mediaPermissionDialogUIManager)
        _mediaPermissionDialogUIManager->openSystemPreference(PermissionsDevice::camera);
}

void VideoPermissionDialogViewModel::closeButtonClicked()
{
    if (_inMeetingMediaPermissionDialogUIManager)
        _inMeetingMediaPermissionDialogUIManager->crossButtonClicked();
    else if (_mediaPermissionDialogUIManager)
        _mediaPermissionDialogUIManager->crossButtonClicked();
}

void VideoPermissionDialogViewModel::continueWithNoVideo()
{
    if (_inMeetingMediaPermissionDialogUIManager)
        _inMeetingMediaPermissionDialogUIManager->continueWithNoVideo();
}

void AudioPermissionDialogViewController::containerSetAndViewDidLoad()
{
    MediaPermissionDialogViewController::containerSetAndViewDidLoad();
    _variantModel = std::make_shared<AudioPermissionDialogViewModel>(*container());
    optionsForMediaType->text->connect(stockdialog::buttonTitle(
        foundation::localized("Change audio choice", "Triggers to change audio options")));
    optionsForMediaType->setAccessibilityIdentifier("Change Audio Choice Button");
    auto model = _variantModel;
    openPreferenceButton->setAction([model](kit::Control&) { model->openSystemPreference(); });
    optionsForMediaType->setAction([model](kit::Control&) { model->changeAudioOptions(); });
    closeButton->setAction([model](kit::Control&) { model->closeButtonClicked(); });
}

void VideoPermissionDialogViewController::containerSetAndViewDidLoad()
{
    MediaPermissionDialogViewController::containerSetAndViewDidLoad();
    _variantModel = std::make_shared<VideoPermissionDialogViewModel>(*container());
    coachingTitle->setStringValue(coachingContent(PermissionCoachingType::video).dialogTitle);
    optionsForMediaType->text->connect(stockdialog::buttonTitle(
        foundation::localized("Continue with No Video", "Continue without a video")));
    optionsForMediaType->setAccessibilityIdentifier("Continue With No Video Button");
    auto model = _variantModel;
    openPreferenceButton->setAction([model](kit::Control&) { model->openSystemPreference(); });
    optionsForMediaType->setAction([model](kit::Control&) { model->continueWithNoVideo(); });
    closeButton->setAction([model](kit::Control&) { model->closeButtonClicked(); });
}

} // namespace app
