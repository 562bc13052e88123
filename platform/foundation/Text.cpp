#include "platform/foundation/Text.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <charconv>
#include <limits>
#include <memory>

namespace foundation::Text {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool isValidScalar(char32_t scalar)
{
    return scalar <= 0x10FFFF && (scalar < 0xD800 || scalar > 0xDFFF);
}

void appendUtf8(std::string& out, char32_t scalar)
{
    if (scalar < 0x80) {
        out.push_back(static_cast<char>(scalar));
    } else if (scalar < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (scalar >> 6)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else if (scalar < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (scalar >> 12)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (scalar >> 18)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    }
}

std::size_t utf16Units(char32_t scalar)
{
    return scalar >= 0x10000 ? 2 : 1;
}

// The text itself when it is well-formed, otherwise a copy with every ill-formed sequence replaced, so
// that ICU and our own offsets read the same characters.
std::string wellFormed(std::string_view text)
{
    if (isValidUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t offset = 0; offset < text.size();) {
        const DecodedScalar decoded = decodeScalar(text, offset);
        if (decoded.wellFormed)
            out.append(text.substr(offset, decoded.byteLength));
        else
            appendUtf8(out, kReplacementCharacter);
        offset += decoded.byteLength;
    }
    return out;
}

// Grapheme boundaries of a well-formed UTF-8 text, as byte offsets after each character. Creating a
// character break iterator loads its rules, so each thread keeps one and resets it on new text.
template <typename Visitor> void forEachGraphemeEnd(const std::string& text, Visitor&& visitor)
{
    if (text.empty())
        return;
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (!iterator || U_FAILURE(status)) {
        utext_close(utext);
        // Without ICU's data every scalar counts as a character: degraded, but defined.
        for (std::size_t offset = 0; offset < text.size();) {
            offset += decodeScalar(text, offset).byteLength;
            if (!visitor(offset))
                return;
        }
        return;
    }
    iterator->setText(utext, status);
    iterator->first();
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next()) {
        if (!visitor(static_cast<std::size_t>(end)))
            break;
    }
    // The iterator keeps a reference to the UText; give it an empty text before closing ours.
    iterator->setText(icu::UnicodeString());
    utext_close(utext);
}

} // namespace

DecodedScalar decodeScalar(std::string_view text, std::size_t offset)
{
    const auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byteAt(offset);
    if (lead < 0x80)
        return {lead, 1, true};

    // The well-formed sequences of the Unicode standard (table 3-7): the lead byte fixes the length
    // and the range of the second byte; an ill-formed sequence ends before the first byte that does
    // not fit (its maximal subpart), which is then read as one replacement character.
    std::size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    char32_t scalar = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        scalar = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        scalar = lead & 0x0F;
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        scalar = lead & 0x07;
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return {kReplacementCharacter, 1, false};
    }

    std::size_t taken = 1;
    for (; taken < length; ++taken) {
        if (offset + taken >= text.size())
            return {kReplacementCharacter, taken, false};
        const unsigned char byte = byteAt(offset + taken);
        const bool fits = taken == 1 ? (byte >= secondLow && byte <= secondHigh) : isContinuation(byte);
        if (!fits)
            return {kReplacementCharacter, taken, false};
        scalar = (scalar << 6) | (byte & 0x3F);
    }
    return {scalar, length, true};
}

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t offset = 0; offset < bytes.size();) {
        if (static_cast<unsigned char>(bytes[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const DecodedScalar decoded = decodeScalar(bytes, offset);
        if (!decoded.wellFormed)
            return false;
        offset += decoded.byteLength;
    }
    return true;
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const DecodedScalar decoded = decodeScalar(text, offset);
        offset += decoded.byteLength;
        if (decoded.scalar >= 0x10000) {
            const char32_t value = decoded.scalar - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(decoded.scalar));
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
            text[index + 1] <= 0xDFFF) {
            appendUtf8(out,
                       0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[index + 1]) - 0xDC00));
            ++index;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::string fromLatin1(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        appendUtf8(out, static_cast<unsigned char>(byte));
    return out;
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t length = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const DecodedScalar decoded = decodeScalar(text, offset);
        offset += decoded.byteLength;
        length += utf16Units(decoded.scalar);
    }
    return length;
}

