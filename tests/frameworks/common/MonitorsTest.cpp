#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/SignInStateMonitor.h"

#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace common;

namespace {

std::string testPrefix()
{
    return "com.corvananet.test." + std::to_string(getpid()) + "." +
           testing::UnitTest::GetInstance()->current_test_info()->name() + ".";
}

// An app owner whose attributes the test sets.
class ScriptedAppOwnerManager final : public basecore::AppOwnerManagerProtocol {
public:
    void setAppOwner(std::optional<std::int64_t> enterpriseID, const basecore::Cluster& cluster) override
    {
        _owner->setValue(basecore::AppOwner{enterpriseID, cluster, std::nullopt});
    }
    void requestEnabledFeatures(std::function<void(const std::vector<std::string>&)> onSuccess,
                                Failure) override
    {
        foundation::DispatchQueue::main().async([onSuccess] { onSuccess({}); });
    }
    void requestAttributes(const std::vector<basecore::AttributeName>&,
                           std::function<void(const basecore::AttributeInfo&)> onSuccess, Failure) override
    {
        requests++;
        foundation::DispatchQueue::main().async([onSuccess, info = attributes] { onSuccess(info); });
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    std::shared_ptr<const talvo::Property<std::optional<basecore::AppOwner>>> appOwner() const override
    {
        return _owner;
    }
    const basecore::AppOwnerManagerEvents& events() const override { return _events; }

    basecore::AttributeInfo attributes;
    int requests = 0;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _loading =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<std::optional<basecore::AppOwner>>> _owner =
        std::make_shared<talvo::StoredProperty<std::optional<basecore::AppOwner>>>(std::nullopt);
    basecore::AppOwnerManagerEvents _events;
};

} // namespace

TEST(CustomBrandingMonitorTest, FollowsTheOwnersBranding)
{
    foundation::TestClock clock;
    foundation::DistributedNotificationCenter center;
    auto interApp = std::make_shared<InterAppCommunicationManager>(center, testPrefix());
    auto owner = std::make_shared<ScriptedAppOwnerManager>();
    auto monitor = CustomBrandingMonitor::create(owner, interApp);
    clock.runUntilIdle();
    EXPECT_EQ(monitor->customBrandingStatus()->value(), CustomBrandingStatus::noBranding)
        << "no owner, no branding";

    owner->attributes.customBrandingAttribute =
        basecore::CustomBrandingAttribute{"https://x/welcome.png", {}, {}};
    owner->setAppOwner(7, basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    clock.runUntilIdle();
    EXPECT_EQ(monitor->customBrandingStatus()->value(), CustomBrandingStatus::hasBranding);

    owner->attributes.customBrandingAttribute = basecore::CustomBrandingAttribute{};
    owner->setAppOwner(8, basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    clock.runUntilIdle();
    EXPECT_EQ(monitor->customBrandingStatus()->value(), CustomBrandingStatus::noBranding)
        << "a branding attribute without any logo is no branding";
}

TEST(SignInStateMonitorTest, TellsTheOtherProgramOfSignInsAndSignOuts)
{
    talvo::Lifetime lifetime;
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a session bus: scripts/test.sh runs the tests inside dbus-run-session";
    foundation::TestClock clock;
    foundation::DistributedNotificationCenter appCenter, helperCenter;
    auto defaults =
        basecore::DefaultsStore::forSuite("com.corvananet.test.monitor." + std::to_string(getpid()));
    auto appSession = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    auto helperSession = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    auto appMonitor = SignInStateMonitor::create(
        appSession, std::make_shared<InterAppCommunicationManager>(appCenter, testPrefix()));
    auto helperMonitor = SignInStateMonitor::create(
        helperSession, std::make_shared<InterAppCommunicationManager>(helperCenter, testPrefix()));
    int heardByHelper = 0, heardByApp = 0;
    helperMonitor->events().signInStateChangedInOtherProgram.subscribe(lifetime, [&] { heardByHelper++; });
    appMonitor->events().signInStateChangedInOtherProgram.subscribe(lifetime, [&] { heardByApp++; });
    clock.runUntilIdle();
    EXPECT_EQ(heardByHelper, 0) << "the state at start is not news";

    appSession->setUserToken(
        std::make_shared<basecore::ZelkUserToken>(basecore::UserToken{"t", std::nullopt}));
    appSession->setUserID(11);
    appSession->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    ASSERT_TRUE(appSession->signedIn()->value());
    ASSERT_TRUE(clock.runUntil([&] { return heardByHelper == 1; }));
    appSession->setUserToken(nullptr);
    ASSERT_TRUE(clock.runUntil([&] { return heardByHelper == 2; }));
    EXPECT_EQ(heardByApp, 0) << "a program does not hear itself";
    defaults->removePersistentDomain("com.corvananet.test.monitor." + std::to_string(getpid()));
}
