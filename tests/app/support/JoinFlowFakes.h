#pragma once

#include "app/join/JoinDelayManagerProtocol.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/join/LoadingSpinnerUIManagerProtocol.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The join flow's services as the app's tests see them, for the test executables of more than one app
// folder: each records what it is asked and answers as the test sets it.
namespace apptest {

// The two dialog managers the join flow asks: each request is recorded by name ("no devices", "audio
// coaching", "audio and video coaching").
class RecordingJoinFlowDialogs final : public app::NoAvailableDevicesUIManagerProtocol,
                                       public app::InMeetingMediaPermissionDialogUIManagerProtocol {
    using Flag = std::shared_ptr<const talvo::Property<bool>>;

public:
    void showDialog() override { shown.emplace_back("no devices"); }
    void showInMeetingPermissionDialogs(app::PermissionCoachingType type) override
    {
        shown.emplace_back(type == app::PermissionCoachingType::audio ? "audio coaching"
                                                                      : "audio and video coaching");
    }
    std::vector<std::string> shown;

    // The rest of both managers plays no part in the join flow.
    Flag showNoAvailableDevicesDialog() const override { return _off; }
    void dismissDialog() override {}
    Flag showNoAvailableCameraDevicesPopup() const override { return _off; }
    Flag showNoAvailableAudioDevicesPopup() const override { return _off; }
    Flag showNoAvailableSpeakerDevicesPopup() const override { return _off; }
    void toggleNoAvailableCameraDevicesPopup() override {}
    void toggleNoAvailableAudioDevicesPopup() override {}
    void toggleNoAvailableSpeakerDevicesPopup() override {}
    void dismissNoAvailableCameraDevicesPopup() override {}
    void dismissNoAvailableAudioDevicesPopup() override {}
    void dismissNoAvailableSpeakerDevicesPopup() override {}
    Flag showAudioCoachingDialog() const override { return _off; }
    Flag showVideoCoachingDialog() const override { return _off; }
    Flag showAudioAndVideoDialog() const override { return _off; }
    Flag showDialogWithCloseButton() const override { return _off; }
    Flag showsCloseButton() const override { return _off; }
    Flag showRestartTextView() const override { return _off; }
    std::shared_ptr<const talvo::Property<app::PermissionCoachingType>> permissionDialogType() const override
    {
        return _type;
    }
    void openSystemPreference(clientcore::PermissionsDevice) override {}
    void crossButtonClicked() override {}
    void restartAppAfterPermissions() override {}
    void continueWithNoVideo() override {}
    void changeAudioPreference() override {}

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _off = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<app::PermissionCoachingType>> _type =
        std::make_shared<talvo::StoredProperty<app::PermissionCoachingType>>(
            app::PermissionCoachingType::audio);
};

// The join delay: over when the test says so, or from the start; a skip ends it. Both operations are
// recorded ("skip", "start") in the order they came.
class FakeJoinDelay final : public app::JoinDelayManagerProtocol {
public:
    explicit FakeJoinDelay(bool over = false)
        : done(stored(over))
    {
    }
    std::shared_ptr<const talvo::Property<bool>> delayDone() const override { return done; }
    void skipJoinDelay() override
    {
        calls.emplace_back("skip");
        done->setValue(true);
    }
    void startDelayTimer() override { calls.emplace_back("start"); }

    std::shared_ptr<talvo::StoredProperty<bool>> done;
    std::vector<std::string> calls;
};

// The main window's spinner as the dashboards and the join flow feed it: it never turns; the dashboard
// states it is told are recorded, and its join-flow state waits for the delay until a join flow
// connects it.
class FakeSpinner final : public app::LoadingSpinnerUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> runLoadingSpinner() const override { return _off; }
    void trackDashBoardState(app::DashboardUIState state) override { tracked.push_back(state); }
    void setIsInMeetingTransitionAnimationStateFullScreen(bool) override {}
    const std::shared_ptr<talvo::ConnectableProperty<app::JoinFlowUIState>>& joinFlowUIState() const override
    {
        return _flow;
    }
    std::vector<app::DashboardUIState> tracked;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _off = stored(false);
    std::shared_ptr<talvo::ConnectableProperty<app::JoinFlowUIState>> _flow =
        std::make_shared<talvo::ConnectableProperty<app::JoinFlowUIState>>(
            app::JoinFlowUIState::waitingForDelay);
};

