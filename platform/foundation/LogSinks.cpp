#include "platform/foundation/LogSinks.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <spdlog/details/log_msg.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/ansicolor_sink.h>
#include <spdlog/sinks/syslog_sink.h>

#include <syslog.h>

#include <algorithm>
#include <ctime>
#include <string_view>

namespace foundation {

namespace {

std::string_view withoutExtension(std::string_view file)
{
    auto dot = file.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
}

// The standard form is shared by every sink made without a formatter of its own.
std::shared_ptr<const LogFormatter> standardFormatter()
{
    static const auto formatter = std::make_shared<const StandardLogFormatter>();
    return formatter;
}

} // namespace

namespace logdetail {

spdlog::level::level_enum spdlogLevel(LogLevel level)
{
    switch (level) {
    case LogLevel::error:
        return spdlog::level::err;
    case LogLevel::warning:
        return spdlog::level::warn;
    case LogLevel::info:
        return spdlog::level::info;
    case LogLevel::debug:
        return spdlog::level::debug;
    case LogLevel::verbose:
        return spdlog::level::trace;
    }
    return spdlog::level::info;
}

// A message for an spdlog sink whose payload is the finished line; the sinks print the payload alone.
spdlog::details::log_msg spdlogMessage(const LogRecord& record, std::string_view line)
{
    spdlog::details::log_msg message(
        record.time, spdlog::source_loc{record.file, record.line, record.function}, "corvana",
        spdlogLevel(record.level), spdlog::string_view_t(line.data(), line.size()));
    return message;
}

} // namespace logdetail

const char* logLevelLineName(LogLevel level)
{
    switch (level) {
    case LogLevel::error:
        return "error";
    case LogLevel::warning:
        return "warning";
    case LogLevel::info:
        return "info";
    case LogLevel::debug:
        return "debug";
    case LogLevel::verbose:
        return "verbose";
    }
    return "unknown";
}

std::string formatLogTime(std::chrono::system_clock::time_point time)
{
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time - seconds).count();
    const std::time_t clock = std::chrono::system_clock::to_time_t(seconds);
    std::tm local{};
    localtime_r(&clock, &local);
    return fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03}", local, milliseconds);
}

std::optional<std::string> StandardLogFormatter::format(const LogRecord& record) const
{
    return fmt::format("{} [{}] -[{} {}]({}) [{}] {}", formatLogTime(record.time), record.thread,
                       withoutExtension(fileNameOf(record.file)), record.function, record.line,
                       logLevelLineName(record.level), record.message);
}

// Console ------------------------------------------------------------------------------------------

struct ConsoleLogSink::Backend {
    spdlog::sinks::ansicolor_sink<spdlog::details::console_mutex> sink;
    explicit Backend(std::FILE* stream)
        : sink(stream, spdlog::color_mode::automatic)
    {
        sink.set_pattern("%^%v%$"); // the whole line in the level's colour
    }
};

std::shared_ptr<ConsoleLogSink> ConsoleLogSink::create(std::FILE* stream,
                                                       std::shared_ptr<const LogFormatter> formatter)
{
    return std::shared_ptr<ConsoleLogSink>(
        new ConsoleLogSink(std::make_unique<Backend>(stream ? stream : stderr),
                           formatter ? std::move(formatter) : standardFormatter()));
}

ConsoleLogSink::ConsoleLogSink(std::unique_ptr<Backend> backend,
                               std::shared_ptr<const LogFormatter> formatter)
    : _backend(std::move(backend))
    , _formatter(std::move(formatter))
{
}

ConsoleLogSink::~ConsoleLogSink() = default;

void ConsoleLogSink::write(const LogRecord& record)
{
    auto line = _formatter->format(record);
    if (!line)
        return;
    _backend->sink.log(logdetail::spdlogMessage(record, *line));
}

void ConsoleLogSink::flush()
{
    _backend->sink.flush();
}

// System log ---------------------------------------------------------------------------------------

struct SystemLogSink::Backend {
    spdlog::sinks::syslog_sink_mt sink;
    explicit Backend(std::string identifier)
        : sink(std::move(identifier), LOG_PID, LOG_USER, true)
    {
        sink.set_pattern("%v");
    }
};

std::shared_ptr<SystemLogSink> SystemLogSink::create(std::string identifier)
{
    return std::shared_ptr<SystemLogSink>(
        new SystemLogSink(std::make_unique<Backend>(std::move(identifier))));
}

SystemLogSink::SystemLogSink(std::unique_ptr<Backend> backend)
    : _backend(std::move(backend))
{
}
SystemLogSink::~SystemLogSink() = default;

void SystemLogSink::write(const LogRecord& record)
{
    // The system log stamps time and process itself.
    const std::string line =
        fmt::format("[{}] -[{} {}]({}) {}", record.thread, withoutExtension(fileNameOf(record.file)),
                    record.function, record.line, record.message);
    _backend->sink.log(logdetail::spdlogMessage(record, line));
}

// Capture ------------------------------------------------------------------------------------------

void CaptureLogSink::write(const LogRecord& record)
{
    std::lock_guard lock(_mutex);
    _records.push_back(record);
}

std::vector<LogRecord> CaptureLogSink::records() const
{
    std::lock_guard lock(_mutex);
    return _records;
}

std::vector<std::string> CaptureLogSink::messages() const
{
    std::lock_guard lock(_mutex);
    std::vector<std::string> messages;
    for (const auto& record : _records)
        messages.push_back(record.message);
    return messages;
}

bool CaptureLogSink::contains(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(_mutex);
    return std::any_of(_records.begin(), _records.end(), [&](const LogRecord& record) {
        return record.level == level && record.message.find(text) != std::string::npos;
    });
}

std::size_t CaptureLogSink::count(LogLevel level) const
{
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(
        _records.begin(), _records.end(), [&](const LogRecord& record) { return record.level == level; }));
}

void CaptureLogSink::clear()
{
    std::lock_guard lock(_mutex);
    _records.clear();
}

ScopedLogCapture::ScopedLogCapture()
    : _sink(std::make_shared<CaptureLogSink>())
{
    Log::addSink(_sink);
}
ScopedLogCapture::~ScopedLogCapture()
{
    Log::removeSink(_sink);
}

} // namespace foundation
