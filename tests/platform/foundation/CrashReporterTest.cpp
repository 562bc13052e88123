#include "platform/foundation/CrashReporter.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using foundation::CrashReport;
using foundation::CrashReporter;
using KeyList = std::vector<std::pair<std::string, std::string>>;

class RecordingDelegate final : public foundation::CrashReporterDelegate {
public:
    void crashReporterDidFindReportOfPreviousRun(const CrashReport& report) override
    {
        identifiers.push_back(report.identifier);
    }
    std::vector<std::string> identifiers;
};

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::temporaryHome() /
                 ("crashes-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }

    // Runs `crash` in a child process whose reporter over the folder has started, with the meeting
    // keys set and `lineCount` lines logged. The signals the child may die of take their default action
    // there before the reporter starts, so the child ends exactly as the reporter lets it end whatever
    // this test program (or its sanitizer) has installed. Returns the child's wait status.
    int runCrashingChild(int lineCount, const std::function<void()>& crash)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
                std::signal(signal, SIG_DFL);
            CrashReporter reporter(folder);
            reporter.start();
            reporter.setCustomKey("Meeting GUID", "meeting-1");
            // A line feed in a value cannot forge a line of the report.
            reporter.setCustomKey("Participant GUID", "participant-1\nreason: forged");
            reporter.setCustomKey("Taken away", "soon gone");
            reporter.setCustomKey("Taken away", std::nullopt);
            for (int i = 0; i < lineCount; ++i)
                reporter.log("line " + std::to_string(i) + " at 100%d");
            crash();
            ::_exit(0); // the crash did not end the child
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }

    std::filesystem::path folder;
};

void faultOnAnInaccessiblePage()
{
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

void throwOutOfARunLoopBlock()
{
    foundation::TestClock clock;
    foundation::RunLoop::main().perform([] { throw std::runtime_error("the meeting went away"); });
    clock.runUntilIdle();
}

TEST_F(CrashReporterTest, ASegfaultAndAnUncaughtExceptionEachLeaveAReportThatTheNextStartReadsNewestFirst)
{
    const std::time_t before = std::time(nullptr);
    const int segfault = runCrashingChild(70, faultOnAnInaccessiblePage);
    ASSERT_TRUE(WIFSIGNALED(segfault)) << "status " << segfault;
    EXPECT_EQ(WTERMSIG(segfault), SIGSEGV);
    const int thrown = runCrashingChild(3, throwOutOfARunLoopBlock);
    ASSERT_TRUE(WIFSIGNALED(thrown)) << "status " << thrown;
    EXPECT_EQ(WTERMSIG(thrown), SIGABRT);

    struct stat folderStatus {};
    ASSERT_EQ(::stat(folder.c_str(), &folderStatus), 0);
    EXPECT_EQ(folderStatus.st_mode & 0777, 0700u);

    // The next start.
    CrashReporter next(folder);
    auto delegate = std::make_shared<RecordingDelegate>();
    next.setDelegate(delegate);

    const auto exception = next.takeReportOfPreviousRun();
    ASSERT_TRUE(exception);
    EXPECT_EQ(exception->reason, "exception std::runtime_error: the meeting went away");
    EXPECT_EQ(exception->logLines,
              (std::vector<std::string>{"line 0 at 100%d", "line 1 at 100%d", "line 2 at 100%d"}));
    EXPECT_FALSE(exception->backtrace.empty());

    const auto segv = next.takeReportOfPreviousRun();
    ASSERT_TRUE(segv);
    EXPECT_TRUE(segv->reason.starts_with("signal 11 (SIGSEGV) at 0x")) << segv->reason;
    EXPECT_EQ(segv->customKeys,
              (KeyList{{"Meeting GUID", "meeting-1"}, {"Participant GUID", "participant-1 reason: forged"}}));
    // The ring keeps the last lines, oldest first.
    ASSERT_EQ(segv->logLines.size(), CrashReporter::kLogLines);
    EXPECT_EQ(segv->logLines.front(), "line 6 at 100%d");
    EXPECT_EQ(segv->logLines.back(), "line 69 at 100%d");
    EXPECT_FALSE(segv->backtrace.empty());
    EXPECT_TRUE(std::regex_match(segv->identifier, std::regex(R"(\d{8}T\d{6}Z-\d+)"))) << segv->identifier;

    for (const auto* report : {&*exception, &*segv}) {
        ASSERT_TRUE(report->crashTime);
        std::tm parts{};
        ASSERT_TRUE(::strptime(report->crashTime->c_str(), "%Y-%m-%d %H:%M:%S UTC", &parts))
            << *report->crashTime;
        const std::time_t crashed = ::timegm(&parts);
        EXPECT_GE(crashed, before);
        EXPECT_LE(crashed, std::time(nullptr));
        struct stat fileStatus {};
        ASSERT_EQ(::stat(report->path.c_str(), &fileStatus), 0);
        EXPECT_EQ(fileStatus.st_mode & 0777, 0600u);
        EXPECT_EQ(report->path.parent_path(), folder);
    }
    EXPECT_EQ(delegate->identifiers, (std::vector<std::string>{exception->identifier, segv->identifier}));

    // Each is handed over once, also to a later start; the files stay.
    EXPECT_FALSE(next.takeReportOfPreviousRun());
    EXPECT_FALSE(CrashReporter(folder).takeReportOfPreviousRun());
    EXPECT_TRUE(std::filesystem::exists(segv->path));
    EXPECT_TRUE(std::filesystem::exists(exception->path));
}

TEST_F(CrashReporterTest, TerminateWithoutAnExceptionAndAbortAreReportedToo)
{
    struct Case {
        const char* name;
        std::function<void()> crash;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"terminate", [] { std::terminate(); }, "terminate without an exception"},
        {"abort", [] { std::abort(); }, "signal 6 (SIGABRT)"},
        {"raise", [] { std::raise(SIGBUS); }, "signal 7 (SIGBUS)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = runCrashingChild(1, c.crash);
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto report = CrashReporter(folder).takeReportOfPreviousRun();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->reason, c.reason);
        EXPECT_EQ(report->logLines, std::vector<std::string>{"line 0 at 100%d"});
    }
}

