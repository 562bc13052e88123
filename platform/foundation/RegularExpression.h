#pragma once

#include "platform/foundation/TextRange.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// One match: the range of the whole match and of each capture group, in UTF-16 units of the searched
// text. A group that took no part in the match has no range.
class TextCheckingResult final {
public:
    explicit TextCheckingResult(std::vector<std::optional<TextRange>> ranges);

    // The whole match.
    TextRange range() const;
    // 1 + the number of capture groups of the expression.
    std::size_t numberOfRanges() const { return _ranges.size(); }
    // Index 0 is the whole match, 1 the first group. Nothing for a group that did not take part, or an
    // index past numberOfRanges().
    std::optional<TextRange> range(std::size_t index) const;
    // The text of range(index) within the searched text; nothing when range(index) is nothing.
    std::optional<std::string> substring(std::string_view searchedText, std::size_t index = 0) const;

private:
    std::vector<std::optional<TextRange>> _ranges;
};

// A regular expression with the platform's (ICU's) syntax and defaults: "\A", "\z", "\s", "(?i)",
// lazy quantifiers, look-around, and a "." that does not match line ends unless
// dotMatchesLineSeparators is given. Ranges are in UTF-16 units, as the platform's are.
//
// The compiled expression is immutable: a RegularExpression may be copied cheaply and used from
// several threads at once (a class-wide expression built once and shared).
class RegularExpression final {
public:
    enum class Options : std::uint32_t {
        none = 0,
        caseInsensitive = 1 << 0,
        allowCommentsAndWhitespace = 1 << 1,
        ignoreMetacharacters = 1 << 2,
        dotMatchesLineSeparators = 1 << 3,
        anchorsMatchLines = 1 << 4,
        useUnixLineSeparators = 1 << 5,
        useUnicodeWordBoundaries = 1 << 6,
    };

    // Nothing, with the error logged, when the pattern is not a valid expression.
    static std::optional<RegularExpression> create(std::string_view pattern, Options options = Options::none);
    // For patterns written in the code: a pattern that does not compile is a programming fault and
    // stops the program with its message.
    static RegularExpression compiled(std::string_view pattern, Options options = Options::none);

    // The text as a pattern that matches exactly that text: "a.b" gives "a\.b".
    static std::string escapedPattern(std::string_view text);
    // The text as a replacement template that inserts exactly that text ("$" and "\" escaped).
    static std::string escapedTemplate(std::string_view text);

    const std::string& pattern() const;
    Options options() const;
    std::size_t numberOfCaptureGroups() const;

    // Every match in the text (or in `range` of it), left to right and without overlap.
    std::vector<TextCheckingResult> matches(std::string_view text) const;
    std::vector<TextCheckingResult> matches(std::string_view text, TextRange range) const;
    std::optional<TextCheckingResult> firstMatch(std::string_view text) const;
    std::optional<TextCheckingResult> firstMatch(std::string_view text, TextRange range) const;
    std::optional<TextRange> rangeOfFirstMatch(std::string_view text) const;
    std::size_t numberOfMatches(std::string_view text) const;
    // True when the whole text is one match (the MATCHES operator of predicates).
    bool matchesWholeText(std::string_view text) const;
    // Calls `visitor` with each match in turn until it returns false.
    void enumerateMatches(std::string_view text,
                          const std::function<bool(const TextCheckingResult&)>& visitor) const;

    // Every match replaced by the template, in which "$0" is the whole match, "$1" the first group and
    // "\" takes the next character literally. A template that names a group the expression does not
    // have is logged as an error and the text comes back unchanged.
    std::string stringByReplacingMatches(std::string_view text, std::string_view templateText) const;

    ~RegularExpression();
    RegularExpression(const RegularExpression&);
    RegularExpression& operator=(const RegularExpression&);
    RegularExpression(RegularExpression&&) noexcept;
    RegularExpression& operator=(RegularExpression&&) noexcept;

private:
    struct Compiled;
    explicit RegularExpression(std::shared_ptr<const Compiled> compiled);

    std::shared_ptr<const Compiled> _compiled;
};

constexpr RegularExpression::Options operator|(RegularExpression::Options left,
                                               RegularExpression::Options right)
{
    return static_cast<RegularExpression::Options>(static_cast<std::uint32_t>(left) |
                                                   static_cast<std::uint32_t>(right));
}

// The MATCHES operator of the platform's predicates: true when the whole text matches the pattern.
// A pattern that does not compile is logged as an error and matches nothing.
bool matchesPredicate(std::string_view pattern, std::string_view text);

} // namespace foundation
