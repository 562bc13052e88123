#include "frameworks/basecore/StandardLogConfiguration.h"

#include "platform/foundation/LogFile.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/Thread.h"

#include <fmt/format.h>

#include <mutex>

namespace basecore {

namespace {

struct Configuration {
    std::mutex mutex;
    std::shared_ptr<foundation::LogSink> console;
    std::shared_ptr<foundation::FileLogSink> file;
    foundation::LogLevel defaultLevel = foundation::LogLevel::info;
};

Configuration& configuration()
{
    static Configuration state;
    return state;
}

void removeInstalledSinks(Configuration& state)
{
    if (state.console)
        foundation::Log::removeSink(state.console);
    if (state.file)
        foundation::Log::removeSink(state.file);
    state.console.reset();
    state.file.reset();
}

} // namespace

std::optional<std::string> DetailedLogFormatter::format(const foundation::LogRecord& record) const
{
    return fmt::format("{} {} [{}] {}:{} {}: {}", foundation::formatLogTime(record.time),
                       foundation::logLevelLineName(record.level), record.thread, record.file, record.line,
                       record.function, record.message);
}

std::string StandardLogConfiguration::logFilePrefix(std::string_view processName)
{
    // Each word of the program's name capitalised and joined: "corvana-menu" writes "CorvanaMenu.*",
    // the names the issue report collects.
    std::string prefix;
    bool wordStart = true;
    for (const char c : processName) {
        if (c == '-' || c == '_' || c == ' ') {
            wordStart = true;
            continue;
        }
        prefix += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return prefix.empty() ? std::string("Corvana") : prefix;
}

void StandardLogConfiguration::configure(bool debug)
{
    configure(debug, logFilePrefix(foundation::ProcessInfo::processInfo().processName()));
}

void StandardLogConfiguration::configure(bool debug, const std::string& prefix)
{
    auto& state = configuration();
    std::lock_guard lock(state.mutex);
    removeInstalledSinks(state);
    state.defaultLevel = debug ? foundation::LogLevel::debug : foundation::LogLevel::info;
    foundation::Log::setLevel(state.defaultLevel);
    state.console = foundation::ConsoleLogSink::create();
    foundation::Log::addSink(state.console);
    auto manager = std::make_shared<foundation::LogFileManager>(foundation::StandardPaths::appLogs(), prefix);
    state.file = foundation::FileLogSink::create(std::move(manager));
    foundation::Log::addSink(state.file);
}

void StandardLogConfiguration::configureForTest()
{
    auto& state = configuration();
    std::lock_guard lock(state.mutex);
    removeInstalledSinks(state);
    state.defaultLevel = foundation::LogLevel::verbose;
    foundation::Log::setLevel(state.defaultLevel);
    state.console = foundation::ConsoleLogSink::create();
    foundation::Log::addSink(state.console);
}

void StandardLogConfiguration::setLogLevel(foundation::LogLevel level)
{
    foundation::Log::setLevel(level);
}

void StandardLogConfiguration::setLogLevelToDefault()
{
    foundation::Log::setLevel(defaultLogLevel());
}

foundation::LogLevel StandardLogConfiguration::defaultLogLevel()
{
    auto& state = configuration();
    std::lock_guard lock(state.mutex);
    return state.defaultLevel;
}

std::shared_ptr<foundation::FileLogSink> StandardLogConfiguration::fileLogger()
{
    auto& state = configuration();
    std::lock_guard lock(state.mutex);
    return state.file;
}

void StandardLogConfiguration::setFileLogger(std::shared_ptr<foundation::FileLogSink> fileLogger)
{
    auto& state = configuration();
    std::lock_guard lock(state.mutex);
    if (state.file)
        foundation::Log::removeSink(state.file);
    state.file = std::move(fileLogger);
    if (state.file)
        foundation::Log::addSink(state.file);
}

void StandardLogConfiguration::reset()
{
    auto& state = configuration();
    std::lock_guard lock(state.mutex);
    removeInstalledSinks(state);
    state.defaultLevel = foundation::LogLevel::info;
}

} // namespace basecore