TEST_F(CrashReporterTest, ARunThatEndsWellLeavesNoReportAndUnreadableFilesArePassedOver)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        CrashReporter reporter(folder);
        reporter.start();
        reporter.setCustomKey("Meeting GUID", "meeting-1");
        ::_exit(reporter.reportPath().parent_path() == folder ? 0 : 3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(CrashReporter(folder).takeReportOfPreviousRun());

    std::ofstream(folder / "20260101T000000Z-1.crash") << "not a report\n";
    std::ofstream(folder / "20260101T000001Z-2.crash")
        << "Corvana crash report\nreason: signal 11 (SIGSEGV)\n";
    std::ofstream(folder / "notes.txt") << "Corvana crash report\nidentifier: x\n";
    EXPECT_FALSE(CrashReporter(folder).takeReportOfPreviousRun());
}

TEST_F(CrashReporterTest, OnlyTheNewestReportsAreKeptAtStart)
{
    std::filesystem::create_directories(folder);
    const auto now = std::filesystem::file_time_type::clock::now();
    for (std::size_t i = 0; i < CrashReporter::kKeptReports + 2; ++i) {
        const auto path = folder / ("report-" + std::to_string(100 + i) + ".crash");
        std::ofstream(path) << "Corvana crash report\nidentifier: run-" << 100 + i << "\n";
        std::filesystem::last_write_time(path, now - std::chrono::minutes(60 - i));
    }
    CrashReporter reporter(folder);
    reporter.start();
    EXPECT_FALSE(std::filesystem::exists(folder / "report-100.crash"));
    EXPECT_FALSE(std::filesystem::exists(folder / "report-101.crash"));
    EXPECT_TRUE(std::filesystem::exists(folder / "report-102.crash"));
    EXPECT_EQ(reporter.takeReportOfPreviousRun()->identifier, "run-111");
}

TEST_F(CrashReporterTest, KeysAndLinesAreCutToTheirBuffersOnACharacterBoundary)
{
    CrashReporter reporter(folder);
    const std::string longValue = "a" + std::string(CrashReporter::kMaximumValueLength, 'e') + "\xc3\xa9";
    reporter.setCustomKey("Key", longValue);
    EXPECT_EQ(reporter.customKey("Key")->size(), CrashReporter::kMaximumValueLength);
    // "é" straddles the end of the line's buffer and is left out whole.
    const std::string line = std::string(CrashReporter::kMaximumLineLength - 1, 'x') + "\xc3\xa9";
    reporter.log(line);
    EXPECT_EQ(reporter.recentLogLines(), std::vector<std::string>{line.substr(0, line.size() - 2)});
    for (std::size_t i = 0; i < CrashReporter::kMaximumCustomKeys; ++i)
        reporter.setCustomKey("Key " + std::to_string(i), "v");
    EXPECT_FALSE(reporter.customKey("Key 7")); // one slot was taken already
    EXPECT_EQ(reporter.customKey("Key 6"), "v");
}

} // namespace
