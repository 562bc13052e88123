#pragma once

#include "app/services/GDPRHypertext.h"
#include "frameworks/clientcore/Enumerations.h"

#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>

namespace basecore {
class Analytics;
class Container;
class UserSessionProtocol;
} // namespace basecore
namespace clientcore {
class GDPRManagerProtocol;
} // namespace clientcore
namespace common {
class WorkspaceProtocol;
}

namespace kit {
class Image;
}

namespace app {

class CustomBrandingManagerProtocol;
class DashboardUIManagerProtocol;
class SignInFormViewModel;
class SignInUIManagerProtocol;
class UserSessionManagerProtocol;
enum class DashboardUIState;

// What the sign-in view shows beside the form: the guest link, the fraud alert and the dashboard's state
// while the view is the window's content. The screen shows no picture of the camera, so it does not ask
// for the camera to run. Main thread only.
class SignInViewModel final {
public:
    // Resolves its services from `container`; a missing required one stops the program.
    SignInViewModel(basecore::Container& container, std::shared_ptr<SignInFormViewModel> signInFormViewModel);
    ~SignInViewModel();

    // The window then shows the signed-out dashboard.
    void joinAsGuest();
    // Opens the notice's link `index` and records it; an index that is no link does nothing.
    void handleGDPR(int index);

    const std::shared_ptr<SignInFormViewModel>& signInFormViewModel() const { return _signInFormViewModel; }
    const std::shared_ptr<SignInUIManagerProtocol>& signInUIManager() const { return _signInUIManager; }
    std::shared_ptr<const talvo::Property<bool>> joinAsGuestHiddenProperty() const
    {
        return _joinAsGuestHiddenProperty;
    }
    const std::shared_ptr<talvo::KvoCompatibleProperty>& joinAsGuestHidden() const
    {
        return _joinAsGuestHidden;
    }
    std::shared_ptr<const talvo::Property<bool>> showFraudDetectedUserAlert() const
    {
        return _showFraudDetectedUserAlert;
    }
    // The sign-in screen's logo: the custom branding's, or the application's own.
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> brandingLogo() const
    {
        return _brandingLogo;
    }
    std::shared_ptr<const talvo::Property<DashboardUIState>> joinTransitionState() const
    {
        return _joinTransitionState;
    }
    // The reason of the join error the dashboards' state machine shows.
    std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingJoinFailureReason>>>
    joinFailureReason() const
    {
        return _joinFailureReason;
    }
    // While the sign-in view is the window's content it completes the return to the dashboard itself,
    // and its join-error alert is acknowledged here.
    void transitionToDashboardComplete();
    void errorAcknowledged();

private:
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<UserSessionManagerProtocol> _userSessionManager;
    std::shared_ptr<SignInUIManagerProtocol> _signInUIManager;
    std::shared_ptr<DashboardUIManagerProtocol> _dashboardUIManager;
    std::shared_ptr<common::WorkspaceProtocol> _workspace;
    std::shared_ptr<clientcore::GDPRManagerProtocol> _gdprManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<CustomBrandingManagerProtocol> _customBrandingManager;
    std::shared_ptr<SignInFormViewModel> _signInFormViewModel;
    std::shared_ptr<const talvo::Property<bool>> _joinAsGuestHiddenProperty;
    std::shared_ptr<talvo::KvoCompatibleProperty> _joinAsGuestHidden;
    std::shared_ptr<const talvo::Property<bool>> _showFraudDetectedUserAlert;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _brandingLogo;
    std::shared_ptr<const talvo::Property<DashboardUIState>> _joinTransitionState;
    std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingJoinFailureReason>>>
        _joinFailureReason;
};

} // namespace app
