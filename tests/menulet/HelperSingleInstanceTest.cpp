// The menu-bar helper as Corvana meets it on the desktop: two helpers started, one that Corvana did not
// start (at log-in, or by an earlier run), switched off and on again. The built helper runs here without
// a tray, on a session bus of the test's own, so that no other test's quit notice reaches it.

#include "frameworks/common/HelperApplicationService.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/SessionBusNames.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/URLSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

using common::HelperApplicationService;
using common::HelperApplicationType;
using namespace std::chrono_literals;

namespace {

// Waits for a condition that another process brings about; false when it did not come within the
// (generous) limit.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 60s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A helper this test started as the desktop would: not through the service.
class StartedHelper {
public:
    StartedHelper()
    {
        _process.setExecutablePath(CORVANA_MENU_PROGRAM);
        _process.setStandardOutput(foundation::Process::Stream::discard);
        _process.setStandardError(foundation::Process::Stream::discard);
        started = !_process.run();
    }
    ~StartedHelper()
    {
        if (_process.isRunning())
            _process.terminate();
        _process.waitUntilExit();
    }
    // Whether it ended (within the generous limit), with its exit status.
    bool ends()
    {
        if (!waitUntil([&] { return !_process.isRunning(); }))
            return false;
        _process.waitUntilExit();
        return true;
    }
    foundation::Process& process() { return _process; }
    bool started = false;

private:
    foundation::Process _process;
};

class HelperSingleInstance : public ::testing::Test {
protected:
    // Each test runs in a process of its own, which has not yet connected to a bus.
    void SetUp() override
    {
        auto bus = foundation::Process::runAndWait(
            "/usr/bin/dbus-daemon", {"--session", "--fork", "--print-address=1", "--print-pid=1"});
        ASSERT_TRUE(bus && bus->status == 0) << "a session bus of the test's own";
        const auto lineEnd = bus->standardOutput.find('\n');
        ASSERT_NE(lineEnd, std::string::npos) << bus->standardOutput;
        const auto address = bus->standardOutput.substr(0, lineEnd);
        _busPid = std::stoi(bus->standardOutput.substr(lineEnd + 1));
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        foundation::Process::setVariableForStartedPrograms("DBUS_SESSION_BUS_ADDRESS", address);
        foundation::Process::setVariableForStartedPrograms("CORVANA_MENU_HELPER", CORVANA_MENU_PROGRAM);
        ::setenv("CORVANA_MENU_HELPER", CORVANA_MENU_PROGRAM, 1);
        ASSERT_FALSE(runs());
    }
    void TearDown() override
    {
        service.stopHelper(HelperApplicationType::menuBarHelper);
        ::unsetenv("CORVANA_MENU_HELPER");
        if (_busPid > 0)
            ::kill(_busPid, SIGTERM);
    }
    static bool runs() { return foundation::SessionBusNames::hasOwner(busName); }
    // How many helpers have finished their launch (each logs its version line last): a quit notice is
    // handed to the helper on its main loop, which runs once the launch is done.
    static std::size_t launches()
    {
        std::size_t count = 0;
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(foundation::StandardPaths::appLogs(), error)) {
            if (!entry.path().filename().string().starts_with("CorvanaMenu."))
                continue;
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);)
                count += line.find("---Menulet version: ") != std::string::npos;
        }
        return count;
    }

    static inline const std::string busName =
        *HelperApplicationService::helperBusName(HelperApplicationType::menuBarHelper);
    HelperApplicationService service{foundation::URLSession::shared()};
    pid_t _busPid = -1;
};

} // namespace

TEST_F(HelperSingleInstance, ASecondHelperEndsAtOnceAndTheFirstQuitsOnCorvanasNotice)
{
    StartedHelper first;
    ASSERT_TRUE(first.started);
    ASSERT_TRUE(waitUntil(runs)) << "the helper owns its name while it runs";
    ASSERT_TRUE(waitUntil([] { return launches() == 1; }));

    StartedHelper second;
    ASSERT_TRUE(second.started);
    ASSERT_TRUE(second.ends());
    EXPECT_EQ(second.process().terminationReason(), foundation::Process::TerminationReason::exit);
    EXPECT_EQ(second.process().terminationStatus(), 0) << "leaving the running one be is no failure";
    EXPECT_TRUE(first.process().isRunning());
    EXPECT_EQ(launches(), 1u) << "the second never launched";

    // Corvana did not start this one, yet it counts as running, and a start starts no second one.
    EXPECT_TRUE(service.isHelperRunning(HelperApplicationType::menuBarHelper));
    {
        foundation::ScopedLogCapture log;
        EXPECT_TRUE(service.startHelper(HelperApplicationType::menuBarHelper));
        EXPECT_TRUE(log->contains(foundation::LogLevel::info, "The menuBarHelper runs already"));
        EXPECT_FALSE(log->contains(foundation::LogLevel::info, "Started the menuBarHelper"));
    }

    // Switched off: the notice reaches it, and the stop returns once it has gone.
    EXPECT_TRUE(service.stopHelper(HelperApplicationType::menuBarHelper));
    EXPECT_FALSE(runs());
    ASSERT_TRUE(first.ends());
    EXPECT_EQ(first.process().terminationReason(), foundation::Process::TerminationReason::exit);
    EXPECT_EQ(first.process().terminationStatus(), 0);
    EXPECT_FALSE(service.isHelperRunning(HelperApplicationType::menuBarHelper));
}

TEST_F(HelperSingleInstance, SwitchedOffAndOnAgainOneHelperRuns)
{
    StartedHelper atLogIn;
    ASSERT_TRUE(atLogIn.started);
    ASSERT_TRUE(waitUntil([] { return launches() == 1; }));

    // Off and at once on again, as the preferences' switch does.
    EXPECT_TRUE(service.stopHelper(HelperApplicationType::menuBarHelper));
    EXPECT_TRUE(service.startHelper(HelperApplicationType::menuBarHelper));
    ASSERT_TRUE(atLogIn.ends()) << "the helper of log-in quit";
    EXPECT_TRUE(waitUntil([] { return launches() == 2; })) << "the helper the service started";
    EXPECT_TRUE(runs());
    EXPECT_TRUE(service.isHelperRunning(HelperApplicationType::menuBarHelper));

    // A helper started beside the service's own ends at once.
    StartedHelper beside;
    ASSERT_TRUE(beside.started);
    ASSERT_TRUE(beside.ends());
    EXPECT_EQ(beside.process().terminationStatus(), 0);
    EXPECT_EQ(launches(), 2u) << "the one beside never launched";

    EXPECT_TRUE(service.stopHelper(HelperApplicationType::menuBarHelper));
    EXPECT_FALSE(runs());
}
