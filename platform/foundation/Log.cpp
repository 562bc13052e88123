#include "platform/foundation/Log.h"

#include "platform/foundation/LogSinks.h"
#include "platform/foundation/Thread.h"
#include "platform/lazyload/LazyLibrary.h"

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

LogState& state()
{
    static auto* logState = new LogState; // never destroyed: lines may be logged during exit
    return *logState;
}

std::atomic<LogLevel> gLevel{LogLevel::info};

// Until the program adds its own sinks, lines go to standard error so nothing is lost.
void writeToStandardError(const LogRecord& record)
{
    // Never destroyed: lines may be logged during exit.
    static auto* sink = new std::shared_ptr<ConsoleLogSink>(ConsoleLogSink::create(stderr));
    (*sink)->write(record);
}

} // namespace

const char* logLevelName(LogLevel level)
{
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

namespace {

// The length of the UTF-8 sequence starting at `text[index]`, or 0 when it is none.
std::size_t utf8SequenceLength(std::string_view text, std::size_t index)
{
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(index);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || index + length > text.size())
        return 0;
    for (std::size_t at = index + 1; at < index + length; ++at)
        if ((byte(at) & 0xC0) != 0x80)
            return 0;
    unsigned char second = byte(index + 1);
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

void appendHexEscape(std::string& out, const char* prefix, unsigned value, int digits)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.push_back(kDigits[(value >> shift) & 0xF]);
}

} // namespace

void appendEscapedForLog(std::string& out, std::string_view text)
{
    out.reserve(out.size() + text.size());
    for (std::size_t index = 0; index < text.size();) {
        auto byte = static_cast<unsigned char>(text[index]);
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(static_cast<char>(byte));
            ++index;
            continue;
        }
        if (byte < 0x80) {
            if (byte == '\n')
                out += "\\n";
            else if (byte == '\r')
                out += "\\r";
            else if (byte == '\t')
                out += "\\t";
            else
                appendHexEscape(out, "\\x", byte, 2);
            ++index;
            continue;
        }
        std::size_t length = utf8SequenceLength(text, index);
        if (length == 0) {
            appendHexEscape(out, "\\x", byte, 2);
            ++index;
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[index + 1]) < 0xA0) {
            appendHexEscape(out, "\\u", static_cast<unsigned char>(text[index + 1]), 4);
            index += 2;
        } else {
            out.append(text.substr(index, length));
            index += length;
        }
    }
}

std::string escapedForLog(std::string_view text)
{
    std::string out;
    appendEscapedForLog(out, text);
    return out;
}

const char* fileNameOf(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c; ++c) {
        if (*c == '/')
            name = c + 1;
    }
    return name;
}

void Log::setLevel(LogLevel level)
{
    gLevel = level;
}
LogLevel Log::level()
{
    return gLevel;
}
bool Log::isEnabled(LogLevel level)
{
    return static_cast<int>(level) <= static_cast<int>(gLevel.load());
}

void Log::addSink(std::shared_ptr<LogSink> sink)
{
    std::lock_guard lock(state().mutex);
    state().sinks.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink)
{
    std::lock_guard lock(state().mutex);
    auto& sinks = state().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::removeAllSinks()
{
    std::lock_guard lock(state().mutex);
    state().sinks.clear();
}

void Log::flush()
{
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(state().mutex);
        sinks = state().sinks;
    }
    for (auto& sink : sinks)
        sink->flush();
}

void Log::write(LogLevel level, const char* file, const char* function, int line, std::string message)
{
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

// A library loaded on first use that cannot be had ends the program: the log says which.
extern "C" void lazy_library_report_fatal(const char* message)
{
    foundation::Log::write(foundation::LogLevel::error, foundation::fileNameOf(__FILE__), "loadOnFirstUse",
                           __LINE__, std::string("Fatal error: ") + message);
    foundation::Log::flush();
}
