#pragma once

#include <string_view>

namespace foundation {

// Where a call was made. Filled in by default arguments at the call site (std::source_location is not
// available with every compiler we build with).
struct SourceLocation {
    const char* file = "";
    const char* function = "";
    int line = 0;

    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            int line = __builtin_LINE())
    {
        return SourceLocation{file, function, line};
    }
};

// Stops the program for a wiring or packaging fault: logs the message with its place, then aborts.
// Expected failures (files, parsing, network, refusals) are values, never this.
[[noreturn]] void fatalError(std::string_view message, SourceLocation location = SourceLocation::current());

// Stops the program with a message when a precondition that the caller must guarantee does not hold.
inline void precondition(bool condition, std::string_view message,
                         SourceLocation location = SourceLocation::current())
{
    if (!condition)
        fatalError(message, location);
}

} // namespace foundation
