#pragma once

#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class Analytics;
}
namespace clientcore {
class JoinModeManagerProtocol;
class PermissionManagerProtocol;
} // namespace clientcore

namespace app {

class ApplicationStateProtocol;
class DeviceSelectionUIManagerProtocol;
class RestartMeetingLaunchManagerProtocol;

// The in-meeting coaching. A dialog is due while the permissions match its case (microphone refused and
// camera granted: the microphone dialog; the reverse: the camera dialog; both refused: the combined
// one) and either the meeting runs with full media and no coaching was dismissed yet, or the user asked
// for one (a device control clicked without permission). "Open System Preferences" raises the restart
// hint at the next activation. A dialog that opens is recorded once as shown.
//
// Meeting scope; main thread only.
class InMeetingMediaPermissionDialogUIManager final
    : public InMeetingMediaPermissionDialogUIManagerProtocol,
      public std::enable_shared_from_this<InMeetingMediaPermissionDialogUIManager> {
public:
    static std::shared_ptr<InMeetingMediaPermissionDialogUIManager>
    create(std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
           std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager,
           std::shared_ptr<ApplicationStateProtocol> applicationState,
           std::shared_ptr<RestartMeetingLaunchManagerProtocol> restartManager,
           std::shared_ptr<DeviceSelectionUIManagerProtocol> deviceSelectionUIManager,
           std::shared_ptr<basecore::Analytics> analytics);

    std::shared_ptr<const talvo::Property<bool>> showAudioCoachingDialog() const override { return _audio; }
    std::shared_ptr<const talvo::Property<bool>> showVideoCoachingDialog() const override { return _video; }
    std::shared_ptr<const talvo::Property<bool>> showAudioAndVideoDialog() const override
    {
        return _audioAndVideo;
    }
    std::shared_ptr<const talvo::Property<bool>> showDialogWithCloseButton() const override
    {
        return _showDialogWithCloseButton;
    }
    std::shared_ptr<const talvo::Property<bool>> showsCloseButton() const override
    {
        return _showDialogWithCloseButton;
    }
    std::shared_ptr<const talvo::Property<bool>> showRestartTextView() const override
    {
        return _showRestartTextView;
    }
    std::shared_ptr<const talvo::Property<PermissionCoachingType>> permissionDialogType() const override
    {
        return _permissionDialogType;
    }
    void openSystemPreference(clientcore::PermissionsDevice device) override;
    void continueWithNoVideo() override;
    void crossButtonClicked() override;
    void restartAppAfterPermissions() override;
    void changeAudioPreference() override;
    void showInMeetingPermissionDialogs(PermissionCoachingType type) override;

private:
    InMeetingMediaPermissionDialogUIManager(
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
        std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager,
        std::shared_ptr<ApplicationStateProtocol> applicationState,
        std::shared_ptr<RestartMeetingLaunchManagerProtocol> restartManager,
        std::shared_ptr<DeviceSelectionUIManagerProtocol> deviceSelectionUIManager,
        std::shared_ptr<basecore::Analytics> analytics);
    void subscribe();
    std::shared_ptr<talvo::DerivedProperty<bool>>
    showOrHidePermissionDialogProperty(PermissionCoachingType type);
    void showPermissionDialogWithCloseButton(PermissionCoachingType type);
    void resetPropertiesOnDialogDismiss();

    std::shared_ptr<clientcore::PermissionManagerProtocol> _permissionManager;
    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    std::shared_ptr<RestartMeetingLaunchManagerProtocol> _restartManager;
    std::shared_ptr<DeviceSelectionUIManagerProtocol> _deviceSelectionUIManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<talvo::StoredProperty<bool>> _showRestartTextView =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _showDialogWithCloseButton =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _isDialogDismissedClicked =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _openPreferenceClicked =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    // The type the dialog's content is built for: the last request's, or the statuses' while the
    // meeting joined with every capability.
    std::shared_ptr<talvo::StoredProperty<PermissionCoachingType>> _permissionDialogType =
        std::make_shared<talvo::StoredProperty<PermissionCoachingType>>(PermissionCoachingType::audio);
    std::shared_ptr<talvo::DerivedProperty<bool>> _audio;
    std::shared_ptr<talvo::DerivedProperty<bool>> _video;
    std::shared_ptr<talvo::DerivedProperty<bool>> _audioAndVideo;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
