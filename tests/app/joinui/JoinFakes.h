/*
 * Supplies the small fakes that the join screens' tests need beyond the shared ones, and pulls
 * those shared names into the same namespace so that one using-directive gives a test both. Each
 * fake keeps its state in a public member, which the test changes and the code under test sees
 * through the overridden method.
 */
#pragma once

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/ClusterSelectionUIManager.h"
#include "app/session/ClusterSelectionViewModel.h"
#include "app/session/URLLaunchManager.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/Cluster.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// What the join screens' tests put in place of the join manager and the session's services.
namespace jointest {

using apptest::FakeApplicationState;
using apptest::FakeUserDefaultsManager;
using apptest::RecordingZelkJoinManager;
using apptest::stored;

class FakeURLLaunchManager final : public app::URLLaunchManagerProtocol {
public:
    // Reported launches are dropped; a test that needs a launch event triggers it on launchEvents
    // itself.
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
    // Writes to the same property that clusterMenusVisible hands out, so observers see a change
    // made here or by the test.
    void updateClusterMenuVisibility(bool value) override { visible->setValue(value); }
    std::shared_ptr<talvo::StoredProperty<bool>> visible = stored(false);
};

class FakeFeatureManager final : public basecore::AppOwnerFeatureManagerProtocol {
public:
    // The feature asked for is ignored, so triggering merge sets the answer for whichever feature
    // is queried.
    const basecore::EventWithHistoryAndMetadata<bool>&
    featureEnabled(basecore::AppOwnerFeature) const override
    {
        return merge;
    }
    basecore::EventWithHistoryAndMetadata<bool> merge;
};

} // namespace jointest
