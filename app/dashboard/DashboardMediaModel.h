#pragma once

#include "app/dashboard/DashboardDerivations.h"

#include <memory>
#include <optional>

namespace basecore {
class Container;
}
namespace clientcore {
class CaptureActivationManagerProtocol;
class MeetingJoinManagerProtocol;
class PermissionManagerProtocol;
} // namespace clientcore
namespace talvo {
template <typename T> class Property;
template <typename T> class StoredProperty;
} // namespace talvo

namespace app {

class DashboardUIManagerProtocol;
class MediaPermissionsDialogUIManagerProtocol;
class OutOfMeetingDialogUIManagerProtocol;
class OutOfMeetingMuteControlUIManagerProtocol;
class OutOfMeetingMuteManagerProtocol;

// What both dashboards' models derive by the same rules around the self view: whether the camera must
// run for it, the permission coaching dialog, the dimmed self view of the first-join screen, and whether
// and where the camera and microphone access tooltip shows. While it lives its camera need is counted by
// the capture manager. Main thread only.
class DashboardMediaModel {
public:
    // The services a dashboard model shares; a model's own `Services` holds each under the same name.
    struct Services {
        std::shared_ptr<clientcore::CaptureActivationManagerProtocol> captureActivationManager;
        std::shared_ptr<OutOfMeetingMuteManagerProtocol> outOfMeetingMuteManager;
        std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager;
        // May be absent (not every build has the out-of-meeting dialog chain): the mute hint never shows.
        std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> dialogUIManager;
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager;
        std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> mediaPermissionsDialogUIManager;
        std::shared_ptr<OutOfMeetingMuteControlUIManagerProtocol> outOfMeetingMuteControlUIManager;

        template <typename ModelServices> static Services of(const ModelServices& s)
        {
            return {s.captureActivationManager,
                    s.outOfMeetingMuteManager,
                    s.dashboardUIManager,
                    s.dialogUIManager,
                    s.meetingJoinManager,
                    s.permissionManager,
                    s.mediaPermissionsDialogUIManager,
                    s.outOfMeetingMuteControlUIManager};
        }
        // Resolves the shared services into a model's `Services`; each must be registered in `container`.
        template <typename ModelServices>
        static void resolveInto(ModelServices& s, basecore::Container& container)
        {
            Services shared = resolve(container);
            s.captureActivationManager = std::move(shared.captureActivationManager);
            s.outOfMeetingMuteManager = std::move(shared.outOfMeetingMuteManager);
            s.dashboardUIManager = std::move(shared.dashboardUIManager);
            s.dialogUIManager = std::move(shared.dialogUIManager);
            s.meetingJoinManager = std::move(shared.meetingJoinManager);
            s.permissionManager = std::move(shared.permissionManager);
            s.mediaPermissionsDialogUIManager = std::move(shared.mediaPermissionsDialogUIManager);
            s.outOfMeetingMuteControlUIManager = std::move(shared.outOfMeetingMuteControlUIManager);
        }
        static Services resolve(basecore::Container& container);
    };

    explicit DashboardMediaModel(Services services);
    virtual ~DashboardMediaModel();
    DashboardMediaModel(const DashboardMediaModel&) = delete;
    DashboardMediaModel& operator=(const DashboardMediaModel&) = delete;

    // Whether the screen's self view is on display; the camera is needed only while it is.
    void setSelfViewShown(bool shown);
    // Has the system ask for access to `device`; the answer shows through the permission states.
    void showPermissionsAlert(clientcore::PermissionsDevice device);

    std::shared_ptr<const talvo::Property<DashboardUIState>> state() const { return _state; }
    std::shared_ptr<const talvo::Property<bool>> needVideo() const { return _needVideo; }
    std::shared_ptr<const talvo::Property<std::optional<MediaPermissionDialog>>>
    currentMediaPermissionDialog() const
    {
        return _currentMediaPermissionDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> avAccessAlertContainerIsVisible() const
    {
        return _avAccessAlertContainerIsVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> dimmableSelfViewIsVisible() const
    {
        return _dimmableSelfViewIsVisible;
    }

protected:
    // The screen is on display: set by the model's own visibility operations.
    const std::shared_ptr<talvo::StoredProperty<bool>>& visibleProperty() const { return _visible; }
    // Where the access tooltip sits; each dashboard model publishes it under its own name.
    std::shared_ptr<const talvo::Property<AVAccessAlertPlacement>> avAccessAlertPlacement() const
    {
        return _avAccessAlertPlacement;
    }

private:
    Services _media;
    std::shared_ptr<talvo::StoredProperty<bool>> _visible;
    // The screen's self view is on display (in a window, not hidden).
    std::shared_ptr<talvo::StoredProperty<bool>> _selfViewShown;
    std::shared_ptr<const talvo::Property<DashboardUIState>> _state;
    std::shared_ptr<const talvo::Property<bool>> _needVideo;
    std::shared_ptr<const talvo::Property<std::optional<MediaPermissionDialog>>>
        _currentMediaPermissionDialog;
    std::shared_ptr<const talvo::Property<bool>> _dimmableSelfViewIsVisible;
    std::shared_ptr<const talvo::Property<bool>> _avAccessAlertContainerIsVisible;
    std::shared_ptr<const talvo::Property<AVAccessAlertPlacement>> _avAccessAlertPlacement;
};

} // namespace app