std::optional<std::size_t> utf16Offset(std::string_view text, std::size_t byteOffset)
{
    std::size_t units = 0;
    std::size_t offset = 0;
    while (offset < byteOffset && offset < text.size()) {
        const DecodedScalar decoded = decodeScalar(text, offset);
        offset += decoded.byteLength;
        units += utf16Units(decoded.scalar);
    }
    if (offset != byteOffset)
        return std::nullopt;
    return units;
}

std::optional<std::size_t> byteOffset(std::string_view text, std::size_t utf16Offset)
{
    std::size_t units = 0;
    std::size_t offset = 0;
    while (units < utf16Offset && offset < text.size()) {
        const DecodedScalar decoded = decodeScalar(text, offset);
        offset += decoded.byteLength;
        units += utf16Units(decoded.scalar);
    }
    if (units != utf16Offset)
        return std::nullopt;
    return offset;
}

std::optional<ByteRange> byteRange(std::string_view text, TextRange range)
{
    const std::optional<std::size_t> start = byteOffset(text, range.location);
    if (!start)
        return std::nullopt;
    const std::optional<std::size_t> length = byteOffset(text.substr(*start), range.length);
    if (!length)
        return std::nullopt;
    return ByteRange{*start, *length};
}

std::optional<TextRange> utf16Range(std::string_view text, ByteRange range)
{
    if (range.offset > text.size() || range.length > text.size() - range.offset)
        return std::nullopt;
    const std::optional<std::size_t> start = utf16Offset(text, range.offset);
    const std::optional<std::size_t> length = utf16Offset(text.substr(range.offset), range.length);
    if (!start || !length)
        return std::nullopt;
    return TextRange{*start, *length};
}

std::optional<std::string> substring(std::string_view text, TextRange range)
{
    const std::optional<ByteRange> bytes = byteRange(text, range);
    if (!bytes)
        return std::nullopt;
    return wellFormed(text.substr(bytes->offset, bytes->length));
}

std::optional<std::string> replacingCharacters(std::string_view text, TextRange range,
                                               std::string_view replacement)
{
    const std::optional<ByteRange> bytes = byteRange(text, range);
    if (!bytes)
        return std::nullopt;
    std::string result(text.substr(0, bytes->offset));
    result.append(replacement);
    result.append(text.substr(bytes->end()));
    return wellFormed(result);
}

TextRange wholeRange(std::string_view text)
{
    return {0, utf16Length(text)};
}

