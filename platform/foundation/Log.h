#pragma once

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>

namespace foundation {

enum class LogLevel { error, warning, info, debug, verbose };

// One line of the log, as every sink receives it.
struct LogRecord {
    LogLevel level = LogLevel::info;
    std::chrono::system_clock::time_point time;
    std::string thread;
    const char* file = "";
    const char* function = "";
    int line = 0;
    std::string message;
};

// A destination of log lines. `write` may be called from any thread; sinks serialise themselves.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
    virtual void flush() {}
};

// The process-wide log. Lines below the level are dropped before any sink sees them. Sinks may be added
// and removed at any time from any thread; every line goes to every sink, on the thread that logs.
// While there is no sink, lines go to standard error. The sinks themselves (terminal, system log,
// rolling files, capture for tests) are in LogSinks.h and LogFile.h; `installStandardLogSinks` sets up
// a program's usual ones.
class Log final {
public:
    static void setLevel(LogLevel level);
    static LogLevel level();
    static bool isEnabled(LogLevel level);

    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    static void removeAllSinks();
    static void flush();

    static void write(LogLevel level, const char* file, const char* function, int line, std::string message);
};

const char* logLevelName(LogLevel level);

// "main.cpp" from "/path/to/main.cpp".
const char* fileNameOf(const char* path);

} // namespace foundation

#define CORVANA_LOG(level, ...)                                                                              \
    do {                                                                                                     \
        if (::foundation::Log::isEnabled(level))                                                             \
            ::foundation::Log::write(level, ::foundation::fileNameOf(__FILE__), __func__, __LINE__,          \
                                     ::fmt::format(__VA_ARGS__));                                            \
    } while (false)

#define LOG_ERROR(...) CORVANA_LOG(::foundation::LogLevel::error, __VA_ARGS__)
#define LOG_WARNING(...) CORVANA_LOG(::foundation::LogLevel::warning, __VA_ARGS__)
#define LOG_INFO(...) CORVANA_LOG(::foundation::LogLevel::info, __VA_ARGS__)
#define LOG_DEBUG(...) CORVANA_LOG(::foundation::LogLevel::debug, __VA_ARGS__)
#define LOG_VERBOSE(...) CORVANA_LOG(::foundation::LogLevel::verbose, __VA_ARGS__)
