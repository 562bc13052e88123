#include "Fixture.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/LogSinks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using testing::ExitedWithCode;

namespace {

bool isLoaded(const char* soname)
{
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

constexpr const char* kFixture = "libcorvana-lazyfixture.so.1";

// Each function's first call goes through the resolver, which must hand every argument on untouched,
// whichever registers and stack slots carry it.
TEST(LazyLibraryTest, TheFirstCallLoadsTheLibraryAndEveryArgumentArrives)
{
    EXPECT_FALSE(isLoaded(kFixture)) << "the program names the library: the shim is not in use";

    EXPECT_EQ(fixture_integers(1, 2, 3, 4, 5, 6, 7, 8), 87654321);
    EXPECT_TRUE(isLoaded(kFixture));
    EXPECT_DOUBLE_EQ(fixture_floats(1, 2, 3, 4, 5, 6, 7, 8, 9, 10),
                     1 + 4 + 12 + 32 + 80 + 192 + 448 + 1024 + 2304 + 5120);
    EXPECT_DOUBLE_EQ(fixture_mixed(3, 0.5, 4, 2.5f, "A", 0.25), 1.5 + 10 + 65 + 0.25);

    char text[64];
    // Vector arguments of a variadic call are read only as far as %al says.
    EXPECT_EQ(fixture_format(text, sizeof text, "%d %.2f %s %.1f %ld", 7, 1.25, "x", 2.5, 9L), 14);
    EXPECT_STREQ(text, "7 1.25 x 2.5 9");

    FixtureRecord record = fixture_record(40, 1.5);
    EXPECT_EQ(record.values[0], 40);
    EXPECT_EQ(record.values[5], 45);
    EXPECT_DOUBLE_EQ(record.scale, 1.5);

    // Later calls go straight through; the library was opened once.
    EXPECT_EQ(fixture_integers(8, 7, 6, 5, 4, 3, 2, 1), 12345678);
    EXPECT_EQ(fixture_calls(), 6);
    EXPECT_EQ(fixture_constructor_runs(), 1);
}

TEST(LazyLibraryTest, ConcurrentFirstCallsLoadOnceAndAllArrive)
{
    ASSERT_FALSE(isLoaded("libcorvana-lazyconcurrent.so.1"));
    constexpr int kThreads = 16;
    std::atomic<int> ready{0};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads) {
            }
            // Half the threads start on one function, half on another, so that the library and two
            // slots are resolved at once.
            if (t % 2 == 0) {
                if (concurrent_integers(t, 0, 0, 0, 0, 0, 0, 1) != t + 10000000)
                    wrong.fetch_add(1);
            } else if (concurrent_mixed(t, 2.0, 0, 0.0f, "\x01", 0.0) != 2.0 * t + 1) {
                wrong.fetch_add(1);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(concurrent_calls(), kThreads);
    EXPECT_EQ(concurrent_constructor_runs(), 1);
}

// The message reaches the program's log (here its terminal sink, whose lines carry the level).
TEST(LazyLibraryDeathTest, AMissingLibraryOrFunctionEndsTheProgramAndTheLogNamesIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto failWithLog = [](auto call) {
        foundation::Log::addSink(foundation::ConsoleLogSink::create(stderr));
        call();
    };
    EXPECT_EXIT(failWithLog(absent_answer), ExitedWithCode(127),
                "\\[error\\] Fatal error: cannot load .*/libcorvana-lazyabsent.so.1, a library this program "
                "needs: .*/libcorvana-lazyabsent.so.1: cannot open shared object file");
    // The library is there, in a build older than the one the program was linked against.
    EXPECT_EQ(partial_base(), 7);
    EXPECT_EXIT(failWithLog(partial_added), ExitedWithCode(127),
                "\\[error\\] Fatal error: .*/libcorvana-lazypartial.so.1 lacks partial_added, which this "
                "program calls");
}

} // namespace
