// The base32 decoder of launch payloads: any text, any length.

#include "fuzz/FuzzInput.h"

#include "app/session/NonstandardBase32Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    auto decoded = app::NonstandardBase32Decoder().decode(fuzz::textOf(data, size));
    // Five bits a symbol, and each byte decoded is one character of UTF-8 (one or two bytes).
    if (decoded.size() > size * 5 / 8 * 2)
        __builtin_trap();
    return 0;
}
