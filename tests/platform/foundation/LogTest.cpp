#include "platform/foundation/Log.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/LogFile.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/StandardPaths.h"

#include "tests/platform/foundation/FilesTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <sstream>
#include <thread>

using namespace foundation;
using filestest::ScopedEnvironment;
using filestest::ScratchFolder;
using testing::HasSubstr;
using testing::MatchesRegex;
namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;
using namespace std::chrono_literals;

namespace {

// 2019-03-04 13:05:09.042 UTC.
const Clock::time_point kLaunch = Clock::time_point(std::chrono::seconds(1551704709)) + 42ms;

// Runs a test in one time zone, so that local times are known, and puts the old one back.
class ScopedTimeZone final {
public:
    explicit ScopedTimeZone(const char* zone)
        : _zone(std::in_place, "TZ", zone)
    {
        tzset();
    }
    ~ScopedTimeZone()
    {
        _zone.reset(); // the old TZ first, then tell the C library
        tzset();
    }

private:
    std::optional<ScopedEnvironment> _zone;
};

// Puts the log level back after a test changes it.
class ScopedLogLevel final {
public:
    explicit ScopedLogLevel(LogLevel level)
        : _old(Log::level())
    {
        Log::setLevel(level);
    }
    ~ScopedLogLevel() { Log::setLevel(_old); }

private:
    LogLevel _old;
};

LogRecord recordAt(Clock::time_point time, std::string message, LogLevel level = LogLevel::info)
{
    return LogRecord{
        level, time, "main", "AppDelegate.cpp", "applicationDidFinishLaunching", 42, std::move(message)};
}

std::vector<std::string> linesOf(const fs::path& file)
{
    std::vector<std::string> lines;
    std::istringstream stream(stringFromData(FileManager::defaultManager().contents(file).value_or(Data{})));
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

void makeFileAged(const fs::path& file, std::chrono::hours age)
{
    ASSERT_TRUE(FileManager::defaultManager().write(dataFromString("old line\n"), file));
    ASSERT_TRUE(FileManager::defaultManager().setModificationDate(file, Clock::now() - age));
}

// Drops debug lines and shouts the rest: a formatter of the program's own.
class LoudFormatter final : public LogFormatter {
public:
    std::optional<std::string> format(const LogRecord& record) const override
    {
        if (record.level == LogLevel::debug)
            return std::nullopt;
        return "!! " + record.message;
    }
};

// Names its files the way a second program sharing the folder might.
class InstallerLogFileManager final : public LogFileManager {
public:
    using LogFileManager::LogFileManager;
    std::string newLogFileName() const override { return "CorvanaInstaller.fixed.log"; }
    bool isLogFile(std::string_view name) const override
    {
        return name.starts_with("CorvanaInstaller.") && name.ends_with(".log");
    }
};

} // namespace

TEST(LogFormatTest, LinesCarryTimeThreadPlaceLevelAndMessage)
{
    ScopedTimeZone zone("UTC");
    StandardLogFormatter formatter;
    EXPECT_EQ(
        formatter.format(recordAt(kLaunch, "Started")),
        "2019-03-04 13:05:09.042 [main] -[AppDelegate applicationDidFinishLaunching](42) [info] Started");

    ScopedTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(formatLogTime(kLaunch), "2019-03-04 14:05:09.042") << "local time";
    EXPECT_EQ(formatLogTime(Clock::time_point(std::chrono::seconds(1551704709)) + 999999us),
              "2019-03-04 14:05:09.999")
        << "milliseconds are cut, not rounded into the next second";

    const struct {
        LogLevel level;
        const char* name;
    } levels[] = {{LogLevel::error, "error"},
                  {LogLevel::warning, "warning"},
                  {LogLevel::info, "info"},
                  {LogLevel::debug, "debug"},
                  {LogLevel::verbose, "verbose"}};
    for (const auto& level : levels)
        EXPECT_THAT(*formatter.format(recordAt(kLaunch, "x", level.level)),
                    HasSubstr(std::string("[") + level.name + "] x"));
}

TEST(LogTest, MacrosReachTheSinksAddedAtRunTimeWithTheirPlace)
{
    ScopedLogLevel level(LogLevel::info);
    ScopedLogCapture capture;
    LOG_INFO("Joined meeting {} after {} ms", "123 456 789", 250);
    const int line = __LINE__ - 1;
    LOG_DEBUG("not at this level");

    auto records = capture->records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, "Joined meeting 123 456 789 after 250 ms");
    EXPECT_EQ(records[0].level, LogLevel::info);
    EXPECT_STREQ(records[0].file, "LogTest.cpp");
    EXPECT_STREQ(records[0].function, "TestBody");
    EXPECT_EQ(records[0].line, line);
    EXPECT_EQ(records[0].thread, "main");
    EXPECT_LE(Clock::now() - records[0].time, 10s);

