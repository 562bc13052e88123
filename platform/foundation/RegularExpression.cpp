#include "platform/foundation/RegularExpression.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace foundation {

namespace {

icu::UnicodeString unicode(std::string_view text)
{
    const std::u16string units = Text::toUtf16(text);
    return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

std::string utf8(const icu::UnicodeString& text)
{
    return Text::fromUtf16(std::u16string_view(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

bool has(RegularExpression::Options options, RegularExpression::Options option)
{
    return (static_cast<std::uint32_t>(options) & static_cast<std::uint32_t>(option)) != 0;
}

uint32_t icuFlags(RegularExpression::Options options)
{
    using Options = RegularExpression::Options;
    uint32_t flags = 0;
    if (has(options, Options::caseInsensitive))
        flags |= UREGEX_CASE_INSENSITIVE;
    if (has(options, Options::allowCommentsAndWhitespace))
        flags |= UREGEX_COMMENTS;
    if (has(options, Options::ignoreMetacharacters))
        flags |= UREGEX_LITERAL;
    if (has(options, Options::dotMatchesLineSeparators))
        flags |= UREGEX_DOTALL;
    if (has(options, Options::anchorsMatchLines))
        flags |= UREGEX_MULTILINE;
    if (has(options, Options::useUnixLineSeparators))
        flags |= UREGEX_UNIX_LINES;
    if (has(options, Options::useUnicodeWordBoundaries))
        flags |= UREGEX_UWORD;
    return flags;
}

std::string describeError(UErrorCode status, const UParseError& where)
{
    return fmt::format("{} at line {}, offset {}", u_errorName(status), where.line, where.offset);
}

} // namespace

TextCheckingResult::TextCheckingResult(std::vector<std::optional<TextRange>> ranges)
    : _ranges(std::move(ranges))
{
    precondition(!_ranges.empty() && _ranges.front().has_value(), "a match has a range");
}

TextRange TextCheckingResult::range() const
{
    return *_ranges.front();
}

std::optional<TextRange> TextCheckingResult::range(std::size_t index) const
{
    return index < _ranges.size() ? _ranges[index] : std::nullopt;
}

std::optional<std::string> TextCheckingResult::substring(std::string_view searchedText,
                                                         std::size_t index) const
{
    const std::optional<TextRange> groupRange = range(index);
    if (!groupRange)
        return std::nullopt;
    return Text::substring(searchedText, *groupRange);
}

// The immutable compiled form. ICU's RegexPattern may be shared between threads; each operation makes
// its own matcher, which is what holds the state of a search.
struct RegularExpression::Compiled {
    std::string pattern;
    Options options = Options::none;
    std::unique_ptr<icu::RegexPattern> icuPattern;
};

RegularExpression::RegularExpression(std::shared_ptr<const Compiled> compiled)
    : _compiled(std::move(compiled))
{
}

RegularExpression::~RegularExpression() = default;
RegularExpression::RegularExpression(const RegularExpression&) = default;
RegularExpression& RegularExpression::operator=(const RegularExpression&) = default;
RegularExpression::RegularExpression(RegularExpression&&) noexcept = default;
RegularExpression& RegularExpression::operator=(RegularExpression&&) noexcept = default;

std::optional<RegularExpression> RegularExpression::create(std::string_view pattern, Options options)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    std::unique_ptr<icu::RegexPattern> icuPattern(
        icu::RegexPattern::compile(unicode(pattern), icuFlags(options), where, status));
    if (U_FAILURE(status) || !icuPattern) {
        LOG_ERROR("Invalid regular expression \"{}\": {}", pattern, describeError(status, where));
        return std::nullopt;
    }
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern = std::string(pattern);
    compiled->options = options;
    compiled->icuPattern = std::move(icuPattern);
    return RegularExpression(std::move(compiled));
}

RegularExpression RegularExpression::compiled(std::string_view pattern, Options options)
{
    std::optional<RegularExpression> expression = create(pattern, options);
    if (!expression)
        fatalError(fmt::format("The built-in regular expression \"{}\" does not compile", pattern));
    return std::move(*expression);
}

std::string RegularExpression::escapedPattern(std::string_view text)
{
    // Every ASCII punctuation character is quoted: a quoted non-alphanumeric character is always a
    // literal, so this covers the operators of every mode. Spaces stay as they are: they are literal
    // unless comments are allowed.
    std::string escaped;
    escaped.reserve(text.size() * 2);
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        const bool alphanumeric =
            (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        const bool punctuation = byte > 0x20 && byte < 0x7F && !alphanumeric;
        if (punctuation)
            escaped.push_back('\\');
        escaped.push_back(character);
    }
    return escaped;
}

std::string RegularExpression::escapedTemplate(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size() + 4);
    for (const char character : text) {
        if (character == '\\' || character == '$')
            escaped.push_back('\\');
        escaped.push_back(character);
    }
    return escaped;
}

const std::string& RegularExpression::pattern() const
{
    return _compiled->pattern;
}

RegularExpression::Options RegularExpression::options() const
{
    return _compiled->options;
}

std::size_t RegularExpression::numberOfCaptureGroups() const
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString empty;
    std::unique_ptr<icu::RegexMatcher> matcher(_compiled->icuPattern->matcher(empty, status));
    return U_SUCCESS(status) ? static_cast<std::size_t>(matcher->groupCount()) : 0;
}

namespace {

TextCheckingResult resultOf(icu::RegexMatcher& matcher)
{
    std::vector<std::optional<TextRange>> ranges;
    const int32_t groups = matcher.groupCount();
    ranges.reserve(static_cast<std::size_t>(groups) + 1);
    for (int32_t group = 0; group <= groups; ++group) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t start = matcher.start(group, status);
        const int32_t end = matcher.end(group, status);
        if (U_FAILURE(status) || start < 0)
            ranges.emplace_back(std::nullopt);
        else
            ranges.emplace_back(
                TextRange{static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
    }
    return TextCheckingResult(std::move(ranges));
}

} // namespace

void RegularExpression::enumerateMatches(std::string_view text,
                                         const std::function<bool(const TextCheckingResult&)>& visitor) const
{
    const icu::UnicodeString input = unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(_compiled->icuPattern->matcher(input, status));
    if (U_FAILURE(status))
        return;
    while (matcher->find(status) && U_SUCCESS(status)) {
        if (!visitor(resultOf(*matcher)))
            return;
    }
}

std::vector<TextCheckingResult> RegularExpression::matches(std::string_view text) const
{
    std::vector<TextCheckingResult> found;
    enumerateMatches(text, [&](const TextCheckingResult& result) {
        found.push_back(result);
        return true;
    });
    return found;
}

std::vector<TextCheckingResult> RegularExpression::matches(std::string_view text, TextRange range) const
{
    std::vector<TextCheckingResult> found;
    const icu::UnicodeString input = unicode(text);
    if (range.end() > static_cast<std::size_t>(input.length()))
        return found;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(_compiled->icuPattern->matcher(input, status));
    if (U_FAILURE(status))
        return found;
    matcher->region(static_cast<int32_t>(range.location), static_cast<int32_t>(range.end()), status);
    while (U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status))
        found.push_back(resultOf(*matcher));
    return found;
}

std::optional<TextCheckingResult> RegularExpression::firstMatch(std::string_view text) const
{
    std::optional<TextCheckingResult> first;
    enumerateMatches(text, [&](const TextCheckingResult& result) {
        first = result;
        return false;
    });
    return first;
}

std::optional<TextCheckingResult> RegularExpression::firstMatch(std::string_view text, TextRange range) const
{
    const icu::UnicodeString input = unicode(text);
    if (range.end() > static_cast<std::size_t>(input.length()))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(_compiled->icuPattern->matcher(input, status));
    if (U_FAILURE(status))
        return std::nullopt;
    matcher->region(static_cast<int32_t>(range.location), static_cast<int32_t>(range.end()), status);
    if (U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status))
        return resultOf(*matcher);
    return std::nullopt;
}

