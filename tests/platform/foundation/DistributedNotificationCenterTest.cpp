/*
 * Sends notifications over the D-Bus session bus, from this process to itself and to and from a
 * helper program. Observers are registered before the posts they watch, and the tests then drive
 * the clock until a condition holds, because delivery happens on the main thread after post has
 * returned. That something did not arrive is mostly shown by order: a later notification is
 * awaited, then the list is checked for unwanted ones.
 */
#include "platform/foundation/DistributedNotificationCenter.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Thread.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

using namespace foundation;
using namespace std::chrono_literals;

namespace {

const std::filesystem::path kHelper = CORVANA_FOUNDATION_TEST_HELPER;

// Target for the member-function form of addObserver. It is held by shared_ptr so that a test can
// end its life and see what the center does then.
struct Listener {
    std::vector<DistributedNotification> received;
    void didReceive(const DistributedNotification& notification) { received.push_back(notification); }
};

class DistributedNotificationCenterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the bodies can count on a
        // connected center.
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs a session bus: scripts/test.sh runs the tests inside dbus-run-session";
        ASSERT_TRUE(center.isConnected());
    }

    // Names of this test alone: other test programs share the bus while they run.
    std::string named(const std::string& suffix) const
    {
        // In process 4242, the suffix "n" in a test called T gives "com.corvananet.test.4242.T.n".
        return "com.corvananet.test." + std::to_string(getpid()) + "." +
               testing::UnitTest::GetInstance()->current_test_info()->name() + "." + suffix;
    }

    std::string prefix() const { return named("helper"); }

    TestClock clock;
    DistributedNotificationCenter center;
};

} // namespace

TEST_F(DistributedNotificationCenterTest, TwoProcessesExchangeNotifications)
{
    bool helperReady = false;
    std::vector<DistributedNotification> pongs, pongsForOtherObject;
    // The handles are kept in locals because letting go of one ends its observation, as the
    // dropped observer in the next test shows. All three exist before the helper starts, so its
    // first notification cannot be missed.
    auto ready =
        center.addObserver(prefix() + ".ready", std::nullopt, [&](const auto&) { helperReady = true; });
    auto pong = center.addObserver(prefix() + ".pong", "meeting-1", [&](const auto& n) {
        EXPECT_TRUE(isMainThread());
        pongs.push_back(n);
    });
    // Same name but another object: this observer must stay silent while the "meeting-1" pongs
    // arrive.
    auto other = center.addObserver(prefix() + ".pong", "meeting-2",
                                    [&](const auto& n) { pongsForOtherObject.push_back(n); });

    Process helper;
    helper.setExecutablePath(kHelper);
    helper.setArguments({"distributed-echo", prefix()});
    // The result of run tests true on failure, hence ASSERT_FALSE.
    ASSERT_FALSE(helper.run());
    // Bus signals are not kept for late subscribers, so the ping has to wait until the helper
    // reports that it is listening.
    ASSERT_TRUE(clock.runUntil([&] { return helperReady; }, 20s));

    // Covers spaces, characters outside ASCII, and an empty key with an empty value.
    const std::map<std::string, std::string> userInfo = {
        {"meetingID", "123 456 789"}, {"name", "Zoë ✓"}, {"", ""}};
    center.post(prefix() + ".ping", "meeting-1", userInfo);
    ASSERT_TRUE(clock.runUntil([&] { return pongs.size() == 20; }, 20s));
    helper.waitUntilExit();
    EXPECT_EQ(helper.terminationStatus(), 0);

    for (int index = 0; index < 20; ++index) {
        // Each pong should return the sent entries plus its index and the helper's process id.
        // Comparing index with position checks the order too: pongs[3] must carry "3".
        auto expected = userInfo;
        expected["index"] = std::to_string(index);
        expected["pid"] = std::to_string(helper.processIdentifier());
        EXPECT_EQ(pongs[index], (DistributedNotification{prefix() + ".pong", "meeting-1", expected}))
            << index;
    }
    // Lets work that is still pending run first, so that a pong wrongly given to the other
    // observer would be seen.
    clock.runUntilIdle();
    EXPECT_TRUE(pongsForOtherObject.empty());
}

