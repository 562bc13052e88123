/*
 * Checks crash reporting from three sides: the log sink that feeds a reporter's list of recent
 * lines, the facade that stores meeting keys in the report, and the facade's start-up message
 * about an earlier crash. The crash is real: a forked child aborts, and the parent then opens a
 * second reporter on the same folder and reads what was left there. Tests that build their own
 * reporter give it an emptied folder under the temporary home, while the test of the configured
 * sink reads the process-wide reporter.
 */
#include "app/maintenance/CrashReportLogger.h"
#include "app/services/CrashReportFacade.h"
#include "frameworks/basecore/StandardLogConfiguration.h"
#include "platform/foundation/CrashReporter.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

using foundation::LogLevel;

// Deletes what an earlier test or loop pass left under this name and returns the path without
// creating the folder. Since a second call with the same name wipes the folder again, a test that
// needs two reporters over one folder must keep the returned path.
std::filesystem::path freshFolder(const std::string& name)
{
    auto folder = testsupport::temporaryHome() / ("crash-reports-" + name);
    std::filesystem::remove_all(folder);
    return folder;
}

// Drops every record, as a formatter that filters lines out does.
class DroppingFormatter final : public foundation::LogFormatter {
public:
    std::optional<std::string> format(const foundation::LogRecord&) const override { return std::nullopt; }
};

