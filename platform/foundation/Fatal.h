#pragma once

#include <source_location>
#include <string_view>

namespace foundation {

// Stops the program for a wiring or packaging fault: logs the message with its place, then aborts.
// Expected failures (files, parsing, network, refusals) are values, never this.
[[noreturn]] void fatalError(std::string_view message,
                             std::source_location location = std::source_location::current());

// Stops the program with a message when a precondition that the caller must guarantee does not hold.
inline void precondition(bool condition, std::string_view message,
                         std::source_location location = std::source_location::current())
{
    if (!condition)
        fatalError(message, location);
}

} // namespace foundation