// The join flow as the in-meeting screens see it: its state (done unless the test starts it elsewhere
// or moves it), the mute-allowed and room-system-disconnected flags and its events as the test sets
// and fires them. Every operation asked of it is recorded by name in `calls`; `silenceHowling` also
// fires its event, as the real flow does.
class FakeJoinFlow final : public app::JoinFlowUIManagerProtocol {
public:
    explicit FakeJoinFlow(app::JoinFlowUIState initial = app::JoinFlowUIState::done)
        : flowState(stored(initial))
    {
    }

    std::shared_ptr<talvo::StoredProperty<app::JoinFlowUIState>> flowState;
    std::shared_ptr<talvo::StoredProperty<bool>> muteAllowed = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> roomSystemDisconnected = stored(false);
    app::JoinFlowUIManagerEvents flowEvents;
    std::vector<std::string> calls;

    std::shared_ptr<const talvo::Property<app::JoinFlowUIState>> state() const override { return flowState; }
    std::shared_ptr<const talvo::Property<app::JoinFlowUIState>> previousState() const override
    {
        return flowState;
    }
    std::shared_ptr<const talvo::Property<bool>> audioMuteAllowedDuringJoinFlow() const override
    {
        return muteAllowed;
    }
    std::shared_ptr<const talvo::Property<bool>> showRoomSystemDisconnectedNotification() const override
    {
        return roomSystemDisconnected;
    }
    const app::JoinFlowUIManagerEvents& events() const override { return flowEvents; }
    void phoneAudioSelected() override { calls.push_back("phoneAudioSelected"); }
    void computerAudioSelected() override { calls.push_back("computerAudioSelected"); }
    void alreadyOnThePhoneSelected() override { calls.push_back("alreadyOnThePhoneSelected"); }
    void goBackFromPhoneSelection() override { calls.push_back("goBackFromPhoneSelection"); }
    void reconnectAudio() override { calls.push_back("reconnectAudio"); }
    void switchToPhoneAudio() override { calls.push_back("switchToPhoneAudio"); }
    void switchToComputerAudio() override { calls.push_back("switchToComputerAudio"); }
    void showScreenShareOnlyJoinAudioDialog() override
    {
        calls.push_back("showScreenShareOnlyJoinAudioDialog");
    }
    void closeAudioSelectionDialog() override { calls.push_back("closeAudioSelectionDialog"); }
    void closePhoneSelectionDialog() override { calls.push_back("closePhoneSelectionDialog"); }
    void closeJoinRoomSystemDialog() override { calls.push_back("closeJoinRoomSystemDialog"); }
    void goBackFromContinueWithNoAudio() override { calls.push_back("goBackFromContinueWithNoAudio"); }
    void confirmWithNoAudioClicked() override { calls.push_back("confirmWithNoAudioClicked"); }
    void reselectAudioFromCoachingDialog() override { calls.push_back("reselectAudioFromCoachingDialog"); }
    void reconnectToRoomSystem() override { calls.push_back("reconnectToRoomSystem"); }
    void silenceHowling() override
    {
        calls.push_back("silenceHowling");
        flowEvents.silenceHowling.trigger();
    }
};

// The desktop's answers on permissions: each device as the test sets it in `statuses`, granted
// otherwise; requests go unanswered, opened privacy panes are counted.
class FakePermissionAuthority final : public clientcore::PermissionAuthority {
public:
    std::map<clientcore::PermissionsDevice, clientcore::PermissionsGrantStatus> statuses;
    int panesOpened = 0;
    // False: no setting grants a device (a desktop that decides by itself).
    bool grantableInSettings = true;

    clientcore::PermissionsGrantStatus currentStatus(clientcore::PermissionsDevice device) const override
    {
        auto found = statuses.find(device);
        return found == statuses.end() ? clientcore::PermissionsGrantStatus::granted : found->second;
    }
    void request(clientcore::PermissionsDevice,
                 std::function<void(clientcore::PermissionsGrantStatus)>) override
    {
    }
    bool openPrivacyPane(clientcore::PermissionsDevice) override
    {
        ++panesOpened;
        return false;
    }
    bool isGrantableInSettings(clientcore::PermissionsDevice) const override { return grantableInSettings; }
};

