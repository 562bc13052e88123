#pragma once

#include "app/dashboard/DashboardMediaModel.h"
#include "frameworks/talvo/Lifetime.h"

namespace basecore {
class ZelkSessionProviderProtocol;
}

namespace app {

class CalendarAuthUIManagerProtocol;
class UserSessionManagerProtocol;

// What the signed-in dashboard shows beside its children: what every dashboard derives around its self
// view (the camera need, the access tooltip and where it sits, the coaching dialog, the dimmed self
// view), the calendar card, and the prompt owed once the service stops accepting the session (the user
// is signed out when it is acknowledged). Main thread only.
class SignedInDashboardViewModel final : public DashboardMediaModel,
                                         public std::enable_shared_from_this<SignedInDashboardViewModel> {
public:
    struct Services {
        std::shared_ptr<UserSessionManagerProtocol> userSessionManager;
        std::shared_ptr<basecore::ZelkSessionProviderProtocol> userSessionProvider;
        std::shared_ptr<clientcore::CaptureActivationManagerProtocol> captureActivationManager;
        std::shared_ptr<OutOfMeetingMuteManagerProtocol> outOfMeetingMuteManager;
        std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager;
        std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> dialogUIManager;
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> mediaPermissionsDialogUIManager;
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager;
        std::shared_ptr<OutOfMeetingMuteControlUIManagerProtocol> outOfMeetingMuteControlUIManager;
        std::shared_ptr<CalendarAuthUIManagerProtocol> calendarAuthUIManager;
    };
    // Every service must be registered in `container`, but for the dialog chain, which may be absent.
    static Services servicesFrom(basecore::Container& container);
    static std::shared_ptr<SignedInDashboardViewModel> create(Services services);
    ~SignedInDashboardViewModel();
    SignedInDashboardViewModel(const SignedInDashboardViewModel&) = delete;
    SignedInDashboardViewModel& operator=(const SignedInDashboardViewModel&) = delete;

    // True after the screen appeared, false after it disappeared.
    void updateVisiblity(bool visible);
    // The user closed the session-expired prompt: the prompt is no longer owed and the user is
    // signed out.
    void forceLogoutPromptAcknowledged();

    std::shared_ptr<const talvo::Property<bool>> needForceLogoutPrompt() const;
    std::shared_ptr<const talvo::Property<AVAccessAlertPlacement>>
    avAccessAlertContainerPlacementOffsets() const
    {
        return avAccessAlertPlacement();
    }
    // The calendar card the calendar connection flow asks for, if any.
    std::shared_ptr<const talvo::Property<std::optional<CalendarDialog>>> currentCalendarDialog() const
    {
        return _currentCalendarDialog;
    }

private:
    explicit SignedInDashboardViewModel(Services services);

    Services _services;
    std::shared_ptr<talvo::StoredProperty<bool>> _needForceLogoutPrompt;
    std::shared_ptr<const talvo::Property<std::optional<CalendarDialog>>> _currentCalendarDialog;
    talvo::Lifetime _lifetime;
};

} // namespace app
