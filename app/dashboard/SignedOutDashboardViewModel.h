#pragma once

#include "app/dashboard/DashboardDerivations.h"
#include "frameworks/talvo/Lifetime.h"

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
class SignInUIManagerProtocol;

// What the guest dashboard shows beside its children: whether its self preview needs the camera, the
// access tooltip and where it sits, the coaching dialog, the dimmable self view, and when the card's
// transition-in is owed (from the start, and again each time the sign-in screen closes). While it
// lives its camera need is counted by the capture manager. Main thread only.
class SignedOutDashboardViewModel final {
public:
    struct Services {
        std::shared_ptr<SignInUIManagerProtocol> signInUIManager;
        std::shared_ptr<clientcore::CaptureActivationManagerProtocol> captureActivationManager;
        std::shared_ptr<OutOfMeetingMuteManagerProtocol> outOfMeetingMuteManager;
        std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager;
        std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> dialogUIManager;
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager;
        std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> mediaPermissionsDialogUIManager;
        std::shared_ptr<OutOfMeetingMuteControlUIManagerProtocol> outOfMeetingMuteControlUIManager;
    };
    // Every service must be registered in `container`, but for the dialog chain, which may be absent.
    static Services servicesFrom(basecore::Container& container);
    explicit SignedOutDashboardViewModel(Services services);
    ~SignedOutDashboardViewModel();
    SignedOutDashboardViewModel(const SignedOutDashboardViewModel&) = delete;
    SignedOutDashboardViewModel& operator=(const SignedOutDashboardViewModel&) = delete;

    void viewDidAppear();
    // Whether the screen's self view is on display; the camera is needed only while it is.
    void setSelfViewShown(bool shown);
    void viewDidDisappear();
    void showSignInUI();
    // Has the system ask for access to `device`; the answer shows through the permission states.
    void showPermissionsAlert(clientcore::PermissionsDevice device);

    std::shared_ptr<const talvo::Property<bool>> animateIn() const { return _animateIn; }
    std::shared_ptr<const talvo::Property<bool>> visible() const;
    std::shared_ptr<const talvo::Property<bool>> transitionInAnimationQueued() const;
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
    std::shared_ptr<const talvo::Property<AVAccessAlertPlacement>>
    avAccessAlertContainerPlacementConstraints() const
    {
        return _avAccessAlertPlacement;
    }
    std::shared_ptr<const talvo::Property<bool>> dimmableSelfViewIsVisible() const
    {
        return _dimmableSelfViewIsVisible;
    }

private:
    void updateIsShowingSignInUI();

    Services _services;
    std::shared_ptr<talvo::StoredProperty<bool>> _visible;
    // The screen's self view is on display (in a window, not hidden).
    std::shared_ptr<talvo::StoredProperty<bool>> _selfViewShown =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _transitionInAnimationQueued;
    std::optional<bool> _isShowingSignInUI;
    std::shared_ptr<const talvo::Property<DashboardUIState>> _state;
    std::shared_ptr<const talvo::Property<bool>> _needVideo;
    std::shared_ptr<const talvo::Property<std::optional<MediaPermissionDialog>>>
        _currentMediaPermissionDialog;
    std::shared_ptr<const talvo::Property<bool>> _animateIn;
    std::shared_ptr<const talvo::Property<bool>> _dimmableSelfViewIsVisible;
    std::shared_ptr<const talvo::Property<bool>> _avAccessAlertContainerIsVisible;
    std::shared_ptr<const talvo::Property<AVAccessAlertPlacement>> _avAccessAlertPlacement;
    talvo::Lifetime _lifetime;
};

} // namespace app
