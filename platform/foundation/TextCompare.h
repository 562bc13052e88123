#pragma once

#include "platform/foundation/TextRange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Options of a search, with the platform's values.
enum class CompareOptions : std::uint32_t {
    none = 0,
    caseInsensitive = 1,
    literal = 2, // code units compared as they are, without canonical equivalence
    backwards = 4,
    anchored = 8,
};

constexpr CompareOptions operator|(CompareOptions left, CompareOptions right)
{
    return static_cast<CompareOptions>(static_cast<std::uint32_t>(left) | static_cast<std::uint32_t>(right));
}
constexpr bool contains(CompareOptions options, CompareOptions option)
{
    return (static_cast<std::uint32_t>(options) & static_cast<std::uint32_t>(option)) != 0;
}

namespace Text {

// Locale identifiers are ICU's or POSIX's ("de", "tr_TR", "en-US"); the empty identifier names the
// user's current locale (the one the environment gives the process).

// Case mapping by the Unicode rules of no particular language ("ß" upper-cases to "SS").
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);
// Case mapping with the rules of a language: "i" upper-cases to "İ" in Turkish.
std::string lowercased(std::string_view text, std::string_view localeIdentifier);
std::string uppercased(std::string_view text, std::string_view localeIdentifier);

// Unicode canonical equivalence: "é" written as one character equals "e" followed by U+0301. Letter
// case matters.
bool isCanonicallyEquivalent(std::string_view left, std::string_view right);

// Compares with letter case ignored (Unicode case folding), canonically equivalent texts equal, ordered
// by code point otherwise; the same in every locale.
ComparisonResult caseInsensitiveCompare(std::string_view left, std::string_view right);
// Compares as the locale sorts, with letter case ignored (accents still count).
ComparisonResult localizedCaseInsensitiveCompare(std::string_view left, std::string_view right,
                                                 std::string_view localeIdentifier = {});
// Compares as the locale sorts, letter case counting.
ComparisonResult localizedCompare(std::string_view left, std::string_view right,
                                  std::string_view localeIdentifier = {});

// The first occurrence of `needle` in `text` (the last with `backwards`; only at the start, or the end
// when backwards, with `anchored`), as a UTF-16 range of `text`. Without `literal`, matches start and
// end at character boundaries and canonically equivalent spellings match; with `caseInsensitive`,
// letter case is ignored. An empty needle is never found.
std::optional<TextRange> rangeOf(std::string_view text, std::string_view needle,
                                 CompareOptions options = CompareOptions::none);
// The same search restricted to `searchRange`; nothing when the range is not within the text.
std::optional<TextRange> rangeOf(std::string_view text, std::string_view needle, CompareOptions options,
                                 TextRange searchRange);

} // namespace Text

} // namespace foundation
