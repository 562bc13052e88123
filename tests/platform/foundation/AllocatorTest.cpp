#include "platform/foundation/Allocator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

// What a meeting's teardown leaves: many mid-sized blocks freed between blocks that stay, so that no
// free run reaches the top of the heap and the allocator would keep every page of them.
TEST(FreedMemoryTest, GivesBackWhatWasFreedBetweenLiveBlocks)
{
    constexpr std::size_t kBlock = 16 * 1024;
    constexpr int kBlocks = 2048; // 32 MiB
    std::vector<std::unique_ptr<char[]>> freed;
    std::vector<std::unique_ptr<char[]>> kept;
    for (int i = 0; i < kBlocks; ++i) {
        freed.emplace_back(new char[kBlock]);
        std::memset(freed.back().get(), i & 0xff, kBlock);
        kept.emplace_back(new char[32]);
        std::memset(kept.back().get(), 1, 32);
    }
    freed.clear();
    const long before = residentKiB();

    foundation::returnFreedMemory();

    const long after = residentKiB();
    EXPECT_GT(before - after, 16 * 1024) << "resident " << before << " KiB before, " << after << " KiB after";
    EXPECT_EQ(kept.front()[0], 1) << "live blocks keep their contents";
    EXPECT_EQ(kept.back()[31], 1);
}