// The message mixes a `{}` placeholder with printf marks. Only the placeholder may be filled, so 3
// turns "Counted %d of {} %s%n" into "Counted %d of 3 %s%n"; a stage that took the text as a
// printf format would alter the rest.
TEST(CrashReportLogger, KeepsEachLineLiterallyAsItsFormatterGivesIt)
{
    struct Case {
        const char* name;
        std::shared_ptr<const foundation::LogFormatter> formatter;
        std::optional<std::string> expectedSuffix; // none: the line is not kept
    };
    // Without a formatter the expected text is the whole line; with the detailed layout it is just
    // a piece that must occur somewhere in it.
    const std::vector<Case> cases = {
        {"no formatter: the bare message", nullptr, "Counted %d of 3 %s%n"},
        {"the detailed layout", std::make_shared<basecore::DetailedLogFormatter>(), " info ["},
        {"a formatter that drops the line", std::make_shared<DroppingFormatter>(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reporter for each case keeps the previous case's line out of the count. It is
        // declared before the logger built on it, so it is destroyed after the logger.
        foundation::CrashReporter reporter(freshFolder("logger"));
        auto logger = std::make_shared<app::CrashReportLogger>(reporter);
        logger->setLogFormatter(c.formatter);
        foundation::Log::addSink(logger);
        LOG_INFO("Counted %d of {} %s%n", 3);
        // The sink comes off before the reporter leaves scope, so later log records do not reach a
        // logger whose reporter is gone.
        foundation::Log::removeSink(logger);

        // Picks out this test's own message, so other lines in the reporter's list do not disturb
        // the count.
        std::vector<std::string> lines;
        for (const auto& line : reporter.recentLogLines())
            if (line.find("Counted") != std::string::npos)
                lines.push_back(line);
        if (!c.expectedSuffix) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        if (c.formatter) {
            EXPECT_NE(lines[0].find(*c.expectedSuffix), std::string::npos) << lines[0];
            EXPECT_TRUE(lines[0].ends_with(": Counted %d of 3 %s%n")) << lines[0];
        } else {
            EXPECT_EQ(lines[0], *c.expectedSuffix);
        }
    }
}

// A second sink would store the warning twice and make the count 2, so calling configure twice
// must have the effect of one call.
TEST(CrashReportLogger, ConfigureAddsOneSinkOverTheProcesssReporter)
{
    app::CrashReportLogger::configure();
    app::CrashReportLogger::configure();
    LOG_WARNING("Shown once in the ring: %d");
    // Each comparison adds 0 or 1. The level word has to be in the line too, which shows that the
    // configured sink writes a layout and not the bare message.
    int found = 0;
    for (const auto& line : foundation::CrashReporter::shared().recentLogLines())
        found += line.ends_with("Shown once in the ring: %d") && line.find(" warning ") != std::string::npos;
    EXPECT_EQ(found, 1);
}

// An absent value and a reset differ: passing nullopt removes a key, even one set by the call
// before, while a reset leaves both keys present with empty text.
TEST(CrashReportFacade, TheMeetingKeysGoToTheReporterAndAResetLeavesEmptyTexts)
{
    foundation::CrashReporter reporter(freshFolder("keys"));
    app::CrashReportFacade facade(reporter);
    facade.updateReportWithMeetingInformation("meeting-1", std::nullopt);
    EXPECT_EQ(reporter.customKey("Meeting GUID"), "meeting-1");
    EXPECT_EQ(reporter.customKey("Participant GUID"), std::nullopt);
    facade.updateReportWithMeetingInformation(std::nullopt, "participant-1");
    EXPECT_EQ(reporter.customKey("Meeting GUID"), std::nullopt);
    EXPECT_EQ(reporter.customKey("Participant GUID"), "participant-1");
    facade.resetMeetingInformationInReport();
    EXPECT_EQ(reporter.customKey("Meeting GUID"), "");
    EXPECT_EQ(reporter.customKey("Participant GUID"), "");
}

// Tests the condition before the deadline, so a condition that already holds returns at once.
// Otherwise it looks again about every 5 ms and gives up after 10 seconds.
bool waitFor(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The child stores a meeting key and dies by SIGABRT; the parent then plays the next start over
// the same folder. The folder is chosen before the fork so that both processes use one path.
TEST(CrashReportFacade, TheNextStartLogsWhereThePreviousRunsReportIsAndKeepsIt)
{
    const auto folder = freshFolder("previous");
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Puts back the default action before the reporter starts, so that a SIGABRT handler
        // inherited from the parent is not the one in place at that point.
        std::signal(SIGABRT, SIG_DFL);
        // Started without the facade's default and delegate, which a forked child of a program with
        // threads is better off without.
        foundation::CrashReporter reporter(folder);
        reporter.start();
        app::CrashReportFacade facade(reporter);
        facade.updateReportWithMeetingInformation("meeting-42", std::nullopt);
        // The child must end here: if it went on, it would run the parent's checks and the
        // remaining tests a second time.
        std::abort();
    }
    // Waits for the child's end before a second reporter opens the folder, so the report is no
    // longer being written. The status must show death by the signal itself, not an ordinary exit.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGABRT);

    // The capture has to exist before the facade is created, because the messages under test come
    // from that creation.
    testsupport::LogCapture log;
    foundation::CrashReporter next(folder);
    auto facade = app::CrashReportFacade::create(next);
    // The identifier is the later of the two "Crash " lines compared below, so once it is there
    // the other one is too.
    ASSERT_TRUE(waitFor([&] { return log.contains(LogLevel::info, "Crash session identifier: "); }));
    EXPECT_EQ(foundation::UserDefaults::standard()->boolForKey("NSApplicationCrashOnExceptions"), true);

    const std::string prefix = "The previous run of Corvana crashed; its crash report is kept at ";
    std::vector<std::string> warnings;
    for (const auto& message : log.messages(LogLevel::warning))
        if (message.starts_with(prefix))
            warnings.push_back(message);
    ASSERT_EQ(warnings.size(), 1u);
    // The path is everything after the prefix, so the warning must end with it and carry no
    // closing punctuation.
    const std::filesystem::path path = warnings[0].substr(prefix.size());
    EXPECT_EQ(path.parent_path(), folder);
    const auto report = foundation::CrashReporter::readReport(path);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->reason, "signal 6 (SIGABRT)");
    // Only the meeting key was given a value; the participant passed as nullopt leaves no entry,
    // not an empty one.
    EXPECT_EQ(report->customKeys,
              (std::vector<std::pair<std::string, std::string>>{{"Meeting GUID", "meeting-42"}}));
    std::vector<std::string> crashLines;
    for (const auto& message : log.messages(LogLevel::info))
        if (message.starts_with("Crash "))
            crashLines.push_back(message);
    EXPECT_EQ(crashLines, (std::vector<std::string>{"Crash occured at: " + *report->crashTime,
                                                    "Crash session identifier: " + report->identifier}));

    // Kept where it is, and not told again.
    EXPECT_TRUE(std::filesystem::exists(path));
    // Creating the facade has already taken the report, so asking again gives nothing although the
    // file still exists.
    EXPECT_FALSE(next.takeReportOfPreviousRun());
}

// The counterpart of the crash test: the same creation over an emptied folder has no report to
// take and writes neither the warning nor a "Crash " line.
TEST(CrashReportFacade, AStartWithoutAPreviousCrashLogsNothing)
{
    testsupport::LogCapture log;
    foundation::CrashReporter reporter(freshFolder("none"));
    auto facade = app::CrashReportFacade::create(reporter);
    EXPECT_FALSE(reporter.takeReportOfPreviousRun());
    EXPECT_FALSE(log.contains("The previous run of Corvana crashed"));
    EXPECT_FALSE(log.contains("Crash "));
}

} // namespace