// The join manager of the app: joins kept with their completions for the test to run, skips and
// escalations counted, joins and skips also recorded in order ("join", "skipJoinDelay").
class RecordingZelkJoinManager final : public app::ZelkMeetingJoinManagerProtocol {
public:
    void joinMeeting(app::ZelkJoinInformation information, std::function<void()> onSuccess) override
    {
        calls.push_back("join");
        joins.push_back(std::move(information));
        successes.push_back(std::move(onSuccess));
    }
    void skipJoinDelay() override
    {
        calls.push_back("skipJoinDelay");
        ++skips;
    }
    void
    escalateToModerator(const std::string&, std::function<void()>,
                        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
        ++escalations;
    }
    void escalateToModeratorWithUserToken(
        std::function<void()>,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
        ++escalations;
    }
    std::vector<std::string> calls;
    std::vector<app::ZelkJoinInformation> joins;
    std::vector<std::function<void()>> successes;
    int skips = 0;
    int escalations = 0;
};
class RecordingRoomJoinManager final : public app::ZelkRoomJoinManagerProtocol {
public:
    void joinRoom(app::ZelkJoinMode mode, std::optional<clientcore::MeetingStartSource> source) override
    {
        joins.emplace_back(mode, std::move(source));
    }
    std::vector<std::pair<app::ZelkJoinMode, std::optional<clientcore::MeetingStartSource>>> joins;
};

class RecordingAnalyticsUtil final : public app::AnalyticsUtilProtocol {
public:
    void trackMeetingTimeZero(const std::string& meetingId, const std::string& source) override
    {
        records.emplace_back(meetingId, source);
    }
    void trackJoinOptionClicked() override { ++joinOptionClicks; }
    std::vector<std::pair<std::string, std::string>> records;
    int joinOptionClicks = 0;
};

// Every owner feature answers from the one event `merge`.
class SettableFeatureManager final : public basecore::AppOwnerFeatureManagerProtocol {
public:
    const basecore::EventWithHistoryAndMetadata<bool>&
    featureEnabled(basecore::AppOwnerFeature) const override
    {
        return merge;
    }
    basecore::EventWithHistoryAndMetadata<bool> merge;
};

// The session manager as a sign-in form sees it: the test moves the step; calls are recorded.
class SteppedSessionManager final : public app::UserSessionManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::SignInState>> signInState() const override { return state; }
    const app::UserSessionManagerEvents& events() const override { return sessionEvents; }
    void startSignIn(const std::string& username, Callback, const basecore::Cluster&) override
    {
        starts.push_back(username);
    }
    void signIn(const std::string& username, const std::string&, Callback, Callback,
                const basecore::Cluster&) override
    {
        signIns.push_back(username);
    }
    void handleSSOResponseParams(const std::map<std::string, std::string>&) override {}
    void signOut() override {}
    void cancelPasswordSignIn() override
    {
        cancels.push_back("password");
        state->setValue(app::SignInState::needUsername());
    }
    void cancelSSOSignIn() override
    {
        cancels.push_back("sso");
        state->setValue(app::SignInState::needUsername());
    }

    std::shared_ptr<talvo::StoredProperty<app::SignInState>> state = stored(app::SignInState::needUsername());
    app::UserSessionManagerEvents sessionEvents;
    std::vector<std::string> starts;
    std::vector<std::string> signIns;
    std::vector<std::string> cancels;
};

// The last entered meeting ID and passcode, and one cluster for both the last selected and the login
// one, as the test sets them.
class FakeUserDefaultsManager final : public app::UserDefaultsManagerProtocol {
public:
    const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredMeetingID() const override
    {
        return meetingID;
    }
    const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredPasscode() const override
    {
        return passcode;
    }
    const std::shared_ptr<talvo::StoredProperty<basecore::Cluster>>& lastSelectedCluster() const override
    {
        return cluster;
    }
    const std::shared_ptr<talvo::StoredProperty<basecore::Cluster>>& loginCluster() const override
    {
        return cluster;
    }
    std::shared_ptr<talvo::StoredProperty<std::string>> meetingID = stored(std::string());
    std::shared_ptr<talvo::StoredProperty<std::string>> passcode = stored(std::string());
    std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> cluster =
        stored(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
};

} // namespace apptest
