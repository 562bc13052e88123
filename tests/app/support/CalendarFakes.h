/*
 * Plays the calendar sign-in flow by holding one state property and comparing it with the state
 * each visibility flag stands for. A test moves the flow by setting that state, and the matching
 * flag turns true. The click handlers append a text to a list and leave the state alone, so no
 * click leads to a next step by itself. The import and integration flags stand apart from the
 * state and are set separately.
 */
#pragma once

#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <string>
#include <vector>

namespace apptest {

// The calendar flow as its readers see it: a state the test sets, the flags derived from it, and the
// operations recorded by name (with the service, where one is given).
class FakeCalendarAuthUIManager : public app::CalendarAuthUIManagerProtocol {
public:
    using State = app::CalendarAuthState;

    // Set directly, the state changes without an entry in `calls`; `setCalendarAuthState` changes
    // it and leaves one. At notStarted every flag made by `is` is false.
    std::shared_ptr<talvo::StoredProperty<State>> state =
        std::make_shared<talvo::StoredProperty<State>>(State::notStarted);
    // Not tied to the state: it starts true, so a test of the switched-off case has to set it to
    // false.
    std::shared_ptr<talvo::StoredProperty<bool>> importEnabled =
        std::make_shared<talvo::StoredProperty<bool>>(true);
    std::shared_ptr<talvo::StoredProperty<bool>> integrationEnabled =
        std::make_shared<talvo::StoredProperty<bool>>(true);
    std::vector<std::string> calls;

    Flag isServiceSelectionVisible() const override { return is(State::choosingService); }
    Flag isGoogleCalendarExtensionInstallationPromptVisible() const override
    {
        return is(State::authSucceededAndGoogleCalendarExtensionNeeded);
    }
    Flag isCalendarSuccessVisible() const override { return is(State::authSucceededAndNoExtensionsNeeded); }
    Flag isGoogleCalendarFailureVisible() const override { return is(State::googleAuthFailed); }
    Flag isO365CalendarFailureVisible() const override { return is(State::o365AuthFailed); }
    Flag isO365MigrationFromOutlookVisible() const override
    {
        return is(State::o365MigrationFromOutlookNeeded);
    }
    Flag isReenableAdviceVisible() const override { return is(State::advisingHowToReenableCalendar); }
    Flag isRemindMeLaterBannerVisible() const override { return is(State::remindMeLater); }
    Flag isFetchingMeetingsVisible() const override { return is(State::fetchingMeetings); }
    Flag isO365CalendarAddPitchInNeedsToBeVisible() const override { return is(State::o365AddPitchIn); }
    Flag isOutlookLaunchPromptVisible() const override { return is(State::outlookLaunchNeeded); }
    // Follows outlookAuthFailed. `showOutlookPermissionCoaching` below is just recorded, so a test
    // that expects the coaching to appear sets that state itself.
    Flag isOutlookPermissionCoachingVisible() const override { return is(State::outlookAuthFailed); }
    Flag isAuthFlowDoneAndUserIsSignedInToCalendar() const override { return is(State::doneSignedIn); }
    std::shared_ptr<const talvo::Property<State>> calendarAuthState() const override { return state; }
    void setCalendarAuthState(State value) override
    {
        // Recorded before the value changes, so calls made in reaction to the new state stand
        // after this entry in the list.
        calls.push_back("set " + std::string(app::kCalendarAuthStates.rawValue(value)));
        state->setValue(value);
    }
    Flag isCalendarImportEnabled() const override { return importEnabled; }
    Flag isNetworkErrorVisible() const override { return is(State::networkError); }
    Flag isO365DisconnectedDialogVisible() const override { return is(State::o365Disconnected); }
    Flag isO365CalendarIntegrationFeatureEnabled() const override { return integrationEnabled; }

    void onClickServiceSelectionContinue(std::optional<common::CalendarService> service) override
    {
        // An empty choice is recorded as "continue nothing". The parentheses around the
        // conditional are needed because + binds tighter than ?:.
        calls.push_back("continue " + (service ? std::string(common::kCalendarServices.rawValue(*service))
                                               : std::string("nothing")));
    }
    void onClickInstallGoogleCalendarExtension() override { calls.push_back("installExtension"); }
    void onClickTryAgainGoogleCalendar() override { calls.push_back("tryAgainGoogle"); }
    void onClickTryAgainO365Calendar() override { calls.push_back("tryAgainO365"); }
    void onClickFailureDialogCancel() override { calls.push_back("failureCancel"); }
    void onClickReenableAdviceGoBack() override { calls.push_back("adviceGoBack"); }
    void onClickReenableAdviceGotIt() override { calls.push_back("adviceGotIt"); }
    void onClickRemindMeLater() override { calls.push_back("remindMeLater"); }
    void onClickConnect(common::CalendarService service) override
    {
        calls.push_back("connect " + std::string(common::kCalendarServices.rawValue(service)));
    }
    void onClickDisconnect(common::CalendarService service) override
    {
        calls.push_back("disconnect " + std::string(common::kCalendarServices.rawValue(service)));
    }
    void onClickReminderConnect() override { calls.push_back("reminderConnect"); }
    void onGoogleCalendarExtensionInstallationStatus(bool, bool, const std::optional<std::string>&) override
    {
        // The three arguments are dropped, so the entry shows that a status arrived, and where
        // among the other calls, but not what it said.
        calls.push_back("extensionStatus");
    }
    void onClickLaunchOutlook() override { calls.push_back("launchOutlook"); }
    void onClickLaunchOutlookPromptCancel() override { calls.push_back("launchOutlookCancel"); }
    void onClickOutlookPermissionOpenPreferences() override { calls.push_back("permissionOpenPreferences"); }
    void onClickOutlookPermissionCancel() override { calls.push_back("permissionCancel"); }
    void showOutlookPermissionCoaching() override { calls.push_back("showCoaching"); }

private:
    // Tests for equality, and each getter names a different state, so at most one of these flags
    // is true at a time: with googleAuthFailed set, the Google failure flag is true and the O365
    // one false.
    Flag is(State wanted) const
    {
        // `wanted` is captured by value because the derived property outlives this call; a
        // reference would dangle.
        return talvo::derive(state, [wanted](State current) { return current == wanted; });
    }
};

} // namespace apptest
