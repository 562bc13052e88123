#include "platform/foundation/Process.h"

#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Thread.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using namespace foundation;

namespace {

const std::filesystem::path kHelper = CORVANA_FOUNDATION_TEST_HELPER;

std::vector<std::string> splitAtNul(const std::string& text)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0, end;
    while ((end = text.find('\0', start)) != std::string::npos) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Waits, in real time and at most 10 s, for a file that another process writes.
std::string awaitFile(const std::filesystem::path& path)
{
    for (int attempt = 0; attempt < 1000 && !std::filesystem::exists(path); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return readFile(path);
}

} // namespace

TEST(ProcessTest, PassesEachArgumentAsItStandsWithoutAShell)
{
    const auto marker = testsupport::temporaryHome() / "injected";
    const std::vector<std::string> arguments = {
        "two words",
        "it's \"quoted\"",
        "$(touch " + marker.string() + ")",
        "; touch " + marker.string(),
        "*",
        "",
        "line\nbreak",
        "-n",
    };
    auto termination = Process::runAndWait(kHelper, [&] {
        auto all = arguments;
        all.insert(all.begin(), "print-arguments");
        return all;
    }());
    ASSERT_TRUE(termination);
    EXPECT_EQ(splitAtNul(termination->standardOutput), arguments);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ProcessTest, ReportsExitStatusSignalAndCapturedStreams)
{
    auto exited = Process::runAndWait(kHelper, {"exit", "3", "something failed"});
    ASSERT_TRUE(exited);
    EXPECT_EQ(exited->reason, Process::TerminationReason::exit);
    EXPECT_EQ(exited->status, 3);
    EXPECT_EQ(exited->standardError, "something failed");
    EXPECT_EQ(exited->standardOutput, "");

    auto killed = Process::runAndWait(kHelper, {"kill-self"});
    ASSERT_TRUE(killed);
    EXPECT_EQ(killed->reason, Process::TerminationReason::uncaughtSignal);
    EXPECT_EQ(killed->status, SIGKILL);

    Process sleeper;
    sleeper.setExecutablePath("/bin/sleep");
    sleeper.setArguments({"30"});
    ASSERT_FALSE(sleeper.run());
    EXPECT_TRUE(sleeper.isRunning());
    sleeper.terminate();
    sleeper.waitUntilExit();
    EXPECT_FALSE(sleeper.isRunning());
    EXPECT_EQ(sleeper.terminationReason(), Process::TerminationReason::uncaughtSignal);
    EXPECT_EQ(sleeper.terminationStatus(), SIGTERM);
}

TEST(ProcessTest, CapturesLargeOutputOnBothStreamsCompletely)
{
    // Far beyond a pipe's buffer on both streams at once: reading one stream to its end before the
    // other would deadlock.
    constexpr std::size_t kSize = 1 << 20;
    auto termination = Process::runAndWait(kHelper, {"write-output", std::to_string(kSize)});
    ASSERT_TRUE(termination);
    EXPECT_EQ(termination->standardOutput, std::string(kSize, 'o'));
    EXPECT_EQ(termination->standardError, std::string(kSize, 'e'));
}

TEST(ProcessTest, UsesTheGivenEnvironmentAndFolder)
{
    Process process;
    process.setExecutablePath(kHelper);
    process.setArguments({"print-environment"});
    process.setEnvironment({{"ONLY", "this one"}, {"AND", "that=one"}});
    process.setStandardOutput(Process::Stream::capture);
    ASSERT_FALSE(process.run());
    process.waitUntilExit();
    EXPECT_EQ(splitAtNul(process.termination()->standardOutput),
              (std::vector<std::string>{"AND=that=one", "ONLY=this one"}));

    Process inFolder;
    inFolder.setExecutablePath(kHelper);
    inFolder.setArguments({"print-directory"});
    inFolder.setCurrentDirectory(testsupport::temporaryHome());
    inFolder.setStandardOutput(Process::Stream::capture);
    ASSERT_FALSE(inFolder.run());
    inFolder.waitUntilExit();
    EXPECT_EQ(std::filesystem::path(inFolder.termination()->standardOutput),
              std::filesystem::canonical(testsupport::temporaryHome()));
}

// A value set for started programs reaches every child of this process's environment, over the value
// the environment has, while this process's own environment (read by other threads) stays as it was.
// A child given an environment of its own gets only that.
TEST(ProcessTest, AVariableForStartedProgramsReachesChildrenButNotThisProcess)
{
    setenv("CORVANA_TEST_STARTED_OVERRIDDEN", "own", 1);
    Process::setVariableForStartedPrograms("CORVANA_TEST_STARTED_OVERRIDDEN", "for children");
    Process::setVariableForStartedPrograms("CORVANA_TEST_STARTED_ADDED", "a=b");
    EXPECT_STREQ(getenv("CORVANA_TEST_STARTED_OVERRIDDEN"), "own");
    EXPECT_EQ(getenv("CORVANA_TEST_STARTED_ADDED"), nullptr);

    auto environmentOf = [](std::optional<std::map<std::string, std::string>> given) {
        Process process;
        process.setExecutablePath(kHelper);
        process.setArguments({"print-environment"});
        if (given)
            process.setEnvironment(*given);
        process.setStandardOutput(Process::Stream::capture);
        EXPECT_FALSE(process.run());
        process.waitUntilExit();
        std::vector<std::string> ours;
        for (auto& entry : splitAtNul(process.termination()->standardOutput))
            if (entry.rfind("CORVANA_TEST_STARTED_", 0) == 0)
                ours.push_back(entry);
        std::sort(ours.begin(), ours.end());
        return ours;
    };
    EXPECT_EQ(environmentOf(std::nullopt),
              (std::vector<std::string>{"CORVANA_TEST_STARTED_ADDED=a=b",
                                        "CORVANA_TEST_STARTED_OVERRIDDEN=for children"}));
    EXPECT_EQ(environmentOf(std::map<std::string, std::string>{{"CORVANA_TEST_STARTED_OWN", "1"}}),
              (std::vector<std::string>{"CORVANA_TEST_STARTED_OWN=1"}));
    unsetenv("CORVANA_TEST_STARTED_OVERRIDDEN");
}

// A variable removed for started programs stays in this process's environment but reaches no child,
// whether this process has it or only a value set for started programs did; the last call for a name
// holds.
TEST(ProcessTest, AVariableRemovedForStartedProgramsStaysHereButReachesNoChild)
{
    setenv("CORVANA_TEST_REMOVED_OWN", "own", 1);
    setenv("CORVANA_TEST_REMOVED_KEPT", "kept", 1);
    Process::removeVariableForStartedPrograms("CORVANA_TEST_REMOVED_OWN");
    Process::setVariableForStartedPrograms("CORVANA_TEST_REMOVED_SET", "for children");
    Process::removeVariableForStartedPrograms("CORVANA_TEST_REMOVED_SET");
    Process::removeVariableForStartedPrograms("CORVANA_TEST_REMOVED_BACK");
    Process::setVariableForStartedPrograms("CORVANA_TEST_REMOVED_BACK", "set again");
    EXPECT_STREQ(getenv("CORVANA_TEST_REMOVED_OWN"), "own");

    Process process;
    process.setExecutablePath(kHelper);
    process.setArguments({"print-environment"});
    process.setStandardOutput(Process::Stream::capture);
    ASSERT_FALSE(process.run());
    process.waitUntilExit();
    std::vector<std::string> ours;
    for (auto& entry : splitAtNul(process.termination()->standardOutput))
        if (entry.rfind("CORVANA_TEST_REMOVED_", 0) == 0)
            ours.push_back(entry);
    std::sort(ours.begin(), ours.end());
    EXPECT_EQ(ours, (std::vector<std::string>{"CORVANA_TEST_REMOVED_BACK=set again",
                                              "CORVANA_TEST_REMOVED_KEPT=kept"}));
    unsetenv("CORVANA_TEST_REMOVED_OWN");
    unsetenv("CORVANA_TEST_REMOVED_KEPT");
}

TEST(ProcessTest, ChildrenInheritNoFilesButTheStandardStreams)
{
    const auto path = testsupport::temporaryHome() / "open-file";
    const int leaked = open(path.c_str(), O_CREAT | O_WRONLY, 0600); // deliberately not close-on-exec
    ASSERT_GE(leaked, 0);
    auto termination = Process::runAndWait(kHelper, {"list-fds"});
    close(leaked);
    ASSERT_TRUE(termination);
    EXPECT_EQ(termination->standardOutput, "0\n1\n2\n");
}

TEST(ProcessTest, FailsToStartWithAnErrorValue)
{
    const auto notExecutable = testsupport::temporaryHome() / "not-executable";
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    const struct {
        std::filesystem::path path;
        int code;
    } cases[] = {{"/nonexistent/program", ENOENT}, {notExecutable, EACCES}, {"", ENOENT}};
    for (const auto& c : cases) {
        Process process;
        process.setExecutablePath(c.path);
        auto error = process.run();
        ASSERT_TRUE(error) << c.path;
        EXPECT_EQ(error->code, c.code) << c.path;
        EXPECT_FALSE(process.isRunning());
        process.waitUntilExit(); // returns at once: nothing was started
    }
    Process twice;
    twice.setExecutablePath(kHelper);
    twice.setArguments({"exit", "0", ""});
    ASSERT_FALSE(twice.run());
    EXPECT_TRUE(twice.run()) << "a process runs once";
    twice.waitUntilExit();
}

TEST(ProcessTest, UnwaitedProcessReportsItsEndOnTheMainQueue)
{
    TestClock clock;
    std::optional<Process::Termination> seen;
    bool onMain = false;
    {
        Process process;
        process.setExecutablePath(kHelper);
        process.setArguments({"exit", "5", "bye"});
        process.setStandardError(Process::Stream::capture);
        process.setTerminationHandler([&](const Process::Termination& termination) {
            seen = termination;
            onMain = isMainThread();
        });
        ASSERT_FALSE(process.run());
        EXPECT_GT(process.processIdentifier(), 0);
    } // the object goes; the child is still reaped and reported
    ASSERT_TRUE(clock.runUntil([&] { return seen.has_value(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(seen->status, 5);
    EXPECT_EQ(seen->standardError, "bye");
}

TEST(ProcessTest, EndsWhenTheChildEndsEvenIfAGrandchildKeepsItsOutputOpen)
{
    const auto start = std::chrono::steady_clock::now();
    auto termination = Process::runAndWait("/bin/sh", {"-c", "sleep 30 & echo started"});
    ASSERT_TRUE(termination);
    EXPECT_EQ(termination->standardOutput, "started\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(ProcessTest, DetachedChildOutlivesItsParent)
{
    const auto marker = testsupport::temporaryHome() / "detached-marker";
    auto parent = Process::runAndWait(kHelper, {"spawn-detached", marker.string()});
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->status, 0);
    EXPECT_EQ(awaitFile(marker), "outlived its parent");
}

TEST(ProcessTest, RestartStartsTheInstalledProgramAgainWithItsArgumentsOnceItHasEnded)
{
    // Installed in a folder with spaces, restarted as it is and after an update replaced its file.
    const auto folder = testsupport::temporaryHome() / "Corvana App";
    std::filesystem::create_directories(folder);
    const auto installed = folder / "corvana helper";
    std::filesystem::copy_file(kHelper, installed, std::filesystem::copy_options::overwrite_existing);
    for (std::string variant : {"as installed", "after-update"}) {
        const auto marker = testsupport::temporaryHome() / ("restart marker " + variant);
        auto first = Process::runAndWait(installed, {"restart", marker.string(), variant});
        ASSERT_TRUE(first);
        EXPECT_EQ(first->status, 0) << first->standardError;
        EXPECT_EQ(awaitFile(marker), installed.string() + "\nrestart\n" + marker.string() + "\n" + variant +
                                         "\nprevious instance had ended")
            << variant;
    }
}

TEST(ProcessInfoTest, DescribesThisProcess)
{
    const auto& info = ProcessInfo::processInfo();
    EXPECT_EQ(info.processIdentifier(), getpid());
    EXPECT_EQ(info.executablePath(), std::filesystem::read_symlink("/proc/self/exe"));
    EXPECT_EQ(info.processName(), "test_platform_foundation");
    ASSERT_FALSE(info.arguments().empty());
    EXPECT_TRUE(info.arguments()[0].ends_with("test_platform_foundation"));

    setenv("CORVANA_PROCESS_INFO_TEST", "a=b", 1);
    auto environment = info.environment();
    EXPECT_EQ(environment["CORVANA_PROCESS_INFO_TEST"], "a=b");
    EXPECT_EQ(environment["HOME"], testsupport::temporaryHome().string());
    unsetenv("CORVANA_PROCESS_INFO_TEST");

    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const auto version = info.operatingSystemVersion();
    EXPECT_GT(version.majorVersion, 0);
    EXPECT_TRUE(
        std::string(names.release)
            .starts_with(std::to_string(version.majorVersion) + "." + std::to_string(version.minorVersion)));
    EXPECT_NE(info.operatingSystemVersionString().find(names.release), std::string::npos);
}
