#include "app/session/NonstandardBase32Decoder.h"

namespace app {

NonstandardBase32Decoder::NonstandardBase32Decoder()
{
    _table.fill(-1);
    for (std::size_t index = 0; index < alphabet.size(); ++index)
        _table[static_cast<unsigned char>(alphabet[index])] = static_cast<int>(index);
}

namespace {

// Appends the character of scalar value `byte` (0 to 255) as UTF-8.
void appendLatin1(std::string& output, unsigned byte)
{
    if (byte < 0x80) {
        output.push_back(static_cast<char>(byte));
        return;
    }
    output.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    output.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
}

char lowercasedASCII(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string NonstandardBase32Decoder::decode(std::string_view text) const
{
    std::string output;
    unsigned byte = 0;
    int skip = 0;
    // Bytes of multi-byte UTF-8 characters are never symbols, so walking bytes skips those characters
    // as wholes.
    for (char c : text) {
        const int value = _table[static_cast<unsigned char>(lowercasedASCII(c))];
        if (value < 0)
            continue;
        const unsigned v = static_cast<unsigned>(value) << 3;
        byte |= v >> skip;
        skip += 5;
        if (skip >= 8) {
            appendLatin1(output, byte & 0xFF);
            skip -= 8;
            byte = skip > 0 ? (v << (5 - skip)) & 0xFF : 0;
        }
    }
    return output;
}

} // namespace app
