#pragma once

#include "platform/foundation/TextRange.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// The platform's string semantics over UTF-8 std::string, which is what every string in the system is.
//
// Malformed UTF-8 is never a crash: every function here reads each maximal ill-formed byte sequence as
// one U+FFFD REPLACEMENT CHARACTER (one UTF-16 unit), the same reading everywhere, so lengths, ranges
// and offsets agree between functions. Functions that return text return well-formed UTF-8.
//
// Case mapping, comparison and search are in TextCompare.h; `String(format:)` is in TextFormat.h.
namespace Text {

// --- Encodings ---

// One character read from UTF-8: the scalar (U+FFFD for an ill-formed sequence) and how many bytes it
// took (at least 1, so a loop over a text always advances).
struct DecodedScalar {
    char32_t scalar = 0;
    std::size_t byteLength = 0;
    bool wellFormed = false;
};
// Precondition: offset < text.size().
DecodedScalar decodeScalar(std::string_view text, std::size_t offset);

std::u16string toUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string fromUtf16(std::u16string_view text);
bool isValidUtf8(std::string_view bytes);
// Each byte is the character of the same number (ISO 8859-1), then written as UTF-8: 0xE9 gives "é".
std::string fromLatin1(std::string_view bytes);

// --- UTF-16 lengths, ranges and offsets ---

std::size_t utf16Length(std::string_view text);
// The UTF-16 offset at a byte offset. Nothing when the byte offset is past the end or falls inside a
// character's encoding.
std::optional<std::size_t> utf16Offset(std::string_view text, std::size_t byteOffset);
// The byte offset at a UTF-16 offset. Nothing when the offset is past the end or falls between the two
// halves of a surrogate pair (no UTF-8 offset stands there).
std::optional<std::size_t> byteOffset(std::string_view text, std::size_t utf16Offset);
std::optional<ByteRange> byteRange(std::string_view text, TextRange range);
std::optional<TextRange> utf16Range(std::string_view text, ByteRange range);
// The text of a UTF-16 range; nothing when the range is not within the text or splits a surrogate pair.
std::optional<std::string> substring(std::string_view text, TextRange range);
// The text with the characters of a UTF-16 range replaced; nothing when substring(text, range) would
// give nothing.
std::optional<std::string> replacingCharacters(std::string_view text, TextRange range,
                                               std::string_view replacement);
// The whole text as a range: {0, utf16Length(text)}.
TextRange wholeRange(std::string_view text);

// --- Characters: extended grapheme clusters ---

// User-perceived characters: an emoji with modifiers or joiners, a flag, a letter with combining
// marks and "\r\n" each count as one.
std::size_t graphemeCount(std::string_view text);
// The first `count` characters (the whole text when it has fewer).
std::string graphemePrefix(std::string_view text, std::size_t count);
std::vector<std::string> graphemes(std::string_view text);

// --- Unicode scalars ---

std::vector<char32_t> unicodeScalars(std::string_view text);
// A valid scalar (not a surrogate, at most U+10FFFF) is appended as UTF-8 and true returned; any other
// value is skipped and false returned.
bool appendScalar(std::string& text, char32_t scalar);
std::string fromScalars(std::span<const char32_t> scalars); // invalid scalars are skipped
// The flag emoji of a region code: the code upper-cased, then every scalar moved up by 127397 (from
// "A" to U+1F1E6, the first regional indicator). "us" and "US" give U+1F1FA U+1F1F8. Characters that
// are not letters move all the same; a scalar that would pass U+10FFFF is dropped.
std::string flagEmoji(std::string_view regionCode);

// --- White space and line breaks ---

// Unicode space separators (general category Zs) and the tab; not the line breaks.
bool isWhitespace(char32_t scalar);
// U+000A to U+000D, U+0085 NEXT LINE, U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR.
bool isNewline(char32_t scalar);
// Both ends without white space (isWhitespace): line breaks stay.
std::string trimmingWhitespace(std::string_view text);
// Both ends without white space or line breaks.
std::string trimmingWhitespaceAndNewlines(std::string_view text);
// Pieces between line-break characters, each character a separator of its own: "a\r\nb" gives
// "a", "" and "b". The empty text gives one empty piece.
std::vector<std::string> componentsSeparatedByNewlines(std::string_view text);
// Every line-break character replaced by `replacement` ("\r\n" gives two).
std::string replacingNewlines(std::string_view text, std::string_view replacement);

// --- Splitting, replacing, digits and numbers ---

// Pieces between separators, empty pieces kept: "1..2" at "." gives "1", "" and "2"; "" gives "".
std::vector<std::string> components(std::string_view text, char separator);
std::vector<std::string> components(std::string_view text, std::string_view separator);
// Pieces between separators with the empty pieces left out: " a  b " at " " gives "a" and "b".
std::vector<std::string> split(std::string_view text, char separator);
// Every occurrence of `target`, left to right and without overlap, replaced literally and
// case-sensitively. An empty target changes nothing.
std::string replacingOccurrences(std::string_view text, std::string_view target,
                                 std::string_view replacement);
// Only the characters "0" to "9".
std::string asciiDigits(std::string_view text);
// Not empty, and every character one of "0" to "9" (a digit followed by a combining mark is not).
bool isAsciiDigits(std::string_view text);
// The whole text as a decimal integer with an optional "+" or "-" and at least one digit: no white
// space, no other characters; nothing when it does not fit in 64 bits.
std::optional<std::int64_t> parseInt64(std::string_view text);

} // namespace Text

} // namespace foundation
