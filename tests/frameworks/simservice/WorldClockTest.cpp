#include "frameworks/simservice/WorldClock.h"

#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

using simservice::WorldClock;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class WorldClockTest : public ::testing::Test {
protected:
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder = testsupport::temporaryHome() / "world-clock";
    fs::path file = folder / "simservice" / "world-clock.json";
    fs::path world = "/worlds/default-world.json";
};

} // namespace

// Corvana and its helper each load the world: whichever comes second, or comes again, counts the
// world's times from the first one's start while that one runs.
TEST_F(WorldClockTest, ProgramsRunningTheWorldAtOnceShareTheFirstOnesStart)
{
    const foundation::WallTime start = 1'700'000'000'000ms;
    auto first = WorldClock::take(world, start, file);
    EXPECT_EQ(first.anchor, start);
    ASSERT_TRUE(first.lease);

    auto helper = WorldClock::take(world, start + 5min, file);
    EXPECT_EQ(helper.anchor, start) << "a later program counts from the first one's start";
    helper.lease.reset();
    auto helperAgain = WorldClock::take(world, start + 20min, file);
    EXPECT_EQ(helperAgain.anchor, start) << "so does one started again";

    // Another process of the same world (locks of another process are the same as of another file).
    const pid_t child = ::fork();
    if (child == 0) {
        auto other = WorldClock::take(world, start + 30min, file);
        ::_exit(other.anchor == start ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Another world counts from now, and leaves this world's clock alone.
    EXPECT_EQ(WorldClock::take("/worlds/other.json", start + 40min, file).anchor, start + 40min);
    EXPECT_EQ(WorldClock::take(world, start + 41min, file).anchor, start);

    // Once nobody runs the world, the next start sets the clock anew.
    first.lease.reset();
    helperAgain.lease.reset();
    auto restarted = WorldClock::take(world, start + 2h, file);
    EXPECT_EQ(restarted.anchor, start + 2h);
    EXPECT_EQ(WorldClock::take(world, start + 3h, file).anchor, start + 2h);
}

TEST_F(WorldClockTest, AnUnreadableClockCountsFromNowForThisProgramAlone)
{
    const foundation::WallTime start = 1'700'000'000'000ms;
    auto holder = WorldClock::take(world, start, file);
    for (const char* contents :
         {"", "not json", R"({"world":"/worlds/default-world.json","anchor":"soon"})", R"([1,2])"}) {
        SCOPED_TRACE(contents);
        std::ofstream(file, std::ios::trunc) << contents;
        EXPECT_EQ(WorldClock::take(world, start + 1h, file).anchor, start + 1h);
    }

    // No folder can be made where the clock belongs: the world counts from now, without a lease.
    const fs::path blocked = folder / "blocked";
    std::ofstream(blocked) << "a file, not a folder";
    auto alone = WorldClock::take(world, start + 2h, blocked / "simservice" / "world-clock.json");
    EXPECT_EQ(alone.anchor, start + 2h);
    EXPECT_FALSE(alone.lease);
}
