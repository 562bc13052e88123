/*
 * Runs a table of command lines through LaunchArguments::parse and compares all four results with
 * the expected ones: the URLs, the unknown options and the two flags.
 */
#include "app/shell/LaunchArguments.h"

#include <gtest/gtest.h>

TEST(LaunchArguments, OptionsTheDelegateHonoursAreNoURLsAndNotUnknown)
{
    struct Case {
        const char* name;
        // Entry 0 is the program name and must land in neither list: {"corvana"} alone gives no
        // URL and no unknown option.
        std::vector<const char*> argv;
        std::vector<std::string> urls;
        std::vector<std::string> unknown;
        bool firstTime;
        bool helpers;
    } cases[] = {
        {"a URL", {"corvana", "qvxb://meet/id/1"}, {"qvxb://meet/id/1"}, {}, false, false},
        {"first meeting after an install",
         {"corvana", "-firstTimeMeetingLaunch", "qvxb://meeting/abc"},
         {"qvxb://meeting/abc"},
         {},
         true,
         false},
        {"helpers", {"corvana", "-launchHelpersAndQuit"}, {}, {}, false, true},
        // Only the exact options count; the rest are unknown, whatever they resemble.
        {"near misses",
         {"corvana", "-launchHelpersAndQuitNow", "--firstTimeMeetingLaunch", "-v"},
         {},
         {"-launchHelpersAndQuitNow", "--firstTimeMeetingLaunch", "-v"},
         false,
         false},
        {"nothing but the program", {"corvana"}, {}, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike main's argv, this array has no null pointer after its last entry, so the count
        // alone marks the end.
        const auto parsed = app::LaunchArguments::parse(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(parsed.urls, c.urls);
        EXPECT_EQ(parsed.unknownOptions, c.unknown);
        EXPECT_EQ(parsed.firstTimeMeetingLaunch, c.firstTime);
        EXPECT_EQ(parsed.launchHelpersAndQuit, c.helpers);
    }
}
