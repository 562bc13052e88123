#pragma once

#include <array>
#include <string>
#include <string_view>

namespace app {

// Decodes the text of a meeting payload that the service's web pages put into a launch URL.
class Base32DecoderProtocol {
public:
    virtual ~Base32DecoderProtocol() = default;
    virtual std::string decode(std::string_view text) const = 0;
};

// The service's own base32: the symbols are the digits 0-9 followed by the letters a-z without i, l,
// o and s, worth 0 to 31 in that order. Each symbol carries 5 bits, most significant first; the bits
// are cut into bytes, and bits left at the end (fewer than 8) are dropped. Upper-case letters count as
// lower case; every other character (the four missing letters, padding, separators, white space) is
// skipped. Each byte becomes the character U+0000 to U+00FF of the same value, written as UTF-8: the
// bytes are not read as UTF-8 themselves. "c5h66" gives "abc".
//
// Holds no state between calls; the table is filled once at construction.
class NonstandardBase32Decoder final : public Base32DecoderProtocol {
public:
    static constexpr std::string_view alphabet = "0123456789abcdefghjkmnpqrtuvwxyz";

    NonstandardBase32Decoder();
    std::string decode(std::string_view text) const override;

private:
    // The value of each byte that is a symbol, -1 for every other byte.
    std::array<int, 256> _table;
};

} // namespace app
