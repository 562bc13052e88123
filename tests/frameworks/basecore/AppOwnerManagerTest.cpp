#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/AnalyticsRecorder.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/FeatureOverrideManager.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Thread.h"
#include "tests/frameworks/basecore/ServiceFakes.h"
#include "tests/frameworks/basecore/SessionTestSupport.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

using namespace basecore;
using basecoretest::FakeAppOwnerService;
using basecoretest::freshDefaults;

namespace {

class AppOwnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        defaults = freshDefaults("appOwner");
        std::filesystem::remove(analyticsFile);
        reopen();
    }
    void reopen()
    {
        session = std::make_shared<UserSession>(defaults,
                                                std::make_shared<UserDefaultsSessionPersistence>(defaults));
        service = std::make_shared<FakeAppOwnerService>();
        owners = AppOwnerManager::create(session, service, defaults,
                                         std::make_shared<AnalyticsRecorder>(analyticsFile));
    }
    void signIn(std::int64_t userID, std::optional<std::int64_t> enterpriseID)
    {
        session->setUserToken(std::make_shared<ZelkUserToken>(UserToken{"token", std::nullopt}));
        session->setUserID(userID);
        session->setCluster(Cluster::fromCluster(KnownClusterType::production));
        session->setEnterpriseID(enterpriseID);
    }

    foundation::TestClock clock;
    std::filesystem::path analyticsFile = testsupport::temporaryHome() / "owner-analytics.jsonl";
    std::shared_ptr<DefaultsStore> defaults;
    std::shared_ptr<UserSession> session;
    std::shared_ptr<FakeAppOwnerService> service;
    std::shared_ptr<AppOwnerManager> owners;
};

} // namespace

TEST_F(AppOwnerTest, NoOwnerFailsLaterOnTheMainThreadWithoutAnError)
{
    EXPECT_EQ(owners->appOwner()->value(), std::nullopt);
    int failures = 0;
    owners->requestEnabledFeatures([](const auto&) { FAIL(); },
                                   [&](const std::optional<foundation::ErrorValue>& error) {
                                       EXPECT_TRUE(foundation::isMainThread());
                                       EXPECT_FALSE(error);
                                       ++failures;
                                   });
    owners->requestAttributes(
        {AttributeName::customBranding}, [](const auto&) { FAIL(); }, [&](const auto&) { ++failures; });
    EXPECT_EQ(failures, 0); // never inside the call
    clock.runUntilIdle();
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(service->featureRequests.empty());
}

TEST_F(AppOwnerTest, TheSignedInUsersEnterpriseIsTheOwnerAndItsFeaturesAreLoadedOnce)
{
    talvo::Lifetime lifetime;
    int ownerChanges = 0;
    owners->events().appOwnerEnterpriseChanged.subscribe(lifetime, [&] { ++ownerChanges; });
    owners->setAppOwner(99, Cluster::fromCluster(KnownClusterType::stage)); // from a local configuration
    EXPECT_EQ(owners->appOwner()->value()->enterpriseID, 99);
    EXPECT_TRUE(owners->loading()->value());

    signIn(5, 1234);
    EXPECT_EQ(owners->appOwner()->value(),
              (AppOwner{1234, Cluster::fromCluster(KnownClusterType::production), 5}));
    EXPECT_EQ(ownerChanges, 3); // configured, signed in without enterprise, with enterprise
    ASSERT_EQ(service->featureRequests.size(), 3u);

    std::vector<std::vector<std::string>> answers;
    auto collect = [&](const std::vector<std::string>& names) { answers.push_back(names); };
    owners->requestEnabledFeatures(collect, [](const auto&) { FAIL(); });
    service->featureRequests[1].onSuccess({"stale"}); // for an earlier owner: dropped
    service->featureRequests[2].onSuccess({"zelk_mac_release_channel_beta", "chat"});
    clock.runUntilIdle();
    EXPECT_FALSE(owners->loading()->value());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (std::vector<std::string>{"zelk_mac_release_channel_beta", "chat"}));

    owners->requestEnabledFeatures(collect, [](const auto&) { FAIL(); }); // from the loaded list
    clock.runUntilIdle();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(service->featureRequests.size(), 3u);

    auto records = AnalyticsRecorder::readRecords(analyticsFile);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()["properties"]["enterprise_id"], "1234");

    // A late subscriber hears the latest owner change at once.
    int late = 0;
    owners->events().appOwnerEnterpriseChanged.subscribe(lifetime, [&] { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(AppOwnerTest, FailuresCarryTheErrorAndTheRememberedListServesAfterARestart)
{
    signIn(5, 77);
    std::optional<foundation::ErrorValue> failure;
    owners->requestEnabledFeatures([](const auto&) { FAIL(); }, [&](const auto& error) { failure = error; });
    service->featureRequests.back().onFailure(foundation::ErrorValue("api", 503, "unavailable"));
    clock.runUntilIdle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), 503);

    // The next request tries again.
    std::vector<std::string> names;
    owners->requestEnabledFeatures([&](const auto& answer) { names = answer; }, [](const auto&) { FAIL(); });
    service->featureRequests.back().onSuccess({"chat"});
    clock.runUntilIdle();
    EXPECT_EQ(names, std::vector<std::string>{"chat"});

    // After a restart, with the service failing, the same owner's remembered list answers.
    reopen();
    names.clear();
    owners->requestEnabledFeatures([&](const auto& answer) { names = answer; }, [](const auto&) { FAIL(); });
    service->featureRequests.back().onFailure(std::nullopt);
    clock.runUntilIdle();
    EXPECT_EQ(names, std::vector<std::string>{"chat"});
}

