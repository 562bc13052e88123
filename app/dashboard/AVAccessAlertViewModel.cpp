/*
 * Turns the two permission statuses into one line of text and passes the tooltip's two clicks on
 * to the mute control manager. The text is a derived property, so it follows a change in either
 * status. No dismissed flag is kept here: both ways out call the manager, which holds that state.
 */
#include "app/dashboard/AVAccessAlertViewModel.h"

#include "app/dashboard/OutOfMeetingMuteControlUIManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"

namespace app {

using clientcore::PermissionsGrantStatus;

std::shared_ptr<AVAccessAlertViewModel> AVAccessAlertViewModel::fromContainer(basecore::Container& container)
{
    return std::make_shared<AVAccessAlertViewModel>(
        container.resolveRequired<clientcore::PermissionManagerProtocol>(),
        container.resolveRequired<OutOfMeetingMuteControlUIManagerProtocol>());
}

AVAccessAlertViewModel::AVAccessAlertViewModel(
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
    std::shared_ptr<OutOfMeetingMuteControlUIManagerProtocol> muteControlUIManager)
    : _permissionManager(std::move(permissionManager))
    , _muteControlUIManager(std::move(muteControlUIManager))
{
    // Runs before either pointer is used, so a direct caller that passes null stops here with a
    // message. The members are checked because the parameters have already been moved from.
    if (!_permissionManager || !_muteControlUIManager)
        foundation::fatalError(
            "The access tooltip needs the permission manager and the mute control manager");
    _alertMessageText = talvo::DerivedProperty<std::string>::create(
        _permissionManager->cameraStatus(), _permissionManager->microphoneStatus(), &messageFor);
    static const bool reflected = foundation::reflectClass(
        "AVAccessAlertViewModel", foundation::StoredProperties<AVAccessAlertViewModel>().add(
                                      "alertMessageText", &AVAccessAlertViewModel::_alertMessageText));
    (void)reflected;
}

std::string AVAccessAlertViewModel::messageFor(PermissionsGrantStatus camera,
                                               PermissionsGrantStatus microphone)
{
    const bool cameraGranted = camera == PermissionsGrantStatus::granted;
    const bool microphoneGranted = microphone == PermissionsGrantStatus::granted;
    // Any status other than granted counts as missing. Once the case with both missing is out of
    // the way, testing the camera alone is enough: with only the camera granted the next test
    // names the microphone, and with only the microphone granted the last line names the camera.
    if (!cameraGranted && !microphoneGranted)
        return foundation::localized("Camera and microphone not authorized");
    if (cameraGranted)
        return foundation::localized("Microphone not authorized");
    return foundation::localized("Camera not authorized");
}

void AVAccessAlertViewModel::allowAccess()
{
    _muteControlUIManager->dismissAVAccessAlert();
    _muteControlUIManager->allowAccessUsingPermissionDialog();
}

void AVAccessAlertViewModel::dismissAVAccessAlert()
{
    _muteControlUIManager->dismissAVAccessAlert();
}

} // namespace app
