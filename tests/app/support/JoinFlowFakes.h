#pragma once

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/AnalyticsUtil.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The join flow's services as the tests of the dashboard, join, join screens and escalation folders
// see them: each records what it is asked and answers as the test sets it.
namespace apptest {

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
