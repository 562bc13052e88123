#pragma once

#include "platform/foundation/Log.h"
#include "platform/foundation/LogSinks.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {
class FileLogSink;
}

namespace basecore {

// The line the crash-report sink gets: everything a standard line has, with the thread, the source file
// with its extension, the line and the function spelled out:
//   "2026-03-04 13:05:09.042 warning [main] FileManager.cpp:202 url: The logs folder ..."
class DetailedLogFormatter final : public foundation::LogFormatter {
public:
    std::optional<std::string> format(const foundation::LogRecord& record) const override;
};

// The programs' logging set-up over the foundation's log: lines of the chosen level and above to
// standard error and to the rolling log files "<prefix>.….log" in the logs folder. Main thread, at
// start-up; the sinks it installed are replaced, not doubled, when it runs again.
class StandardLogConfiguration final {
public:
    StandardLogConfiguration() = delete;

    // Info and above, or debug and above with `debug`. `prefix` names the files; without one it is
    // `logFilePrefix` of the program's name ("corvana" writes "Corvana.….log", "corvana-menu"
    // "CorvanaMenu.….log"), so that the app and the menu-bar helper keep files of their own in the
    // shared folder, under the names the issue report sends.
    static void configure(bool debug);
    static void configure(bool debug, const std::string& prefix);
    // The program's name with each word capitalised and the dashes, underscores and spaces between
    // words left out; "Corvana" for an empty name.
    static std::string logFilePrefix(std::string_view processName);
    // For test programs: everything (verbose) to standard error, no files.
    static void configureForTest();

    // The level `configure` chose, and a temporary one (the debug settings pick verbose).
    static void setLogLevel(foundation::LogLevel level);
    static void setLogLevelToDefault();
    static foundation::LogLevel defaultLogLevel();

    // The file logger of the last `configure`; null before it or after `configureForTest`. The issue
    // report reads its folder.
    static std::shared_ptr<foundation::FileLogSink> fileLogger();
    static void setFileLogger(std::shared_ptr<foundation::FileLogSink> fileLogger);

    // Removes the sinks this class installed (tests, shut-down).
    static void reset();
};

} // namespace basecore