std::size_t graphemeCount(std::string_view text)
{
    std::size_t count = 0;
    forEachGraphemeEnd(wellFormed(text), [&](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::string graphemePrefix(std::string_view text, std::size_t count)
{
    std::string whole = wellFormed(text);
    if (count == 0)
        return {};
    std::size_t taken = 0;
    std::size_t end = whole.size();
    forEachGraphemeEnd(whole, [&](std::size_t boundary) {
        end = boundary;
        return ++taken < count;
    });
    whole.resize(end);
    return whole;
}

std::vector<std::string> graphemes(std::string_view text)
{
    const std::string whole = wellFormed(text);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    forEachGraphemeEnd(whole, [&](std::size_t end) {
        pieces.push_back(whole.substr(start, end - start));
        start = end;
        return true;
    });
    return pieces;
}

std::vector<char32_t> unicodeScalars(std::string_view text)
{
    std::vector<char32_t> scalars;
    scalars.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const DecodedScalar decoded = decodeScalar(text, offset);
        offset += decoded.byteLength;
        scalars.push_back(decoded.scalar);
    }
    return scalars;
}

bool appendScalar(std::string& text, char32_t scalar)
{
    if (!isValidScalar(scalar))
        return false;
    appendUtf8(text, scalar);
    return true;
}

std::string fromScalars(std::span<const char32_t> scalars)
{
    std::string out;
    for (const char32_t scalar : scalars)
        appendScalar(out, scalar);
    return out;
}

std::string flagEmoji(std::string_view regionCode)
{
    constexpr char32_t kRegionalIndicatorOffset = 127397; // U+1F1E6 minus "A"
    icu::UnicodeString upper = icu::UnicodeString::fromUTF8(wellFormed(regionCode));
    upper.toUpper(icu::Locale::getRoot());
    std::string flag;
    for (int32_t index = 0; index < upper.length();) {
        const UChar32 scalar = upper.char32At(index);
        index += U16_LENGTH(scalar);
        appendScalar(flag, static_cast<char32_t>(scalar) + kRegionalIndicatorOffset);
    }
    return flag;
}

bool isWhitespace(char32_t scalar)
{
    return scalar == U'\t' || u_charType(static_cast<UChar32>(scalar)) == U_SPACE_SEPARATOR;
}

bool isNewline(char32_t scalar)
{
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

namespace {

template <typename Predicate> std::string trimming(std::string_view text, Predicate&& shouldTrim)
{
    const std::string whole = wellFormed(text);
    std::size_t start = 0;
    std::size_t end = 0;
    bool seenKept = false;
    for (std::size_t offset = 0; offset < whole.size();) {
        const DecodedScalar decoded = decodeScalar(whole, offset);
        if (!shouldTrim(decoded.scalar)) {
            if (!seenKept)
                start = offset;
            seenKept = true;
            end = offset + decoded.byteLength;
        }
        offset += decoded.byteLength;
    }
    return seenKept ? whole.substr(start, end - start) : std::string();
}

} // namespace

std::string trimmingWhitespace(std::string_view text)
{
    return trimming(text, isWhitespace);
}

std::string trimmingWhitespaceAndNewlines(std::string_view text)
{
    return trimming(text, [](char32_t scalar) { return isWhitespace(scalar) || isNewline(scalar); });
}

std::vector<std::string> componentsSeparatedByNewlines(std::string_view text)
{
    const std::string whole = wellFormed(text);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t offset = 0; offset < whole.size();) {
        const DecodedScalar decoded = decodeScalar(whole, offset);
        if (isNewline(decoded.scalar)) {
            pieces.push_back(whole.substr(start, offset - start));
            start = offset + decoded.byteLength;
        }
        offset += decoded.byteLength;
    }
    pieces.push_back(whole.substr(start));
    return pieces;
}

std::string replacingNewlines(std::string_view text, std::string_view replacement)
{
    const std::vector<std::string> pieces = componentsSeparatedByNewlines(text);
    std::string out;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            out.append(replacement);
        out.append(pieces[index]);
    }
    return out;
}

std::vector<std::string> components(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::vector<std::string> components(std::string_view text, char separator)
{
    return components(text, std::string_view(&separator, 1));
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> pieces = components(text, separator);
    std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    return pieces;
}

std::string replacingOccurrences(std::string_view text, std::string_view target, std::string_view replacement)
{
    if (target.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(target); found != std::string_view::npos;
         found = text.find(target, start)) {
        out.append(text.substr(start, found - start));
        out.append(replacement);
        start = found + target.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string asciiDigits(std::string_view text)
{
    std::string digits;
    for (const char character : text) {
        if (character >= '0' && character <= '9')
            digits.push_back(character);
    }
    return digits;
}

bool isAsciiDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char character : text) {
        if (character < '0' || character > '9')
            return false;
    }
    return true;
}

std::optional<std::int64_t> parseInt64(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!isAsciiDigits(text))
        return std::nullopt;
    // Accumulate negatively so that the smallest value, whose magnitude has no positive form, parses.
    std::int64_t value = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (const char character : text) {
        const int digit = character - '0';
        if (value < (kMin + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == kMin)
            return std::nullopt;
        value = -value;
    }
    return value;
}

} // namespace foundation::Text