TEST_F(DistributedNotificationCenterTest, OwnNotificationsArriveLaterOnTheMainThread)
{
    auto listener = std::make_shared<Listener>();
    // No handle is kept for this form; the observation lasts as long as the listener, which the
    // second half of the test relies on.
    center.addObserver(listener, &Listener::didReceive, named("n"));
    int anyObject = 0, afterRemoval = 0;
    auto any = center.addObserver(named("n"), std::nullopt, [&](const auto&) { ++anyObject; });
    auto dropped =
        center.addObserver(named("n"), std::nullopt, [&](const auto&) { ADD_FAILURE() << "dropped"; });
    dropped.reset();

    center.post(named("n"), std::nullopt, {{"k", "v"}});
    EXPECT_TRUE(listener->received.empty()) << "never within post";
    ASSERT_TRUE(clock.runUntil([&] { return anyObject == 1; }));
    // There is no second wait here: the listener must already have been served when the closure
    // registered after it has run.
    ASSERT_EQ(listener->received.size(), 1u);
    EXPECT_EQ(listener->received[0], (DistributedNotification{named("n"), std::nullopt, {{"k", "v"}}}));

    // A gone method observer receives nothing; the others still do.
    std::weak_ptr<Listener> weak = listener;
    listener.reset();
    // Expiry right after the reset proves that the center keeps no owning reference to the
    // listener.
    ASSERT_TRUE(weak.expired());
    center.removeObserver(any);
    // This observer replaces the removed one as the sign that the second post was delivered;
    // anyObject must then still be 1.
    auto last = center.addObserver(named("n"), std::nullopt, [&](const auto&) { ++afterRemoval; });
    center.post(named("n"));
    ASSERT_TRUE(clock.runUntil([&] { return afterRemoval == 1; }));
    EXPECT_EQ(anyObject, 1);
}

TEST_F(DistributedNotificationCenterTest, RefusesEmptyNamesAndTextsThatAreNotUTF8)
{
    auto errors = std::make_unique<testsupport::LogCapture>();
    std::vector<std::string> received;
    // Without a name the observer hears other programs on the bus as well, so names outside this
    // test's prefix are filtered out.
    auto observer = center.addObserver(std::nullopt, std::nullopt, [&](const DistributedNotification& n) {
        if (n.name.starts_with(named("")))
            received.push_back(n.name);
    });
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8.
    const std::string invalid = "\xff\xfe";
    center.post(named("bad-name") + invalid);
    center.post(named("bad-object"), invalid);
    center.post(named("bad-value"), std::nullopt, {{"key", invalid}});
    center.post(named("bad-key"), std::nullopt, {{invalid, "value"}});
    center.post("");
    center.post(named("sentinel"));
    // One sender's notifications arrive in order: once the sentinel is in, a refused one would be too.
    ASSERT_TRUE(clock.runUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<std::string>{named("sentinel")}));
    // One error for each refused post: bad name, bad object, bad value, bad key and empty name.
    // The sentinel adds none.
    EXPECT_EQ(errors->messages(LogLevel::error).size(), 5u);
}

TEST_F(DistributedNotificationCenterTest, IgnoresSignalsOfAnotherForm)
{
    std::vector<DistributedNotification> received;
    auto observer = center.addObserver(std::nullopt, std::nullopt, [&](const DistributedNotification& n) {
        if (n.name.starts_with(prefix()))
            received.push_back(n);
    });
    // The helper has exited before the clock is driven, so what it sent is handled in the runUntil
    // below.
    auto sender = Process::runAndWait(kHelper, {"distributed-malformed", prefix()});
    ASSERT_TRUE(sender);
    ASSERT_EQ(sender->status, 0);
    ASSERT_TRUE(clock.runUntil([&] { return !received.empty(); }));
    // Exactly one entry is expected, so a malformed signal accepted ahead of the good one would
    // make the list too long.
    EXPECT_EQ(received, (std::vector<DistributedNotification>{{prefix() + ".good", "after", {}}}));
}
