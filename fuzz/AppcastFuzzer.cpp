// An update feed (appcast) as the update server, or whoever sits between, may send it: parsed as the
// updater parses it. Every item the parser keeps has a version, a payload address and a length that is
// not negative; a feed that is refused says why.

#include "fuzz/FuzzInput.h"

#include "platform/update/AppcastParser.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    std::string error;
    auto appcast = update::parseAppcast(fuzz::textOf(data, size), &error);
    if (!appcast) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    for (const auto& item : appcast->items) {
        if (item.versionString.empty() || item.enclosureURL.empty() || item.contentLength < 0)
            __builtin_trap();
    }
    return 0;
}
