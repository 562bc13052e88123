#include "platform/foundation/Fatal.h"

#include "platform/foundation/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace foundation {

void fatalError(std::string_view message, SourceLocation location)
{
    Log::write(LogLevel::error, fileNameOf(location.file), location.function, location.line,
               "Fatal error: " + std::string(message));
    Log::flush();
    std::fprintf(stderr, "Fatal error: %.*s (%s:%d)\n", static_cast<int>(message.size()), message.data(),
                 fileNameOf(location.file), location.line);
    std::abort();
}

} // namespace foundation
