#pragma once

#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <functional>
#include <memory>
#include <string_view>

namespace basecore {
class Analytics;
class AppOwnerFeatureManagerProtocol;
class CancellableTimer;
class UserSessionProtocol;
} // namespace basecore
namespace clientcore {
class NetworkProtocol;
class PermissionManagerProtocol;
} // namespace clientcore
namespace common {
class OutlookClientV2Protocol;
class OutlookMeetingManagerV2Protocol;
class UpcomingMeetingManagerProtocol;
class WorkspaceProtocol;
class ZelkGoogleAuthManagerProtocol;
class ZelkO365AuthManagerProtocol;
} // namespace common

namespace app {

class AppAnalyticsEvent;
class ApplicationStateProtocol;

// The calendar connection flow (see `CalendarAuthUIManagerProtocol`). It owns no calendar: it watches
// the shared calendar services, the signed-in state and the owner's features, and calls their
// operations. Its state is not stored: each start computes it from the connected calendar and the two
// remembered choices, which it rewrites on every change.
//
// Delayed steps (the success dialog's 3 s, the Office 365 sequence, the network error's 3 s, the limit
// for the browser's extension report) run on the main queue, hold the manager weakly, and act only if
// the state they follow still holds, so a disconnect, a sign-out or a click in between stands.
class CalendarAuthUIManager final : public CalendarAuthUIManagerProtocol,
                                    public std::enable_shared_from_this<CalendarAuthUIManager> {
public:
    struct Services {
        std::shared_ptr<common::ZelkGoogleAuthManagerProtocol> googleAuthManager;
        std::shared_ptr<common::ZelkO365AuthManagerProtocol> o365AuthManager;
        std::shared_ptr<common::WorkspaceProtocol> workspace;
        std::shared_ptr<basecore::UserSessionProtocol> userSession;
        std::shared_ptr<common::CalendarAuthManagerProtocol> calendarAuthManager;
        // True while no dashboard dialog that comes before the calendar selection is due.
        std::shared_ptr<const talvo::Property<bool>> readyToShowCalendarSelection;
        std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager;
        std::shared_ptr<common::OutlookMeetingManagerV2Protocol> outlookMeetingManager;
        std::shared_ptr<common::OutlookClientV2Protocol> outlookClient;
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager;
        std::shared_ptr<ApplicationStateProtocol> applicationState;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> appOwnerFeatureManager;
        std::shared_ptr<clientcore::NetworkProtocol> network;
    };

    static constexpr int loadingMeetingDialogDelay = 1500;
    static constexpr int authSucceededDialogDelay = 3000;
    static constexpr int networkErrorDialogDelay = 3000;
    // How long the Google and Outlook success dialog stays up.
    static constexpr int dialogDelay = 3000;
    // How long the browser has to report on the calendar extension.
    static constexpr int googleExtensionStatusTimeout = 5000;
    // The delay value of the Outlook permission check after the application turns active, in ms.
    static constexpr int outlookCheckDebounce = 50;
    static constexpr std::string_view ChromeGoogleCalendarExtensionInstallationUrl =
        "https://corvana.example/calendar-extension";

    // Every service is required.
    static std::shared_ptr<CalendarAuthUIManager> create(Services services);
    ~CalendarAuthUIManager() override;
    CalendarAuthUIManager(const CalendarAuthUIManager&) = delete;
    CalendarAuthUIManager& operator=(const CalendarAuthUIManager&) = delete;

    Flag isServiceSelectionVisible() const override { return flag(CalendarAuthState::choosingService); }
    Flag isGoogleCalendarExtensionInstallationPromptVisible() const override
    {
        return flag(CalendarAuthState::authSucceededAndGoogleCalendarExtensionNeeded);
    }
    Flag isCalendarSuccessVisible() const override
    {
        return flag(CalendarAuthState::authSucceededAndNoExtensionsNeeded);
    }
    Flag isGoogleCalendarFailureVisible() const override { return flag(CalendarAuthState::googleAuthFailed); }
    Flag isO365CalendarFailureVisible() const override { return flag(CalendarAuthState::o365AuthFailed); }
    Flag isO365MigrationFromOutlookVisible() const override
    {
        return flag(CalendarAuthState::o365MigrationFromOutlookNeeded);
    }
    Flag isReenableAdviceVisible() const override
    {
        return flag(CalendarAuthState::advisingHowToReenableCalendar);
    }
    Flag isRemindMeLaterBannerVisible() const override { return flag(CalendarAuthState::remindMeLater); }
    Flag isFetchingMeetingsVisible() const override { return flag(CalendarAuthState::fetchingMeetings); }
    Flag isO365CalendarAddPitchInNeedsToBeVisible() const override
    {
        return flag(CalendarAuthState::o365AddPitchIn);
    }
    Flag isOutlookLaunchPromptVisible() const override
    {
        return flag(CalendarAuthState::outlookLaunchNeeded);
    }
    Flag isOutlookPermissionCoachingVisible() const override
    {
        return flag(CalendarAuthState::outlookAuthFailed);
    }
    Flag isAuthFlowDoneAndUserIsSignedInToCalendar() const override
    {
        return flag(CalendarAuthState::doneSignedIn);
    }
    std::shared_ptr<const talvo::Property<CalendarAuthState>> calendarAuthState() const override
    {
        return _calendarAuthState;
    }
    void setCalendarAuthState(CalendarAuthState state) override;
    Flag isCalendarImportEnabled() const override { return _isCalendarImportEnabled; }
    Flag isNetworkErrorVisible() const override { return flag(CalendarAuthState::networkError); }
    Flag isO365DisconnectedDialogVisible() const override
    {
        return flag(CalendarAuthState::o365Disconnected);
    }
    Flag isO365CalendarIntegrationFeatureEnabled() const override
    {
        return _isO365CalendarIntegrationFeatureEnabled;
    }
    bool isO365AddInPitchEnabled() const { return _isO365AddInPitchEnabled->value(); }

    void onClickServiceSelectionContinue(std::optional<common::CalendarService> calendarService) override;
    void onClickInstallGoogleCalendarExtension() override;
    void onClickTryAgainGoogleCalendar() override;
    void onClickTryAgainO365Calendar() override;
    void onClickFailureDialogCancel() override;
    void onClickReenableAdviceGoBack() override;
    void onClickReenableAdviceGotIt() override;
    void onClickRemindMeLater() override;
    void onClickConnect(common::CalendarService calendarService) override;
    void onClickDisconnect(common::CalendarService calendarService) override;
    void onClickReminderConnect() override;
    void
    onGoogleCalendarExtensionInstallationStatus(bool browserHasExtension, bool browserSupportsExtension,
                                                const std::optional<std::string>& browserUserAgent) override;
    void onClickLaunchOutlook() override;
    void onClickLaunchOutlookPromptCancel() override;
    void onClickOutlookPermissionOpenPreferences() override;
    void onClickOutlookPermissionCancel() override;
    void showOutlookPermissionCoaching() override;

private:
    explicit CalendarAuthUIManager(Services services);
    void subscribeToFeatures();
    void listenForChanges();

    Flag flag(CalendarAuthState state) const;
    CalendarAuthState state() const { return _calendarAuthState->value(); }
    common::CalendarService connectedService() const;
    void connect(common::CalendarService service);
    // Runs `step` after `milliseconds` on the main queue if the manager still exists.
    void after(int milliseconds, std::function<void(CalendarAuthUIManager&)> step);

    void startChoosingServiceIfNecessary();
    void disconnectCalendarIfRequired();
    void continueOutlookFlowBasedOnO365Eligibility();
    void showNetworkErrorDialog();
    void onCalendarAuthSuccess();
    void onO365CalendarAuthSuccess();
    void onGoogleCalendarAuthFailure();
    void onO365AuthFailure();
    void onOutlookErrorDueToNotRunning();
    void onOutlookErrorDueToNotAuthorized();
    void onMeetingsLoaded();
    void checkOutlookAuthorizationOnApplicationActive();
    void startGoogleExtensionStatusTimer();
    void updateAnalytics(const AppAnalyticsEvent& event);

    Services _s;
    std::shared_ptr<talvo::StoredProperty<CalendarAuthState>> _calendarAuthState;
    std::shared_ptr<talvo::StoredProperty<bool>> _isCalendarImportEnabled;
    std::shared_ptr<talvo::StoredProperty<bool>> _isO365AddInPitchEnabled;
    std::shared_ptr<talvo::StoredProperty<bool>> _isO365CalendarIntegrationFeatureEnabled;
    std::vector<Flag> _flags;
    std::shared_ptr<const talvo::Property<bool>> _shouldChooseService;
    std::shared_ptr<basecore::CancellableTimer> _googleExtensionStatusTimer;
    std::function<void()> _debouncedCheckOutlookOnApplicationActive;
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
