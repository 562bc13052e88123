// Two real `corvana` processes on a private session bus and a virtual X server: a qvxb link opened
// while Corvana runs (through the desktop entry, as a browser opens it) reaches the running one, which
// joins that meeting of the simulated world; the second process ends at once. A link opened when none
// runs starts Corvana, which joins it. Skipped where
// dbus-daemon, Xvfb or xdg-open is absent.

#include "tests/app/launch/LaunchFixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

namespace {

using namespace launchtest;
using namespace std::chrono_literals;

TEST_F(LaunchEndToEnd, aLinkOpenedWhileCorvanaRunsMakesTheRunningOneJoinThatMeeting)
{
    // The user's install step: the desktop entry for qvxb links, pointing at this build.
    ASSERT_EQ(runToEnd({CORVANA_SOURCE_DIR "/scripts/install-desktop-entry.sh", CORVANA_PROGRAM},
                       _dir / "install.log"),
              0)
        << contents(_dir / "install.log");

    const fs::path firstLog = _dir / "first.log";
    _app = spawn({CORVANA_PROGRAM}, firstLog);
    ASSERT_TRUE(waitFor([&] {
        return contents(firstLog).find("Corvana owns app.corvana.Corvana") != std::string::npos;
    })) << contents(firstLog);

    // The browser's way in: the link goes to the desktop entry's program, which hands it over and ends.
    const fs::path secondLog = _dir / "second.log";
    EXPECT_EQ(runToEnd({"xdg-open", "qvxb://meet/id/100200300"}, secondLog), 0) << contents(secondLog);
    // Taken at once; or, when the running one is still busy starting (a loaded machine), left in its
    // queue, which it takes once its main loop turns.
    EXPECT_TRUE(
        contents(secondLog).find("Corvana is already running; handed 1 URL(s) to it") != std::string::npos ||
        contents(secondLog).find("it opens the 1 URL(s) of this launch once it answers") != std::string::npos)
        << contents(secondLog);

    EXPECT_TRUE(waitFor([&] {
        return contents(firstLog).find("Another launch handed over 1 URL(s)") != std::string::npos;
    })) << contents(firstLog);
    // It reaches the app's URL-launch listener as a get-URL event, and the running one joins that
    // meeting of the simulated world.
    EXPECT_TRUE(waitFor([&] {
        return contents(firstLog).find("Protocol URL launch parsed successfully") != std::string::npos;
    })) << contents(firstLog);
    EXPECT_TRUE(waitFor([&] {
        return contents(firstLog).find("Join manager: joining meeting 100200300") != std::string::npos;
    })) << contents(firstLog);
    // Still the one running instance.
    EXPECT_EQ(waitpid(_app, nullptr, WNOHANG), 0);

    // Asked to end while it joins or is in that meeting, it leaves the meeting and quits.
    kill(_app, SIGTERM);
    int status = 0;
    ASSERT_TRUE(waitFor([&] { return waitpid(_app, &status, WNOHANG) == _app; })) << contents(firstLog);
    _app = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << contents(firstLog);
    EXPECT_NE(contents(firstLog).find("Corvana has terminated"), std::string::npos) << contents(firstLog);
}

// Asked to end as the desktop asks, Corvana with its main window quits cleanly: its windows and
// containers go while the program still runs (the sanitizers fail the exit status on any fault on the
// way out).
TEST_F(LaunchEndToEnd, corvanaQuitsCleanlyOnSigterm)
{
    const fs::path log = _dir / "first.log";
    _app = spawn({CORVANA_PROGRAM}, log);
    ASSERT_TRUE(waitFor([&] {
        return contents(log).find("Corvana owns app.corvana.Corvana") != std::string::npos;
    })) << contents(log);
    ASSERT_TRUE(waitFor([&] { return contents(log).find("Display opened") != std::string::npos; }))
        << contents(log);
    kill(_app, SIGTERM);
    int status = 0;
    ASSERT_TRUE(waitFor([&] { return waitpid(_app, &status, WNOHANG) == _app; })) << contents(log);
    _app = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << contents(log);
    EXPECT_NE(contents(log).find("Corvana has terminated"), std::string::npos) << contents(log);
}

TEST_F(LaunchEndToEnd, aLinkOpenedWhenNoneRunsStartsCorvanaJoiningIt)
{
    ASSERT_EQ(runToEnd({CORVANA_SOURCE_DIR "/scripts/install-desktop-entry.sh", CORVANA_PROGRAM},
                       _dir / "install.log"),
              0)
        << contents(_dir / "install.log");
    // xdg-open runs the program of the desktop entry and stays with it.
    const fs::path log = _dir / "first.log";
    _app = spawn({"xdg-open", "qvxb://meet/id/100200300"}, log);
    EXPECT_TRUE(waitFor([&] {
        return contents(log).find("Corvana owns app.corvana.Corvana") != std::string::npos;
    })) << contents(log);
    EXPECT_TRUE(waitFor([&] {
        return contents(log).find("Join manager: joining meeting 100200300") != std::string::npos;
    })) << contents(log);
}

} // namespace