    {
        ScopedLogLevel verbose(LogLevel::verbose);
        ScopedLogCapture second;
        std::thread([] { LOG_VERBOSE("from a worker"); }).join();
        EXPECT_TRUE(second->contains(LogLevel::verbose, "from a worker"));
        EXPECT_NE(second->records().at(0).thread, "main");
    }
    EXPECT_TRUE(capture->contains(LogLevel::verbose, "from a worker")) << "every sink gets every line";
    EXPECT_EQ(capture->count(LogLevel::verbose), 1u);

    ScopedLogLevel errorsOnly(LogLevel::error);
    LOG_WARNING("dropped");
    LOG_ERROR("kept");
    EXPECT_EQ(capture->messages().back(), "kept");
    EXPECT_FALSE(capture->contains(LogLevel::warning, "dropped"));
    capture->clear();
    EXPECT_TRUE(capture->records().empty());
}

// A value that reaches a log line cannot write a line of its own or colour the terminal, whatever its
// caller passed; the format string's own text stays as written.
TEST(LogTest, ControlCharactersOfArgumentsAreWrittenEscaped)
{
    ScopedLogLevel level(LogLevel::info);
    struct Case {
        const char* name;
        std::string value;
        std::string written;
    };
    const Case cases[] = {
        {"line feed forges a line", "ann\n2026-01-01 INFO signed in FORGEDLINE",
         "ann\\n2026-01-01 INFO signed in FORGEDLINE"},
        {"carriage return", "a\rb", "a\\rb"},
        {"escape sequence colours", "x\x1b[31mred", "x\\x1b[31mred"},
        {"tab", "a\tb", "a\\tb"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"C1 control (CSI)",
         "a\xc2\x9b"
         "31m",
         "a\\u009b31m"},
        {"bytes that are no UTF-8", "a\xff\xc3", "a\\xff\\xc3"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"text as it is", "Zoë 会议 \\n (a backslash and n)", "Zoë 会议 \\n (a backslash and n)"},
    };
    for (const auto& c : cases) {
        ScopedLogCapture capture;
        const std::string value = c.value;
        const char* pointer = value.c_str();
        const std::string_view view = value;
        LOG_INFO("name={}|", value);
        LOG_INFO("pointer={:>3}|", pointer);
        LOG_INFO("view={}|", view);
        auto messages = capture->messages();
        ASSERT_EQ(messages.size(), 3u) << c.name;
        auto expected = c.written;
        if (c.value.find('\0') != std::string::npos) // through a C string the value ends at its NUL
            expected = "a";
        EXPECT_EQ(messages[0], "name=" + c.written + "|") << c.name;
        EXPECT_THAT(messages[1], HasSubstr(expected + "|")) << c.name;
        EXPECT_EQ(messages[2], "view=" + c.written + "|") << c.name;
    }
    // The format string's own line breaks, numbers and characters are no argument's.
    ScopedLogCapture capture;
    LOG_INFO("first\nsecond {} {:.1f} {}", 42, 2.5, '\n');
    EXPECT_EQ(capture->messages().at(0), "first\nsecond 42 2.5 \\n");
}

TEST(LogTest, ConsoleSinkWritesFormattedLinesWithoutColoursOffATerminal)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_TRUE(stream);
    {
        ScopedTimeZone zone("UTC");
        auto console = ConsoleLogSink::create(stream);
        console->write(recordAt(kLaunch, "plain", LogLevel::error));
        auto loud = ConsoleLogSink::create(stream, std::make_shared<LoudFormatter>());
        loud->write(recordAt(kLaunch, "shouted"));
        loud->write(recordAt(kLaunch, "dropped", LogLevel::debug));
        console->flush();
    }
    std::rewind(stream);
    char buffer[512] = {};
    const std::size_t size = std::fread(buffer, 1, sizeof buffer - 1, stream);
    std::fclose(stream);
    EXPECT_EQ(std::string(buffer, size),
              "2019-03-04 13:05:09.042 [main] -[AppDelegate applicationDidFinishLaunching](42) "
              "[error] plain\n!! shouted\n");
}

