#include "platform/foundation/Fatal.h"

#include "platform/foundation/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace foundation {

void fatalError(std::string_view message, std::source_location location)
{
    Log::write(LogLevel::error, fileNameOf(location.file_name()), location.function_name(),
               static_cast<int>(location.line()), "Fatal error: " + std::string(message));
    Log::flush();
    std::fprintf(stderr, "Fatal error: %.*s (%s:%u)\n", static_cast<int>(message.size()), message.data(),
                 fileNameOf(location.file_name()), location.line());
    std::abort();
}

} // namespace foundation
