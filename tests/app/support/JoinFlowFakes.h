#pragma once

#include "app/join/JoinDelayManagerProtocol.h"
#include "app/join/LoadingSpinnerUIManagerProtocol.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/AnalyticsUtil.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The join flow's services as the tests of the dashboard, join, join screens, escalation, phone audio
// and share folders see them: each records what it is asked and answers as the test sets it.
namespace apptest {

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

// The desktop's answers on permissions: each device as the test sets it in `statuses`, granted
// otherwise; requests go unanswered, opened privacy panes are counted.
class FakePermissionAuthority final : public clientcore::PermissionAuthority {
public:
    std::map<clientcore::PermissionsDevice, clientcore::PermissionsGrantStatus> statuses;
    int panesOpened = 0;

    clientcore::PermissionsGrantStatus currentStatus(clientcore::PermissionsDevice device) const override
    {
        auto found = statuses.find(device);
        return found == statuses.end() ? clientcore::PermissionsGrantStatus::granted : found->second;
    }
    void request(clientcore::PermissionsDevice,
                 std::function<void(clientcore::PermissionsGrantStatus)>) override
    {
    }
    void openPrivacyPane(clientcore::PermissionsDevice) override { ++panesOpened; }
};

class RecordingZelkJoinManager final : public app::ZelkMeetingJoinManagerProtocol {
public:
    void joinMeeting(app::ZelkJoinInformation information, std::function<void()> onSuccess) override
    {
        joins.push_back(std::move(information));
        successes.push_back(std::move(onSuccess));
    }
    void skipJoinDelay() override { ++skips; }
    void
    escalateToModerator(const std::string&, std::function<void()>,
                        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    void escalateToModeratorWithUserToken(
        std::function<void()>,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    std::vector<app::ZelkJoinInformation> joins;
    std::vector<std::function<void()>> successes;
    int skips = 0;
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

class EventNamesAnalytics final : public basecore::Analytics {
public:
    void identify(const std::string&) override {}
    void registerSuperProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    void registerSuperProperty(const basecore::AnalyticsProperty&) override {}
    void registerSuperPropertiesOnce(const std::vector<basecore::AnalyticsProperty>&) override {}
    bool hasSuperProperty(const basecore::AnalyticsProperty&) const override { return false; }
    void setUserProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    void track(const basecore::AnalyticsEvent& event) override { events.push_back(event.name()); }
    void track(const basecore::AnalyticsEvent& event,
               const std::vector<basecore::AnalyticsProperty>&) override
    {
        events.push_back(event.name());
    }
    void track(const std::vector<basecore::AnalyticsProperty>&) override {}
    void startTimedEvent(const basecore::AnalyticsEvent&) override {}
    std::vector<std::string> events;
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

class FixedDefaultsManager final : public app::UserDefaultsManagerProtocol {
public:
    const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredMeetingID() const override
    {
        return text;
    }
    const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredPasscode() const override
    {
        return text;
    }
    const std::shared_ptr<talvo::StoredProperty<basecore::Cluster>>& lastSelectedCluster() const override
    {
        return cluster;
    }
    const std::shared_ptr<talvo::StoredProperty<basecore::Cluster>>& loginCluster() const override
    {
        return cluster;
    }
    std::shared_ptr<talvo::StoredProperty<std::string>> text = stored(std::string());
    std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> cluster =
        stored(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
};

} // namespace apptest
