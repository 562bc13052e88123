#pragma once

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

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

// Appends `text` with what could forge or colour a log line written as escapes: a line feed, a carriage
// return and a tab as `\n`, `\r`, `\t`, other control characters (C0, DEL, C1) and bytes that are no
// UTF-8 as `\xNN` (C1 as `\u0080` .. `\u009f`). Other text, backslashes included, stays as it is.
void appendEscapedForLog(std::string& out, std::string_view text);
std::string escapedForLog(std::string_view text);

// One argument of a log line: formatted as its own type would be, then escaped, so a value cannot
// write a line of its own whatever its caller passed. The format string's own text is not touched.
template <typename T> struct LogArgument {
    const T& value;
};

template <typename T> auto makeLogArgument(const T& value)
{
    if constexpr (std::is_enum_v<T> && !fmt::has_formatter<T, fmt::format_context>::value)
        return static_cast<std::underlying_type_t<T>>(value); // numbers need no escaping
    else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char>)
        return value;
    else
        return LogArgument<T>{value};
}

template <typename T> using LogArgumentOf = decltype(makeLogArgument(std::declval<const T&>()));

template <typename... Args>
std::string formatLogMessage(fmt::format_string<LogArgumentOf<Args>...> format, const Args&... args)
{
    return fmt::vformat(format, fmt::make_format_args(makeLogArgument<Args>(args)...));
}

// "main.cpp" from "/path/to/main.cpp".
const char* fileNameOf(const char* path);

} // namespace foundation

template <typename T, typename Char> struct fmt::formatter<foundation::LogArgument<T>, Char> {
    fmt::formatter<T, Char> inner;

    template <typename ParseContext> constexpr auto parse(ParseContext& context)
    {
        return inner.parse(context);
    }

    auto format(const foundation::LogArgument<T>& argument, fmt::format_context& context)
    {
        fmt::memory_buffer text;
        fmt::format_context textContext(fmt::appender(text), context.args(), context.locale());
        inner.format(argument.value, textContext);
        std::string escaped;
        foundation::appendEscapedForLog(escaped, std::string_view(text.data(), text.size()));
        return std::copy(escaped.begin(), escaped.end(), context.out());
    }
};

#define CORVANA_LOG(level, ...)                                                                              \
    do {                                                                                                     \
        if (::foundation::Log::isEnabled(level))                                                             \
            ::foundation::Log::write(level, ::foundation::fileNameOf(__FILE__), __func__, __LINE__,          \
                                     ::foundation::formatLogMessage(__VA_ARGS__));                           \
    } while (false)

#define LOG_ERROR(...) CORVANA_LOG(::foundation::LogLevel::error, __VA_ARGS__)
#define LOG_WARNING(...) CORVANA_LOG(::foundation::LogLevel::warning, __VA_ARGS__)
#define LOG_INFO(...) CORVANA_LOG(::foundation::LogLevel::info, __VA_ARGS__)
#define LOG_DEBUG(...) CORVANA_LOG(::foundation::LogLevel::debug, __VA_ARGS__)
#define LOG_VERBOSE(...) CORVANA_LOG(::foundation::LogLevel::verbose, __VA_ARGS__)
