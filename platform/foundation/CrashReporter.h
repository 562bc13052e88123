#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

// A crash report of an earlier run, as read back from its file.
struct CrashReport {
    std::filesystem::path path;
    // The run's identifier: its start time (UTC) and process id, "20261228T195151Z-4242".
    std::string identifier;
    // "2026-12-28 19:51:51 UTC"; absent when the report carries no time.
    std::optional<std::string> crashTime;
    // "signal 11 (SIGSEGV)", "exception std::runtime_error: the text", "terminate without an exception".
    std::string reason;
    // The custom keys that had a value at the crash, in the order they were first set.
    std::vector<std::pair<std::string, std::string>> customKeys;
    // The log lines the reporter kept, oldest first.
    std::vector<std::string> logLines;
    // The frames of the crashing thread, innermost first, as the C library symbolises them.
    std::vector<std::string> backtrace;
};

// Told about a report of an earlier run, once per report: by `start` on a thread of the reporter's own
// (not the main thread), by `takeReportOfPreviousRun` on its caller's.
class CrashReporterDelegate {
public:
    virtual ~CrashReporterDelegate() = default;
    virtual void crashReporterDidFindReportOfPreviousRun(const CrashReport& report) = 0;
};

// The crash-report client. Once started, a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or a
// call of std::terminate (an exception that nobody catches, on any thread or out of a run-loop block)
// writes one report into the folder and then ends the program as it would have ended without the
// reporter: the handler that was installed before (the default one, or a sanitizer's) gets the signal.
// One reporter of the process is installed at a time: the last one started, until it is destroyed.
//
// The report is written with async-signal-safe calls only: its path is computed at start, and the
// custom keys and the recent log lines live in fixed buffers that the handler reads without locking.
// A report holds the run's identifier, the time, the signal or the exception, the custom keys, a
// backtrace and the last `kLogLines` log lines. Reports stay on this machine: they are never sent.
// The folder and the reports are readable by the user only; the newest `kKeptReports` are kept.
//
// Keys and lines may be set from any thread. Values and lines are cut to their buffers' sizes and
// control characters in them become spaces, so that no value can write a line of the report.
class CrashReporter final {
public:
    static constexpr std::size_t kMaximumCustomKeys = 8;
    static constexpr std::size_t kMaximumKeyLength = 63;
    static constexpr std::size_t kMaximumValueLength = 255;
    static constexpr std::size_t kLogLines = 64;
    static constexpr std::size_t kMaximumLineLength = 511;
    static constexpr std::size_t kKeptReports = 10;
    // The file that names the reports already handed to a delegate.
    static constexpr const char* kReportedListName = ".reported";

    // The process's reporter, over `StandardPaths::appCrashReports()` (read at the first call).
    static CrashReporter& shared();

    // A reporter of its own over `folder` (tests; the program uses `shared()`).
    explicit CrashReporter(std::filesystem::path folder);
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    const std::filesystem::path& folder() const;

    // Held weakly; called by `start` and `takeReportOfPreviousRun`.
    void setDelegate(std::weak_ptr<CrashReporterDelegate> delegate);

    // Makes the folder (0700), computes this run's report path, removes reports beyond the newest
    // `kKeptReports`, installs the handlers (this reporter writes the reports from now on) and then, on
    // a thread of its own, hands the newest unread report of an earlier run to the delegate, if there is
    // one. A second call installs nothing again and only looks for a report. A folder that cannot be
    // made or opened is logged as an error: the run then writes no report.
    void start();
    bool isStarted() const;
    // Where a crash of this run is written; empty before `start`.
    std::filesystem::path reportPath() const;

    // Sets a key attached to every report; an absent value takes the key's value away.
    void setCustomKey(std::string_view key, std::optional<std::string_view> value);
    std::optional<std::string> customKey(std::string_view key) const;

    // Keeps one log line in the ring, as it stands: no part of it is read as a format.
    void log(std::string_view line);
    std::vector<std::string> recentLogLines() const;

    // The newest report in the folder not handed over before, now marked as handed over; the delegate
    // is told on the calling thread. Reports that cannot be read are passed over with a warning.
    std::optional<CrashReport> takeReportOfPreviousRun();

    // Reads one report file; none when it is not a report or cannot be read.
    static std::optional<CrashReport> readReport(const std::filesystem::path& path);

    // The buffers the handlers read; defined where the handlers are.
    struct State;

private:
    static std::optional<CrashReport> takeReport(State& state);
    std::shared_ptr<State> _state;
};

} // namespace foundation