std::optional<TextRange> RegularExpression::rangeOfFirstMatch(std::string_view text) const
{
    const std::optional<TextCheckingResult> first = firstMatch(text);
    if (!first)
        return std::nullopt;
    return first->range();
}

std::size_t RegularExpression::numberOfMatches(std::string_view text) const
{
    std::size_t count = 0;
    enumerateMatches(text, [&](const TextCheckingResult&) {
        ++count;
        return true;
    });
    return count;
}

bool RegularExpression::matchesWholeText(std::string_view text) const
{
    const icu::UnicodeString input = unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(_compiled->icuPattern->matcher(input, status));
    if (U_FAILURE(status))
        return false;
    const bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

std::string RegularExpression::stringByReplacingMatches(std::string_view text,
                                                        std::string_view templateText) const
{
    const icu::UnicodeString input = unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(_compiled->icuPattern->matcher(input, status));
    if (U_FAILURE(status))
        return std::string(text);
    const icu::UnicodeString replaced = matcher->replaceAll(unicode(templateText), status);
    if (U_FAILURE(status)) {
        LOG_ERROR("Replacement template \"{}\" does not fit the expression \"{}\": {}", templateText,
                  _compiled->pattern, u_errorName(status));
        return std::string(text);
    }
    return utf8(replaced);
}

bool matchesPredicate(std::string_view pattern, std::string_view text)
{
    // Filters evaluate one predicate over many texts, so each thread keeps the expression it used last
    // (and a pattern that failed is logged once, not once per text).
    thread_local std::string lastPattern;
    thread_local std::optional<RegularExpression> last;
    thread_local bool cached = false;
    if (!cached || lastPattern != pattern) {
        last = RegularExpression::create(pattern);
        lastPattern = std::string(pattern);
        cached = true;
    }
    return last && last->matchesWholeText(text);
}

} // namespace foundation
