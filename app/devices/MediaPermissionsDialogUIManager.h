#pragma once

#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class Analytics;
}
namespace clientcore {
class PermissionManagerProtocol;
}

namespace app {

class ApplicationStateProtocol;

// The out-of-meeting coaching: a request opens the dialog of its type; coming back to the application
// closes a dialog whose permission is now granted (the combined one gives way to the single dialog of
// the permission still missing) and, once "Open System Preferences" was pressed, raises the restart
// hint until the close button. App scope; main thread only.
class MediaPermissionsDialogUIManager final : public MediaPermissionsDialogUIManagerProtocol {
public:
    MediaPermissionsDialogUIManager(std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
                                    std::shared_ptr<ApplicationStateProtocol> applicationState,
                                    std::shared_ptr<basecore::Analytics> analytics);

    std::shared_ptr<const talvo::Property<bool>> showVideoCoachingDialog() const override { return _video; }
    std::shared_ptr<const talvo::Property<bool>> showAudioCoachingDialog() const override { return _audio; }
    std::shared_ptr<const talvo::Property<bool>> showAudioAndVideoCoachingDialog() const override
    {
        return _audioAndVideo;
    }
    std::shared_ptr<const talvo::Property<bool>> showRestartTextView() const override
    {
        return _showRestartTextView;
    }
    std::shared_ptr<const talvo::Property<bool>> showCloseButtonInDialog() const override
    {
        return _showCloseButtonInDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showsCloseButton() const override
    {
        return _showCloseButtonInDialog;
    }
    // The dialog the dashboards show (microphone, else camera, else combined); the last request while
    // none is open.
    std::shared_ptr<const talvo::Property<PermissionCoachingType>> permissionDialogType() const override
    {
        return _permissionDialogType;
    }
    void openSystemPreference(clientcore::PermissionsDevice device) override;
    void crossButtonClicked() override;
    void restartAppAfterPermissions() override;
    void showPermissionDialogWithCloseButton(PermissionCoachingType type) override;

private:
    void updateDialogsOnAppActive();
    void showRestartViewOnAppActive();

    std::shared_ptr<clientcore::PermissionManagerProtocol> _permissionManager;
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<talvo::StoredProperty<bool>> _showRestartTextView =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _showCloseButtonInDialog =
        std::make_shared<talvo::StoredProperty<bool>>(true);
    std::shared_ptr<talvo::StoredProperty<bool>> _audio =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _video =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _audioAndVideo =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _openPreferenceClicked =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    // The type of the last dialog requested; switching the combined dialog to a single one keeps it.
    std::shared_ptr<talvo::StoredProperty<PermissionCoachingType>> _permissionDialogType =
        std::make_shared<talvo::StoredProperty<PermissionCoachingType>>(PermissionCoachingType::audio);
    talvo::TalvoUpdater _updater;
};

} // namespace app
