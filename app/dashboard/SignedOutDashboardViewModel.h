#pragma once

#include "app/dashboard/DashboardMediaModel.h"
#include "frameworks/talvo/Lifetime.h"

namespace app {

class SignInUIManagerProtocol;

// What the guest dashboard shows beside its children: what every dashboard derives around its self view
// (the camera need, the access tooltip and where it sits, the coaching dialog, the dimmable self view),
// and when the card's transition-in is owed (from the start, and again each time the sign-in screen
// closes). Main thread only.
class SignedOutDashboardViewModel final : public DashboardMediaModel {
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
    void viewDidDisappear();
    void showSignInUI();

    std::shared_ptr<const talvo::Property<bool>> animateIn() const { return _animateIn; }
    std::shared_ptr<const talvo::Property<bool>> visible() const;
    std::shared_ptr<const talvo::Property<bool>> transitionInAnimationQueued() const;
    std::shared_ptr<const talvo::Property<AVAccessAlertPlacement>>
    avAccessAlertContainerPlacementConstraints() const
    {
        return avAccessAlertPlacement();
    }

private:
    void updateIsShowingSignInUI();

    Services _services;
    std::shared_ptr<talvo::StoredProperty<bool>> _transitionInAnimationQueued;
    std::optional<bool> _isShowingSignInUI;
    std::shared_ptr<const talvo::Property<bool>> _animateIn;
    talvo::Lifetime _lifetime;
};

} // namespace app
