// A real `corvana` started after a restart into a meeting: the record the restart left in the settings
// file makes the new process rejoin that meeting of the simulated world before its window shows, and
// the record is used once: it is gone from the file when the process ends, and the next start joins
// nothing. Skipped where dbus-daemon, Xvfb or xdg-open is absent.

#include "tests/app/launch/LaunchFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace launchtest;

TEST_F(LaunchEndToEnd, aStartAfterARestartIntoAMeetingRejoinsItOnce)
{
    fs::create_directories(defaultsFile().parent_path());
    {
        // What the restart leaves: the meeting as JSON text under "launchMeetingInfo", no passcode.
        std::ofstream file(defaultsFile());
        file
            << R"({"launchMeetingInfo": "{\"meetingID\":\"100200300\",\"joinMode\":\"computer\",\"name\":\"Tess Tester\"}"})"
            << "\n";
    }

    const fs::path firstLog = _dir / "first.log";
    ASSERT_TRUE(startCorvana(firstLog)) << contents(firstLog);
    EXPECT_TRUE(waitFor([&] {
        return contents(firstLog).find("Join manager: joining meeting 100200300") != std::string::npos;
    })) << contents(firstLog);
    const auto first = contents(firstLog);
    EXPECT_NE(first.find("Launching into meeting ID: 100200300"), std::string::npos) << first;
    // Asked for during start-up, before the version line that ends it and so before the main window.
    EXPECT_LT(first.find("Launching into meeting ID: 100200300"), first.find("---Solvane Version: "))
        << first;
    ASSERT_TRUE(quitCorvana(firstLog)) << contents(firstLog);
    EXPECT_EQ(contents(defaultsFile()).find("launchMeetingInfo"), std::string::npos)
        << contents(defaultsFile());

    const fs::path secondLog = _dir / "second.log";
    ASSERT_TRUE(startCorvana(secondLog)) << contents(secondLog);
    ASSERT_TRUE(quitCorvana(secondLog)) << contents(secondLog);
    EXPECT_EQ(contents(secondLog).find("Launching into meeting"), std::string::npos) << contents(secondLog);
    EXPECT_EQ(contents(secondLog).find("Join manager: joining meeting"), std::string::npos)
        << contents(secondLog);
}

} // namespace
