#include "platform/foundation/FileWatcher.h"

#include "platform/foundation/TestClock.h"
#include "platform/foundation/Thread.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace foundation;
using namespace std::chrono_literals;
using Event = FileWatcher::Event;
using Change = FileWatcher::Change;

namespace {

class FileWatcherTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::temporaryHome() / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
    }

    FileWatcher::Handler recorder(std::vector<Change>& into)
    {
        return [&into](const Change& change) {
            EXPECT_TRUE(isMainThread());
            into.push_back(change);
        };
    }

    bool awaitChange(const std::vector<Change>& changes, const Change& expected)
    {
        return clock.runUntil(
            [&] { return std::find(changes.begin(), changes.end(), expected) != changes.end(); }, 10s);
    }

    TestClock clock;
    std::filesystem::path folder;
};

void append(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::app) << text;
}

} // namespace

TEST_F(FileWatcherTest, FolderWatchSeesCreateModifyRenameAndDelete)
{
    std::vector<Change> changes;
    auto watcher = FileWatcher::create(folder, FileWatcher::Events::all(), recorder(changes));
    ASSERT_TRUE(watcher);
    const auto a = folder / "a.txt";
    const auto b = folder / "b.txt";

    append(a, "first");
    ASSERT_TRUE(awaitChange(changes, {Event::created, a, std::nullopt}));
    append(a, "second");
    ASSERT_TRUE(awaitChange(changes, {Event::changed, a, std::nullopt}));
    std::filesystem::rename(a, b);
    ASSERT_TRUE(awaitChange(changes, {Event::renamed, a, b}));
    std::filesystem::remove(b);
    ASSERT_TRUE(awaitChange(changes, {Event::deleted, b, std::nullopt}));
}

TEST_F(FileWatcherTest, FileWatchSeesItsWritesAndItsRemoval)
{
    const auto file = folder / "settings.json";
    append(file, "{}");
    std::vector<Change> changes;
    auto watcher = FileWatcher::create(file, FileWatcher::Events::all(), recorder(changes));
    ASSERT_TRUE(watcher);
    append(file, " ");
    ASSERT_TRUE(awaitChange(changes, {Event::changed, file, std::nullopt}));
    std::filesystem::remove(file);
    ASSERT_TRUE(awaitChange(changes, {Event::deleted, file, std::nullopt}));
}

TEST_F(FileWatcherTest, ReportsOnlyTheEventsAskedFor)
{
    std::vector<Change> changes;
    auto watcher = FileWatcher::create(folder, Event::deleted | Event::renamed, recorder(changes));
    ASSERT_TRUE(watcher);
    const auto file = folder / "x";
    append(file, "x");
    append(file, "y");
    std::filesystem::remove(file);
    ASSERT_TRUE(awaitChange(changes, {Event::deleted, file, std::nullopt}));
    EXPECT_EQ(changes, (std::vector<Change>{{Event::deleted, file, std::nullopt}}));
}

TEST_F(FileWatcherTest, NothingArrivesAfterCancelOrRelease)
{
    int cancelledCalls = 0, releasedCalls = 0;
    auto cancelled =
        FileWatcher::create(folder, FileWatcher::Events::all(), [&](const Change&) { ++cancelledCalls; });
    auto released =
        FileWatcher::create(folder, FileWatcher::Events::all(), [&](const Change&) { ++releasedCalls; });
    std::vector<Change> changes;
    auto witness = FileWatcher::create(folder, FileWatcher::Events::all(), recorder(changes));
    ASSERT_TRUE(cancelled && released && witness);

    const auto file = folder / "f";
    append(file, "x"); // queued for all three before they end
    cancelled->cancel();
    cancelled->cancel();
    std::weak_ptr<FileWatcher> weak = released;
    released.reset();
    EXPECT_TRUE(weak.expired());
    std::filesystem::remove(file);
    // The watches share one thread: once the witness has the later change, the ended ones would have
    // had the earlier one.
    ASSERT_TRUE(awaitChange(changes, {Event::deleted, file, std::nullopt}));
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(releasedCalls, 0);
}

TEST_F(FileWatcherTest, AMissingPathCannotBeWatched)
{
    EXPECT_EQ(FileWatcher::create(folder / "missing", FileWatcher::Events::all(), [](const Change&) {}),
              nullptr);
}
