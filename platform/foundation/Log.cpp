#include "platform/foundation/Log.h"

#include "platform/foundation/LogSinks.h"
#include "platform/foundation/Thread.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace foundation {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

LogState& state() {
    static auto* logState = new LogState; // never destroyed: lines may be logged during exit
    return *logState;
}

std::atomic<LogLevel> gLevel{LogLevel::info};

// Until the program adds its own sinks, lines go to standard error so nothing is lost.
void writeToStandardError(const LogRecord& record) {
    // Never destroyed: lines may be logged during exit.
    static auto* sink = new std::shared_ptr<ConsoleLogSink>(ConsoleLogSink::create(stderr));
    (*sink)->write(record);
}

} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::error:
        return "ERROR";
    case LogLevel::warning:
        return "WARNING";
    case LogLevel::info:
        return "INFO";
    case LogLevel::debug:
        return "DEBUG";
    case LogLevel::verbose:
        return "VERBOSE";
    }
    return "?";
}

const char* fileNameOf(const char* path) {
    const char* name = path;
    for (const char* c = path; *c; ++c) {
        if (*c == '/')
            name = c + 1;
    }
    return name;
}

void Log::setLevel(LogLevel level) {
    gLevel = level;
}
LogLevel Log::level() {
    return gLevel;
}
bool Log::isEnabled(LogLevel level) {
    return static_cast<int>(level) <= static_cast<int>(gLevel.load());
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(state().mutex);
    state().sinks.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(state().mutex);
    auto& sinks = state().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::removeAllSinks() {
    std::lock_guard lock(state().mutex);
    state().sinks.clear();
}

void Log::flush() {
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(state().mutex);
        sinks = state().sinks;
    }
    for (auto& sink : sinks)
        sink->flush();
}

void Log::write(LogLevel level, const char* file, const char* function, int line, std::string message) {
    if (!isEnabled(level))
        return;
    LogRecord record{level,
                     std::chrono::system_clock::now(),
                     currentThreadDescription(),
                     file,
                     function,
                     line,
                     std::move(message)};
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(state().mutex);
        sinks = state().sinks;
    }
    if (sinks.empty()) {
        writeToStandardError(record);
        return;
    }
    for (auto& sink : sinks)
        sink->write(record);
}

} // namespace foundation
