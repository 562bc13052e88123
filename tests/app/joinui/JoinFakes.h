#pragma once

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/ClusterSelectionUIManager.h"
#include "app/session/ClusterSelectionViewModel.h"
#include "app/session/URLLaunchManager.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/Cluster.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// What the join screens' tests put in place of the join manager and the session's services.
namespace jointest {

using apptest::stored;

class FakeZelkMeetingJoinManager final : public app::ZelkMeetingJoinManagerProtocol {
public:
    void joinMeeting(app::ZelkJoinInformation information, std::function<void()> onSuccess) override
    {
        calls.push_back("join");
        joins.push_back(std::move(information));
        successes.push_back(std::move(onSuccess));
    }
    void skipJoinDelay() override { calls.push_back("skipJoinDelay"); }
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
    std::vector<std::string> calls;
    std::vector<app::ZelkJoinInformation> joins;
    std::vector<std::function<void()>> successes;
};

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

class FakeURLLaunchManager final : public app::URLLaunchManagerProtocol {
public:
    void onUrlLaunch(const std::string&, const std::string&,
                     const std::map<std::string, std::string>&) override
    {
    }
    app::URLLaunchManagerEvents& events() override { return launchEvents; }
    app::URLLaunchManagerEvents launchEvents;
};

class FakeClusterSelectionUIManager final : public app::ClusterSelectionUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> clusterMenusVisible() const override { return visible; }
    void updateClusterMenuVisibility(bool value) override { visible->setValue(value); }
    std::shared_ptr<talvo::StoredProperty<bool>> visible = stored(false);
};

class FakeApplicationState final : public app::ApplicationStateProtocol {
public:
    void quitApplication() override {}
    int pid() const override { return 1; }
    std::shared_ptr<const talvo::Property<bool>> applicationActive() const override { return _flag; }
    std::shared_ptr<const talvo::Property<bool>> applicationInBackground() const override { return _flag; }
    std::shared_ptr<const talvo::Property<bool>> terminating() const override { return terminatingFlag; }
    std::optional<double> applicationHeight() const override { return std::nullopt; }
    std::optional<double> applicationWidth() const override { return std::nullopt; }
    bool applicationFullscreen() const override { return false; }
    void pushApplicationToForeground() override {}
    void pushMainWindowToBackground() override {}
    void unminimizeApplication() override {}
    void setFullscreen(bool) override {}
    void setTerminating(bool value) override { terminatingFlag->setValue(value); }
    void restartApplication() override {}
    void restartApplicationToInstallUpdate() override {}
    std::shared_ptr<talvo::StoredProperty<bool>> terminatingFlag = stored(false);

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = stored(false);
};

class FakeFeatureManager final : public basecore::AppOwnerFeatureManagerProtocol {
public:
    const basecore::EventWithHistoryAndMetadata<bool>&
    featureEnabled(basecore::AppOwnerFeature) const override
    {
        return merge;
    }
    basecore::EventWithHistoryAndMetadata<bool> merge;
};

} // namespace jointest
