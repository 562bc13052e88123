#pragma once

#include "app/services/CalendarAuthState.h"
#include "frameworks/common/CalendarAuthManager.h"

#include <memory>
#include <optional>
#include <string>

namespace talvo {
template <typename T> class Property;
} // namespace talvo

namespace app {

// The calendar connection flow as one state, with one visibility flag per dialog or banner: each flag is
// true exactly while the state is its own, so at most one is true. The screens show what the flags say
// and report clicks back through the `onClick…` operations; an operation called in a state it does not
// act in does nothing. Main thread only.
class CalendarAuthUIManagerProtocol {
public:
    using Flag = std::shared_ptr<const talvo::Property<bool>>;
    virtual ~CalendarAuthUIManagerProtocol() = default;

    virtual Flag isServiceSelectionVisible() const = 0;
    virtual Flag isGoogleCalendarExtensionInstallationPromptVisible() const = 0;
    virtual Flag isCalendarSuccessVisible() const = 0;
    virtual Flag isGoogleCalendarFailureVisible() const = 0;
    virtual Flag isO365CalendarFailureVisible() const = 0;
    virtual Flag isO365MigrationFromOutlookVisible() const = 0;
    virtual Flag isReenableAdviceVisible() const = 0;
    virtual Flag isRemindMeLaterBannerVisible() const = 0;
    virtual Flag isFetchingMeetingsVisible() const = 0;
    virtual Flag isO365CalendarAddPitchInNeedsToBeVisible() const = 0;
    virtual Flag isOutlookLaunchPromptVisible() const = 0;
    virtual Flag isOutlookPermissionCoachingVisible() const = 0;
    virtual Flag isAuthFlowDoneAndUserIsSignedInToCalendar() const = 0;
    virtual std::shared_ptr<const talvo::Property<CalendarAuthState>> calendarAuthState() const = 0;
    // Some dialogs move the flow themselves; the value passes through the same observers as the
    // manager's own changes.
    virtual void setCalendarAuthState(CalendarAuthState state) = 0;
    // Whether the account may import a calendar; false until the owner's feature says so.
    virtual Flag isCalendarImportEnabled() const = 0;
    virtual Flag isNetworkErrorVisible() const = 0;
    virtual Flag isO365DisconnectedDialogVisible() const = 0;
    virtual Flag isO365CalendarIntegrationFeatureEnabled() const = 0;

    virtual void onClickServiceSelectionContinue(std::optional<common::CalendarService> calendarService) = 0;
    virtual void onClickInstallGoogleCalendarExtension() = 0;
    virtual void onClickTryAgainGoogleCalendar() = 0;
    virtual void onClickTryAgainO365Calendar() = 0;
    virtual void onClickFailureDialogCancel() = 0;
    virtual void onClickReenableAdviceGoBack() = 0;
    virtual void onClickReenableAdviceGotIt() = 0;
    virtual void onClickRemindMeLater() = 0;
    virtual void onClickConnect(common::CalendarService calendarService) = 0;
    virtual void onClickDisconnect(common::CalendarService calendarService) = 0;
    virtual void onClickReminderConnect() = 0;
    // The browser's report on the calendar extension (a URL action).
    virtual void
    onGoogleCalendarExtensionInstallationStatus(bool browserHasExtension, bool browserSupportsExtension,
                                                const std::optional<std::string>& browserUserAgent) = 0;
    virtual void onClickLaunchOutlook() = 0;
    virtual void onClickLaunchOutlookPromptCancel() = 0;
    virtual void onClickOutlookPermissionOpenPreferences() = 0;
    virtual void onClickOutlookPermissionCancel() = 0;
    virtual void showOutlookPermissionCoaching() = 0;
};

} // namespace app