TEST_F(AppOwnerTest, AttributesAreAskedForTheOwnerAndAnsweredOnTheMainQueue)
{
    signIn(5, 77);
    std::optional<AttributeInfo> info;
    owners->requestAttributes(
        {AttributeName::audioConnectionPreference}, [&](const AttributeInfo& answer) { info = answer; },
        [](const auto&) { FAIL(); });
    ASSERT_EQ(service->attributeRequests.size(), 1u);
    EXPECT_EQ(service->attributeRequests[0].owner.enterpriseID, 77);
    AttributeInfo answer;
    answer.audioConnectionPreference = AudioConnectionPreference::computer;
    service->attributeRequests[0].onSuccess(answer);
    EXPECT_FALSE(info); // not inside the service's call
    clock.runUntilIdle();
    EXPECT_EQ(info, answer);
    EXPECT_EQ(kAttributeNames.rawValue(AttributeName::customBranding), "custom_branding");
}

TEST_F(AppOwnerTest, FeatureEventsFollowTheOwnerAndReplayTheirLastValue)
{
    talvo::Lifetime lifetime;
    auto features = AppOwnerFeatureManager::create(owners);
    signIn(5, 77);
    service->featureRequests.back().onSuccess({"merge_join_buttons", "calendar_import"});
    clock.runUntilIdle();

    std::vector<bool> merge;
    features->featureEnabled(AppOwnerFeature::mergeJoinButtons).subscribe(lifetime, [&](bool on) {
        merge.push_back(on);
    });
    bool majorUpdates = true;
    features->featureEnabled(AppOwnerFeature::foregroundMajorUpdates).subscribe(lifetime, [&](bool on) {
        majorUpdates = on;
    });
    EXPECT_EQ(merge, std::vector<bool>{true}); // replayed at once
    EXPECT_FALSE(majorUpdates);
    EXPECT_EQ(features->featureEnabled(AppOwnerFeature::calendarImport).latest(), true);

    // Another owner whose features cannot be had: features with a value keep it.
    session->setEnterpriseID(78);
    service->featureRequests.back().onFailure(std::nullopt);
    clock.runUntilIdle();
    EXPECT_EQ(merge, std::vector<bool>{true});

    session->setEnterpriseID(79);
    service->featureRequests.back().onSuccess({});
    clock.runUntilIdle();
    EXPECT_EQ(merge, (std::vector<bool>{true, false}));
}

TEST_F(AppOwnerTest, FeaturesWithoutAnyAnswerAreReportedOff)
{
    auto features = AppOwnerFeatureManager::create(owners);
    signIn(5, std::nullopt);
    service->featureRequests.back().onFailure(foundation::ErrorValue("api", 500, "down"));
    clock.runUntilIdle();
    EXPECT_EQ(features->featureEnabled(AppOwnerFeature::office365CalendarIntegration).latest(), false);
}

TEST(FeatureOverrideManagerTest, OverridesWinOverTheServiceValue)
{
    FeatureOverrideManager overrides;
    EXPECT_TRUE(overrides.isFeatureEnabled("chat", true));
    overrides.setFeatureOverrides({{"chat", false}, {"zelk_mac_rdc", true}});
    EXPECT_FALSE(overrides.isFeatureEnabled("chat", true));
    EXPECT_TRUE(overrides.isFeatureEnabled("zelk_mac_rdc", false));
    EXPECT_TRUE(overrides.isFeatureEnabled("disable_content_sharing", true));
    EXPECT_EQ(overrides.featureOverride("disable_content_sharing"), std::nullopt);
    EXPECT_EQ(overrides.featureOverrides()->value().size(), 2u);
}
