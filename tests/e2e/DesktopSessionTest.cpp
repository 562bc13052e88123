// The road support's own promise: a program left running by what a road started (an orphan, in a
// process group whose leader has gone, as a helper that the tested app starts outlives it) is found
// by the end-of-run check, and ends with the road's desktop.

#include "tests/e2e/support/Desktop.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct CheckResult {
    int status = -1;
    std::string output;
};

// The end-of-run check as scripts/test.sh runs it, for the processes carrying the run's name `run`.
CheckResult runTheCheck(const std::string& run)
{
    const std::string command =
        "CORVANA_TEST_RUN='" + run + "' '" + CORVANA_E2E_LEFTOVERS + "' '" + CORVANA_BUILD_DIR + "' 2>&1";
    CheckResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(DesktopSession, aProgramLeftRunningFailsTheCheckUntilTheDesktopEndsIt)
{
    auto desktop = std::make_unique<Desktop>();
    if (desktop->problem() && desktop->missingPrograms())
        GTEST_SKIP() << *desktop->problem();
    ASSERT_FALSE(desktop->problem()) << *desktop->problem();
    // A run of its own, so that the programs of the roads running beside this one are not counted.
    const std::string run = "desktop-session-test-" + std::to_string(getpid());
    const std::string runMark = "CORVANA_TEST_RUN=" + run;
    desktop->setEnvironment("CORVANA_TEST_RUN", run);

    EXPECT_EQ(runTheCheck(run).status, 0) << "nothing of this run started yet";

    // A shell starts the kit sampler in the background and ends: the sampler is left with no parent
    // and no group leader, as the menu-bar helper is when the app that started it has ended.
    const pid_t shell =
        desktop->spawn({"/bin/sh", "-c", "\"$0\" & exit 0", CORVANA_E2E_KIT}, desktop->folder() / "kit.log");
    ASSERT_EQ(Desktop::waitForExit(shell, 10s), 0);
    ASSERT_TRUE(waitUntil([&] { return programsLeftRunning(runMark, CORVANA_BUILD_DIR).size() == 1; }, 30s))
        << "the sampler runs";
    const auto left = programsLeftRunning(runMark, CORVANA_BUILD_DIR).front();
    EXPECT_EQ(left.program.filename(), std::filesystem::path(CORVANA_E2E_KIT).filename());
    const auto session = processesCarrying(desktop->sessionMark());
    EXPECT_NE(std::find(session.begin(), session.end(), left.pid), session.end())
        << "of the desktop's session";

    const auto check = runTheCheck(run);
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find(std::to_string(left.pid) + " " + CORVANA_E2E_KIT), std::string::npos)
        << check.output;

    // The desktop's end ends its whole session, the orphan too.
    const auto sessionMark = desktop->sessionMark();
    desktop.reset();
    EXPECT_TRUE(processesCarrying(sessionMark).empty());
    EXPECT_TRUE(programsLeftRunning(runMark, CORVANA_BUILD_DIR).empty());
    const auto after = runTheCheck(run);
    EXPECT_EQ(after.status, 0) << after.output;
}

} // namespace
} // namespace e2e
