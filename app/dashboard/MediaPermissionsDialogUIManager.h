#pragma once

#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>

namespace basecore {
class Analytics;
}

namespace app {

// The out-of-meeting camera and microphone permission coaching: which dialog is wanted. A dashboard
// shows the dialog while its flag is true; the dialog's close button lowers it.
class MediaPermissionsDialogUIManagerProtocol {
public:
    virtual ~MediaPermissionsDialogUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> showAudioCoachingDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showVideoCoachingDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showAudioAndVideoCoachingDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<PermissionCoachingType>>>
    permissionDialogType() const = 0;
    // Raises the flag of that dialog and records its analytics event.
    virtual void showPermissionDialogWithCloseButton(PermissionCoachingType type) = 0;
    // The dialog's close button: lowers every flag.
    virtual void closePermissionDialog() = 0;
};

// App scope; main thread only.
class MediaPermissionsDialogUIManager final : public MediaPermissionsDialogUIManagerProtocol {
public:
    explicit MediaPermissionsDialogUIManager(std::shared_ptr<basecore::Analytics> analytics);

    std::shared_ptr<const talvo::Property<bool>> showAudioCoachingDialog() const override { return _audio; }
    std::shared_ptr<const talvo::Property<bool>> showVideoCoachingDialog() const override { return _video; }
    std::shared_ptr<const talvo::Property<bool>> showAudioAndVideoCoachingDialog() const override
    {
        return _audioAndVideo;
    }
    std::shared_ptr<const talvo::Property<std::optional<PermissionCoachingType>>>
    permissionDialogType() const override
    {
        return _type;
    }
    void showPermissionDialogWithCloseButton(PermissionCoachingType type) override;
    void closePermissionDialog() override;

private:
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<talvo::StoredProperty<bool>> _audio =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _video =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _audioAndVideo =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<std::optional<PermissionCoachingType>>> _type =
        std::make_shared<talvo::StoredProperty<std::optional<PermissionCoachingType>>>(std::nullopt);
};

} // namespace app
