#pragma once

#include "platform/foundation/Log.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Turns a record into the text of one line, without the line end. A formatter may drop a record by
// returning no text. Called on the thread that logs, possibly on several at once.
class LogFormatter {
public:
    virtual ~LogFormatter() = default;
    virtual std::optional<std::string> format(const LogRecord& record) const = 0;
};

// The line of the app's log files and terminal:
//   "2026-03-04 13:05:09.042 [main] -[FileManager url](202) [warning] The logs folder ..."
// time in the local time zone, thread, source file without folder and extension, function, line,
// level name and message.
class StandardLogFormatter final : public LogFormatter {
public:
    std::optional<std::string> format(const LogRecord& record) const override;
};

// "yyyy-MM-dd HH:mm:ss.SSS" in the local time zone, 24-hour clock.
std::string formatLogTime(std::chrono::system_clock::time_point time);
// "error", "warning", "info", "debug", "verbose": the names in the lines.
const char* logLevelLineName(LogLevel level);

// Lines to a terminal stream (standard error by default), coloured by level when it is a terminal.
class ConsoleLogSink final : public LogSink {
public:
    static std::shared_ptr<ConsoleLogSink> create(std::FILE* stream = stderr,
                                                  std::shared_ptr<const LogFormatter> formatter = nullptr);
    ~ConsoleLogSink() override;

    void write(const LogRecord& record) override;
    void flush() override;

private:
    struct Backend;
    ConsoleLogSink(std::unique_ptr<Backend> backend, std::shared_ptr<const LogFormatter> formatter);
    std::unique_ptr<Backend> _backend;
    std::shared_ptr<const LogFormatter> _formatter;
};

// Lines to the system log (syslog, and so the journal) under the program's name.
class SystemLogSink final : public LogSink {
public:
    static std::shared_ptr<SystemLogSink> create(std::string identifier);
    ~SystemLogSink() override;

    void write(const LogRecord& record) override;

private:
    struct Backend;
    explicit SystemLogSink(std::unique_ptr<Backend> backend);
    std::unique_ptr<Backend> _backend;
};

// Keeps every record it receives, for tests to look at.
class CaptureLogSink final : public LogSink {
public:
    void write(const LogRecord& record) override;

    std::vector<LogRecord> records() const;
    std::vector<std::string> messages() const;
    // Whether a record of `level` has `text` in its message.
    bool contains(LogLevel level, std::string_view text) const;
    std::size_t count(LogLevel level) const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogRecord> _records;
};

// Adds a capture sink to the log for the life of the object, then removes it again.
class ScopedLogCapture final {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CaptureLogSink& sink() const { return *_sink; }
    CaptureLogSink* operator->() const { return _sink.get(); }

private:
    std::shared_ptr<CaptureLogSink> _sink;
};

} // namespace foundation
