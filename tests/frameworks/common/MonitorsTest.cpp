/*
 * Checks how the monitors of two programs, the application and its helper, keep sign-in, token,
 * enterprise and branding in step. Both programs live in this one process: each has its own
 * notification center and session, while the stored defaults and the message prefix are shared. A
 * change in one session is stored and told over the session bus, and the other program's monitor
 * then has its session read the stores again. The branding monitor instead follows an app owner
 * scripted by the test. Bus messages arrive in their own time, so the tests wait for a condition
 * and then compare counts.
 */
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/SignInStateMonitor.h"

#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace common;

namespace {

// The process id separates test processes on one bus, the test name separates the tests of one
// process. Managers within a test get the same prefix, which is why they hear each other. Call it
// from a running test: outside one, `current_test_info()` is null.
std::string testPrefix()
{
    return "com.corvananet.test." + std::to_string(getpid()) + "." +
           testing::UnitTest::GetInstance()->current_test_info()->name() + ".";
}

// An app owner whose attributes the test sets.
class ScriptedAppOwnerManager final : public basecore::AppOwnerManagerProtocol {
public:
    // The owner changes at once, whereas attributes are answered through the main queue. A test
    // therefore has to run the clock before it looks at the branding.
    void setAppOwner(std::optional<std::int64_t> enterpriseID, const basecore::Cluster& cluster) override
    {
        _owner->setValue(basecore::AppOwner{enterpriseID, cluster, std::nullopt});
    }
    void requestEnabledFeatures(std::function<void(const std::vector<std::string>&)> onSuccess,
                                Failure) override
    {
        foundation::DispatchQueue::main().async([onSuccess] { onSuccess({}); });
    }
    // Settles the answer when asked and delivers a copy later, so changing `attributes` meanwhile
    // does not alter an answer under way. The requested names are ignored. With
    // `brandedEnterprise` at 7, an owner of enterprise 7 gets the attributes, while enterprise 8,
    // an owner without an enterprise and no owner at all get empty ones. With it unset, everyone
    // gets them.
    void requestAttributes(const std::vector<basecore::AttributeName>&,
                           std::function<void(const basecore::AttributeInfo&)> onSuccess, Failure) override
    {
        requests++;
        const auto& owner = _owner->value();
        const bool branded = !brandedEnterprise || (owner && owner->enterpriseID == brandedEnterprise);
        foundation::DispatchQueue::main().async(
            [onSuccess, info = branded ? attributes : basecore::AttributeInfo{}] { onSuccess(info); });
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    std::shared_ptr<const talvo::Property<std::optional<basecore::AppOwner>>> appOwner() const override
    {
        return _owner;
    }
    const basecore::AppOwnerManagerEvents& events() const override { return _events; }

    basecore::AttributeInfo attributes;
    // When set, only the owner of this enterprise has the attributes above; others have none.
    std::optional<std::int64_t> brandedEnterprise;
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

    // Set before the owner, because the answer is fixed at the moment of the request. One image
    // address of the three fields is enough to count as branding.
    owner->attributes.customBrandingAttribute =
        basecore::CustomBrandingAttribute{"https://x/welcome.png", {}, {}};
    owner->setAppOwner(7, basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    clock.runUntilIdle();
    EXPECT_EQ(monitor->customBrandingStatus()->value(), CustomBrandingStatus::hasBranding);

    owner->attributes.customBrandingAttribute = basecore::CustomBrandingAttribute{};
    // Another enterprise than before, so the owner really becomes a new value and its attributes
    // are asked for again.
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
    // One center for each program, so that a message has to cross the bus to get from one to the
    // other, as it would between two processes.
    foundation::DistributedNotificationCenter appCenter, helperCenter;
    auto defaults =
        basecore::DefaultsStore::forSuite("com.corvananet.test.monitor." + std::to_string(getpid()));
    auto appSession = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    // Works on the same defaults as the application's session, but keeps its own values until it
    // reads the stores again.
    auto helperSession = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    auto appMonitor = SignInStateMonitor::create(
        appSession, std::make_shared<InterAppCommunicationManager>(appCenter, testPrefix()));
    auto helperMonitor = SignInStateMonitor::create(
        helperSession, std::make_shared<InterAppCommunicationManager>(helperCenter, testPrefix()));
    int heardByHelper = 0, heardByApp = 0;
    helperMonitor->events().signInStateChangedInOtherProgram.subscribe(lifetime, [&] { heardByHelper++; });
    appMonitor->events().signInStateChangedInOtherProgram.subscribe(lifetime, [&] { heardByApp++; });
    // Lets anything the two monitors do on starting happen first, so that it would show in the
    // count below.
    clock.runUntilIdle();
    EXPECT_EQ(heardByHelper, 0) << "the state at start is not news";

    appSession->setUserToken(
        std::make_shared<basecore::ZelkUserToken>(basecore::UserToken{"t", std::nullopt}));
    // A sign-in is complete with token, user and cluster together. Three setters run, yet the
    // helper should hear of one change.
    appSession->setUserID(11);
    appSession->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    ASSERT_TRUE(appSession->signedIn()->value());
    // Waits for the count instead of an idle queue: a message still on the bus leaves the queue
    // idle, and the check would come too early.
    ASSERT_TRUE(clock.runUntil([&] { return heardByHelper == 1; }));
    appSession->setUserToken(nullptr);
    ASSERT_TRUE(clock.runUntil([&] { return heardByHelper == 2; }));
    // By now the application has announced both a sign-in and a sign-out, so an echo of its own
    // messages had its chance to be counted.
    EXPECT_EQ(heardByApp, 0) << "a program does not hear itself";
    defaults->removePersistentDomain("com.corvananet.test.monitor." + std::to_string(getpid()));
}

// A token renewed by either program reaches the other's session, which then sends the current token;
// what a program read from the stores is not told back, and a sign-in is no renewal.
TEST(SignInStateMonitorTest, ARenewedTokenReachesTheOtherProgramsSessionAndIsNotToldBack)
{
    talvo::Lifetime lifetime;
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a session bus: scripts/test.sh runs the tests inside dbus-run-session";
    foundation::TestClock clock;
    foundation::DistributedNotificationCenter appCenter, helperCenter, listenerCenter;
    const std::string suite = "com.corvananet.test.renewal." + std::to_string(getpid());
    auto defaults = basecore::DefaultsStore::forSuite(suite);
    // Each call gives a separate session over the same suite, so what one session sets reaches the
    // other through the stores and not through a shared object.
    auto sessionOver = [&] {
        return std::make_shared<basecore::UserSession>(
            defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    };
    auto appSession = sessionOver();
    auto helperSession = sessionOver();
    auto appInterApp = std::make_shared<InterAppCommunicationManager>(appCenter, testPrefix());
    auto helperInterApp = std::make_shared<InterAppCommunicationManager>(helperCenter, testPrefix());
    auto appMonitor = SignInStateMonitor::create(appSession, appInterApp);
    auto helperMonitor = SignInStateMonitor::create(helperSession, helperInterApp);
    // A third party on the bus counts what the two programs tell each other. A program's messages
    // arrive in the order sent, so once its last one is heard, every earlier one has been.
    InterAppCommunicationManager listener(listenerCenter, testPrefix());
    int renewalsTold = 0, signInsTold = 0, lastOnes = 0;
    auto renewals = listener.observe(InterAppMessage::userTokenChanged, [&](const auto&) { renewalsTold++; });
    auto signIns = listener.observe(InterAppMessage::signInStateChanged, [&](const auto&) { signInsTold++; });
    // Serves purely as an end marker. No branding monitor exists in this test, so the messages
    // counted here are the two that the test posts itself.
    auto last = listener.observe(InterAppMessage::customBrandingChanged, [&](const auto&) { lastOnes++; });
    int renewalsHeardByHelper = 0, renewalsHeardByApp = 0;
    helperMonitor->events().userTokenChangedInOtherProgram.subscribe(lifetime,
                                                                     [&] { renewalsHeardByHelper++; });
    appMonitor->events().userTokenChangedInOtherProgram.subscribe(lifetime, [&] { renewalsHeardByApp++; });
    // Gives nullopt for a session without a token. The waits below can therefore poll a session
    // that is not signed in yet: the comparison is just false, and no null token is read.
    auto tokenOf = [](const basecore::UserSession& session) {
        const auto& token = session.userToken()->value();
        return token ? token->token() : std::nullopt;
    };
    auto token = [](const char* access, const char* refresh) {
        return std::make_shared<basecore::ZelkUserToken>(basecore::UserToken{access, refresh});
    };

    appSession->setUserToken(token("access-1", "refresh-1"));
    appSession->setUserID(11);
    appSession->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    // Waits for the session and not for an event, since the point is that the helper's own state
    // has changed.
    ASSERT_TRUE(clock.runUntil([&] { return helperSession->signedIn()->value(); }))
        << "the helper reads the sign-in itself";
    EXPECT_EQ(tokenOf(*helperSession), std::optional<std::string>("access-1"));

    // Corvana renews: the helper's session takes the new token and its refresh token.
    appSession->setUserToken(token("access-2", "refresh-2"));
    ASSERT_TRUE(clock.runUntil([&] { return tokenOf(*helperSession) == "access-2"; }));
    // The two tokens have to arrive together. access-2 beside refresh-1 would leave the helper
    // renewing with a token from before the renewal.
    EXPECT_EQ(helperSession->userToken()->value()->refreshToken(), std::optional<std::string>("refresh-2"));
    EXPECT_TRUE(helperSession->signedIn()->value());

    // The helper renews: Corvana's session follows.
    helperSession->setUserToken(token("access-3", "refresh-3"));
    ASSERT_TRUE(clock.runUntil([&] { return tokenOf(*appSession) == "access-3"; }));

    // The same token set again is no renewal.
    appSession->setUserToken(token("access-3", "refresh-3"));
    // The token set just above is a new object with the same text, so it has to be compared by
    // content. Both programs then post the marker, because order holds for each sender alone: the
    // application's marker says nothing about what the helper may still have on the way.
    appInterApp->post(InterAppMessage::customBrandingChanged);
    helperInterApp->post(InterAppMessage::customBrandingChanged);
    ASSERT_TRUE(clock.runUntil([&] { return lastOnes == 2; }));
    // access-2 told by the application and access-3 told by the helper make 2. access-1 belongs to
    // the sign-in, and the repeated access-3 adds nothing. Had either program told back what it
    // read, the count would be higher.
    EXPECT_EQ(renewalsTold, 2) << "one message per renewal, none told back";
    EXPECT_EQ(signInsTold, 1) << "the helper does not tell back the sign-in it read";
    // One each: the helper hears of access-2 and the application of access-3, neither of its own
    // renewal.
    EXPECT_EQ(renewalsHeardByHelper, 1);
    EXPECT_EQ(renewalsHeardByApp, 1);
    EXPECT_EQ(tokenOf(*helperSession), std::optional<std::string>("access-3"));

    // A sign-out after renewals still reaches the other program.
    appSession->setUserToken(nullptr);
    ASSERT_TRUE(clock.runUntil([&] { return !helperSession->signedIn()->value(); }));
    // Clearing the token counts as a sign-out and not as a renewal.
    EXPECT_EQ(renewalsTold, 2);
    defaults->removePersistentDomain(suite);
}

// The enterprise of the user comes from the service after the sign-in: the helper reads the session again
// when Corvana learns it, so the helper's account owner is the enterprise's and its branding shows.
TEST(SignInStateMonitorTest, TheHelperTakesTheBrandingOfAnEnterpriseLearntAfterTheSignIn)
{
    talvo::Lifetime lifetime;
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a session bus: scripts/test.sh runs the tests inside dbus-run-session";
    foundation::TestClock clock;
    foundation::DistributedNotificationCenter appCenter, helperCenter;
    const std::string suite = "com.corvananet.test.enterprise." + std::to_string(getpid());
    auto defaults = basecore::DefaultsStore::forSuite(suite);
    auto sessionOver = [&] {
        return std::make_shared<basecore::UserSession>(
            defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    };
    auto appSession = sessionOver();
    auto helperSession = sessionOver();
    auto appInterApp = std::make_shared<InterAppCommunicationManager>(appCenter, testPrefix());
    auto helperInterApp = std::make_shared<InterAppCommunicationManager>(helperCenter, testPrefix());
    auto appMonitor = SignInStateMonitor::create(appSession, appInterApp, false);
    auto helperMonitor = SignInStateMonitor::create(helperSession, helperInterApp);
    // The helper's account owner follows its session, as its owner manager does.
    auto owner = std::make_shared<ScriptedAppOwnerManager>();
    owner->attributes.customBrandingAttribute =
        basecore::CustomBrandingAttribute{{}, {}, "https://x/icon.png"};
    // Without this limit the scripted owner would give its attributes to an owner without an
    // enterprise too, and the branding would show before the enterprise is known.
    owner->brandedEnterprise = 7;
    talvo::TalvoUpdater follow;
    // Follows both properties because they change at different times: the sign-in sets an owner
    // without an enterprise, and the later change to 7 sets it again with one. Following
    // `signedIn` alone would miss that second step. While signed out the owner is left as it was.
    follow.keepUpToDate({helperSession->signedIn(), helperSession->enterpriseID()}, [&] {
        if (helperSession->signedIn()->value())
            owner->setAppOwner(helperSession->enterpriseID()->value(),
                               basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    });
    auto branding = CustomBrandingMonitor::create(owner, helperInterApp);
    int heardByHelper = 0, heardByApp = 0;
    helperMonitor->events().signInStateChangedInOtherProgram.subscribe(lifetime, [&] { heardByHelper++; });
    appMonitor->events().signInStateChangedInOtherProgram.subscribe(lifetime, [&] { heardByApp++; });
    clock.runUntilIdle();

    appSession->setUserToken(
        std::make_shared<basecore::ZelkUserToken>(basecore::UserToken{"t", std::nullopt}));
    appSession->setUserID(11);
    appSession->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    // The sign-in has to have arrived before the next check; otherwise missing branding would
    // prove nothing about the enterprise.
    ASSERT_TRUE(clock.runUntil([&] { return heardByHelper == 1; }));
    EXPECT_EQ(branding->customBrandingStatus()->value(), CustomBrandingStatus::noBranding)
        << "no enterprise yet";

    // The user is signed in before and after this, so the enterprise by itself has to be reason
    // enough to tell the helper.
    appSession->setEnterpriseID(7);
    ASSERT_TRUE(clock.runUntil([&] { return helperSession->enterpriseID()->value() == 7; }))
        << "the helper reads the enterprise Corvana learnt";
    // A wait of its own, because the branding follows later than the enterprise: the new owner
    // leads to a request whose answer comes through the main queue.
    EXPECT_TRUE(clock.runUntil(
        [&] { return branding->customBrandingStatus()->value() == CustomBrandingStatus::hasBranding; }));
    appSession->setEnterpriseID(7); // the same again is no news
    clock.runUntilIdle();
    // One for the sign-in and one for enterprise 7; setting 7 again must not make it 3.
    EXPECT_EQ(heardByHelper, 2);
    EXPECT_EQ(heardByApp, 0) << "what the helper read is not told back";
    defaults->removePersistentDomain(suite);
}
