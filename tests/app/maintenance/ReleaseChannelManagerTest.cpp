#include "app/maintenance/ReleaseChannelManager.h"

#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/maintenance/UpdateFakes.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using maintenancetest::FakeOwnerManager;

std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    static std::atomic<int> counter{0};
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.channeltest" + std::to_string(++counter));
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

// One answer of the manager: the channel (which may be none), or a failure.
struct Answer {
    bool answered = false;
    bool failed = false;
    std::optional<app::ReleaseChannel> channel;
};

class ReleaseChannelManagerTest : public ::testing::Test {
protected:
    Answer ask()
    {
        Answer answer;
        manager->getReleaseChannel(
            [&answer](const std::optional<app::ReleaseChannel>& channel) {
                answer.answered = true;
                answer.channel = channel;
            },
            [&answer] {
                answer.answered = true;
                answer.failed = true;
            });
        clock.runUntilIdle();
        return answer;
    }

    foundation::TestClock clock;
    std::shared_ptr<FakeOwnerManager> owner = std::make_shared<FakeOwnerManager>();
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<app::ReleaseChannelManager> manager = std::make_shared<app::ReleaseChannelManager>(
        owner, defaults,
        foundation::Bundle::InfoDictionary{{"QVXUpdateBaseURL", "https://updates.test/feeds"},
                                           {"QVXUpdateBaseURLDev", "https://dev.updates.test/feeds"}});
};

TEST_F(ReleaseChannelManagerTest, TheOwnersFlagsChooseTheChannel)
{
    const std::string p = "zelk_mac_release_channel_";
    struct Case {
        std::vector<std::string> features;
        std::optional<std::string> channel; // none: a failure
        std::string baseURL;
    };
    const std::vector<Case> cases = {
        {{p + "beta", p + "ga"}, "beta", "https://updates.test/feeds/beta"},
        {{p + "ga"}, "ga", "https://updates.test/feeds/ga"},
        {{"calendar_import"}, "ga", "https://updates.test/feeds/ga"},
        {{}, "ga", "https://updates.test/feeds/ga"},
        {{p + "noupdate", p + "nightly"}, "noupdate", "https://updates.test/feeds/noupdate"},
        {{p + "pilot-7", p + "beta"}, "pilot-7", "https://updates.test/feeds/pilot-7"},
        {{p + "pilot", p + "pilot"}, "pilot", "https://updates.test/feeds/pilot"},
        {{p + "pilot", p + "trial"}, std::nullopt, ""},
        {{p + "alpha", p + "nightly", p + "la"}, "nightly", "https://dev.updates.test/feeds/nightly"},
        {{p + "test"}, "test", "https://dev.updates.test/feeds/test"},
        {{p + "la"}, "la", "https://updates.test/feeds/la"},
        {{p}, "", "https://updates.test/feeds/"},
        {{"ZELK_MAC_RELEASE_CHANNEL_beta"}, "ga", "https://updates.test/feeds/ga"},
        // A name that would reshape the feed's path is refused.
        {{p + "../../evil"}, std::nullopt, ""},
        {{p + "beta?x=1"}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        owner->features = c.features;
        auto answer = ask();
        ASSERT_TRUE(answer.answered) << testing::PrintToString(c.features);
        if (!c.channel) {
            EXPECT_TRUE(answer.failed) << testing::PrintToString(c.features);
            continue;
        }
        ASSERT_FALSE(answer.failed) << testing::PrintToString(c.features);
        ASSERT_TRUE(answer.channel) << testing::PrintToString(c.features);
        EXPECT_EQ(answer.channel->name, *c.channel);
        EXPECT_EQ(answer.channel->baseURL, c.baseURL);
    }
}

TEST_F(ReleaseChannelManagerTest, ALocalOverrideWinsWithoutAskingTheOwner)
{
    owner->owner->setValue(std::nullopt);
    defaults->set(foundation::PropertyValue("alpha"), "overrideReleaseChannel");
    auto answer = ask();
    ASSERT_TRUE(answer.channel);
    EXPECT_EQ(*answer.channel, (app::ReleaseChannel{"alpha", "https://dev.updates.test/feeds/alpha"}));
    EXPECT_EQ(owner->featureRequests, 0);

    defaults->set(foundation::PropertyValue("beta/../x"), "overrideReleaseChannel");
    EXPECT_TRUE(ask().failed);

    // A number is not a channel name: the owner decides, and without an owner no channel applies.
    defaults->set(foundation::PropertyValue(7), "overrideReleaseChannel");
    answer = ask();
    EXPECT_TRUE(answer.answered);
    EXPECT_FALSE(answer.failed);
    EXPECT_FALSE(answer.channel);
}

TEST_F(ReleaseChannelManagerTest, FailedRequestsAndALostManagerEndTheCheckAsAFailure)
{
    owner->features = std::nullopt;
    EXPECT_TRUE(ask().failed);

    owner->features = std::vector<std::string>{"zelk_mac_release_channel_beta"};
    Answer answer;
    manager->getReleaseChannel(
        [&answer](const std::optional<app::ReleaseChannel>&) { answer.answered = true; },
        [&answer] {
            answer.answered = true;
            answer.failed = true;
        });
    manager.reset();
    clock.runUntilIdle();
    EXPECT_TRUE(answer.failed);
}

TEST_F(ReleaseChannelManagerTest, AMissingBaseURLIsAFailure)
{
    manager =
        std::make_shared<app::ReleaseChannelManager>(owner, defaults, foundation::Bundle::InfoDictionary{});
    EXPECT_TRUE(ask().failed);
}

} // namespace
