#include "platform/foundation/EnumTable.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/Weak.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace foundation;

namespace {
enum class Channel { stable, beta, alpha };
constexpr EnumTable<Channel, 3> kChannels{
    {{{Channel::stable, "stable"}, {Channel::beta, "beta"}, {Channel::alpha, "alpha"}}}};
} // namespace

TEST(EnumTableTest, ConvertsBothWaysAndRefusesUnknownText)
{
    static_assert(kChannels.rawValue(Channel::beta) == "beta");
    EXPECT_EQ(kChannels.fromRawValue("alpha"), Channel::alpha);
    EXPECT_EQ(kChannels.fromRawValue("Alpha"), std::nullopt) << "raw values compare exactly";
    EXPECT_EQ(kChannels.fromRawValue(""), std::nullopt);
}

TEST(WeakCaptureTest, DoesNothingOnceTheOwnerIsGone)
{
    struct Counter {
        int count = 0;
    };
    auto owner = std::make_shared<Counter>();
    std::function<void(int)> add =
        weakCapture(owner, [](Counter& counter, int amount) { counter.count += amount; });
    add(2);
    EXPECT_EQ(owner->count, 2);
    std::weak_ptr<Counter> watch = owner;
    owner.reset();
    EXPECT_TRUE(watch.expired()) << "the closure must not keep its owner";
    add(3); // must not crash
}

TEST(StandardPathsTest, FollowTheEnvironmentAndFallBackToTheHomeFolder)
{
    const std::string home = std::getenv("HOME");
    const std::string state = std::getenv("XDG_STATE_HOME");
    const std::string cache = std::getenv("XDG_CACHE_HOME");
    setenv("XDG_STATE_HOME", "/tmp/state-elsewhere", 1);
    EXPECT_EQ(StandardPaths::appLogs(), "/tmp/state-elsewhere/corvana/logs");
    setenv("XDG_STATE_HOME", "relative/path", 1);
    EXPECT_EQ(StandardPaths::stateHome(), std::filesystem::path(home) / ".local/state")
        << "a relative XDG path is ignored";
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(StandardPaths::appCache(), std::filesystem::path(home) / ".cache/corvana");
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
}

TEST(FatalErrorDeathTest, StopsWithTheMessageAndItsPlace)
{
    EXPECT_DEATH(
        foundation::fatalError("no factory registered for UpdateManagerProtocol"),
        "Fatal error: no factory registered for UpdateManagerProtocol \\(SmallHelpersTest.cpp:[0-9]+\\)");
    EXPECT_DEATH(foundation::precondition(false, "queue label is empty"), "queue label is empty");
}