TEST(LogFileManagerTest, NamesAndRecognisesItsOwnFilesOnly)
{
    LogFileManager manager("/nowhere", "Corvana");
    EXPECT_THAT(manager.newLogFileName(),
                MatchesRegex("Corvana\\.[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\\.log"));
    const struct {
        const char* name;
        bool isLogFile;
    } cases[] = {
        {"Corvana.2026-03-04_13-05-09.log", true},
        {"Corvana.log", true},
        {"Corvana.2026-03-04_13-05-09-1.log", true},
        {"corvana.2026-03-04_13-05-09.log", false},
        {"CorvanaInstaller.2026-03-04_01-05.log", false},
        {"Corvana.2026-03-04_13-05-09.txt", false},
        {"Corvana", false},
        {"stateDump.json", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager.isLogFile(c.name), c.isLogFile) << c.name;
}

TEST(LogFileManagerTest, KeepsTheNewestFilesAndNeverTouchesOthers)
{
    ScratchFolder folder("log-pruning");
    for (int day = 1; day <= 6; ++day)
        makeFileAged(folder / ("Corvana.day-" + std::to_string(day) + ".log"), std::chrono::hours(24 * day));
    makeFileAged(folder / "CorvanaInstaller.2026-03-04_01-05.log", 24h * 30);
    makeFileAged(folder / "stateDump.json", 24h * 30);

    LogFileManager manager(folder.path(), "Corvana");
    auto created = manager.createNewLogFile();
    ASSERT_TRUE(created);
    EXPECT_EQ(fs::file_size(*created), 0u);
    EXPECT_EQ(fs::symlink_status(*created).permissions(), static_cast<fs::perms>(0600));
    EXPECT_EQ(manager.sortedLogFilePaths(),
              (std::vector<fs::path>{*created, folder / "Corvana.day-1.log", folder / "Corvana.day-2.log",
                                     folder / "Corvana.day-3.log", folder / "Corvana.day-4.log"}));
    EXPECT_TRUE(fs::exists(folder / "CorvanaInstaller.2026-03-04_01-05.log"));
    EXPECT_TRUE(fs::exists(folder / "stateDump.json"));

    InstallerLogFileManager installer(folder.path());
    installer.setMaximumNumberOfLogFiles(1);
    auto first = installer.createNewLogFile();
    auto second = installer.createNewLogFile();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->filename(), "CorvanaInstaller.fixed.log");
    EXPECT_EQ(second->filename(), "CorvanaInstaller.fixed-1.log") << "a taken name gets a number";
    EXPECT_EQ(installer.sortedLogFilePaths(), std::vector<fs::path>{*second});
    EXPECT_EQ(manager.sortedLogFilePaths().size(), 5u) << "the other program's pruning left these alone";
}

TEST(FileLogSinkTest, WritesEveryLineAtOnceAndRollsBySize)
{
    ScratchFolder folder("log-size");
    auto manager = std::make_shared<LogFileManager>(folder / "logs", "Corvana");
    manager->setMaximumNumberOfLogFiles(3);
    auto sink = FileLogSink::create(manager, LogFileRolling{24h, 300});
    EXPECT_EQ(sink->currentLogFilePath(), std::nullopt);

    sink->write(recordAt(kLaunch, "first line"));
    auto firstFile = sink->currentLogFilePath();
    ASSERT_TRUE(firstFile);
    EXPECT_EQ(firstFile->parent_path(), folder / "logs");
    EXPECT_EQ(fs::symlink_status(folder / "logs").permissions(), static_cast<fs::perms>(0700));
    ASSERT_EQ(linesOf(*firstFile).size(), 1u) << "readable before any flush";
    EXPECT_THAT(linesOf(*firstFile)[0],
                HasSubstr("-[AppDelegate applicationDidFinishLaunching](42) [info] first line"));

    for (int i = 0; i < 40; ++i)
        sink->write(recordAt(kLaunch + std::chrono::seconds(i), "line " + std::to_string(i)));
    const auto files = manager->sortedLogFilePaths();
    ASSERT_EQ(files.size(), 3u) << "older files beyond the maximum are gone";
    // The kept files, oldest first, hold the last lines without a gap.
    std::vector<int> numbers;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        EXPECT_LT(fs::file_size(*file), 300u + 120u) << "a file stops taking lines once it is full";
        for (const auto& text : linesOf(*file))
            numbers.push_back(std::stoi(text.substr(text.rfind(' ') + 1)));
    }
    ASSERT_GE(numbers.size(), 6u);
    EXPECT_EQ(numbers.back(), 39);
    for (std::size_t i = 1; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
}

TEST(FileLogSinkTest, RollsDailyByTheTimeOfTheLines)
{
    ScratchFolder folder("log-daily");
    auto manager = std::make_shared<LogFileManager>(folder.path(), "Corvana");
    auto sink = FileLogSink::create(manager);
    sink->write(recordAt(kLaunch, "monday morning"));
    auto monday = sink->currentLogFilePath();
    sink->write(recordAt(kLaunch + 23h, "monday, a day less an hour later"));
    EXPECT_EQ(sink->currentLogFilePath(), monday);
    sink->write(recordAt(kLaunch + 24h, "tuesday"));
    auto tuesday = sink->currentLogFilePath();
    ASSERT_TRUE(monday && tuesday);
    EXPECT_NE(*tuesday, *monday);
    EXPECT_EQ(linesOf(*monday).size(), 2u);
    EXPECT_EQ(linesOf(*tuesday).size(), 1u);

    sink->rollLogFile();
    sink->write(recordAt(kLaunch + 24h, "after a roll"));
    EXPECT_NE(sink->currentLogFilePath(), tuesday);
    EXPECT_EQ(manager->sortedLogFilePaths().size(), 3u);
}

TEST(FileLogSinkTest, AFreshStartGoesOnWithTheNewestFileOnlyWhileItIsYoungAndSmall)
{
    ScratchFolder folder("log-reuse");
    auto manager = std::make_shared<LogFileManager>(folder.path(), "Corvana");
    fs::path firstRun;
    {
        auto sink = FileLogSink::create(manager);
        sink->write(recordAt(Clock::now(), "first run"));
        firstRun = sink->currentLogFilePath().value();
    }
    {
        auto sink = FileLogSink::create(manager);
        sink->write(recordAt(Clock::now(), "second run"));
        EXPECT_EQ(sink->currentLogFilePath(), firstRun);
    }
    EXPECT_EQ(linesOf(firstRun).size(), 2u);

    ASSERT_TRUE(FileManager::defaultManager().setModificationDate(firstRun, Clock::now() - 25h));
    auto sink = FileLogSink::create(manager);
    sink->write(recordAt(Clock::now(), "third run, a day later"));
    EXPECT_NE(sink->currentLogFilePath(), firstRun);

    auto small = FileLogSink::create(manager, LogFileRolling{24h, 10});
    small->write(recordAt(Clock::now(), "fourth run, with a smaller cap"));
    EXPECT_NE(small->currentLogFilePath(), sink->currentLogFilePath())
        << "the newest file is already too big";
}

TEST(FileLogSinkTest, AnUnusableFolderDropsLinesWithoutFailingAndIsTriedAgainLater)
{
    ScratchFolder folder("log-broken");
    auto& files = FileManager::defaultManager();
    ASSERT_TRUE(files.write(dataFromString("x"), folder / "blocker"));
    auto sink = FileLogSink::create(std::make_shared<LogFileManager>(folder / "blocker/logs"));
    sink->write(recordAt(kLaunch, "lost"));
    sink->flush();
    EXPECT_EQ(sink->currentLogFilePath(), std::nullopt);

    ASSERT_TRUE(files.removeItem(folder / "blocker"));
    sink->write(recordAt(kLaunch + 1s, "lost too: no new attempt within the minute"));
    EXPECT_EQ(sink->currentLogFilePath(), std::nullopt);
    EXPECT_FALSE(files.fileExists(folder / "blocker"));

    sink->rollLogFile(); // asks for a new file at once
    sink->write(recordAt(kLaunch + 2s, "written"));
    auto path = sink->currentLogFilePath();
    ASSERT_TRUE(path);
    ASSERT_EQ(linesOf(*path).size(), 1u);
    EXPECT_THAT(linesOf(*path)[0], HasSubstr("written"));
}

TEST(FileLogSinkTest, LinesFromManyThreadsStayWhole)
{
    ScratchFolder folder("log-threads");
    auto sink =
        FileLogSink::create(std::make_shared<LogFileManager>(folder.path()), LogFileRolling{24h, 1 << 24});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                sink->write(recordAt(Clock::now(), fmt::format("thread {} line {} end", t, i)));
        });
    }
    for (auto& thread : threads)
        thread.join();
    auto lines = linesOf(sink->currentLogFilePath().value());
    ASSERT_EQ(lines.size(), 800u);
    for (const auto& line : lines)
        EXPECT_THAT(line, MatchesRegex(".*\\[info\\] thread [0-3] line [0-9]+ end"));
}

TEST(FileLogSinkTest, TheStandardSetUpLogsIntoTheAppsLogsFolder)
{
    ScopedLogLevel level(Log::level());
    auto sink = installStandardLogSinks("Corvana", LogLevel::debug, ConsoleLogging::none);
    LOG_DEBUG("standard set-up works");
    Log::flush();
    Log::removeSink(sink);
    LOG_DEBUG("after removal");

    auto path = sink->currentLogFilePath();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), StandardPaths::appLogs());
    auto lines = linesOf(*path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("[main] -[LogTest TestBody]("));
    EXPECT_THAT(lines[0], HasSubstr("[debug] standard set-up works"));
}
