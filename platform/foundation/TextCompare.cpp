#include "platform/foundation/TextCompare.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

namespace foundation::Text {

namespace {

icu::Locale localeNamed(std::string_view identifier)
{
    if (identifier.empty()) {
        // Under the C and POSIX locales ICU collates by code point, every capital before every small
        // letter; texts then compare as the root locale has them.
        const icu::Locale& current = icu::Locale::getDefault();
        if (std::string_view(current.getVariant()) == "POSIX")
            return icu::Locale::getRoot();
        return current;
    }
    return icu::Locale::createCanonical(std::string(identifier).c_str());
}

icu::UnicodeString unicode(std::string_view text)
{
    const std::u16string units = toUtf16(text);
    return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

std::string utf8(const icu::UnicodeString& text)
{
    return fromUtf16(std::u16string_view(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

ComparisonResult resultOf(int value)
{
    if (value < 0)
        return ComparisonResult::orderedAscending;
    return value > 0 ? ComparisonResult::orderedDescending : ComparisonResult::orderedSame;
}

const icu::Normalizer2* nfd()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

icu::UnicodeString decomposed(const icu::UnicodeString& text)
{
    const icu::Normalizer2* normalizer = nfd();
    if (!normalizer)
        return text;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = normalizer->normalize(text, status);
    return U_SUCCESS(status) ? result : text;
}

// The form in which two texts match: canonically decomposed, and case-folded when case is ignored
// (decomposed again, since folding can undo a decomposition).
icu::UnicodeString matchingKey(const icu::UnicodeString& text, bool caseInsensitive, bool literal)
{
    if (literal) {
        icu::UnicodeString key = text;
        return caseInsensitive ? key.foldCase(U_FOLD_CASE_DEFAULT) : key;
    }
    icu::UnicodeString key = decomposed(text);
    if (caseInsensitive)
        key = decomposed(key.foldCase(U_FOLD_CASE_DEFAULT));
    return key;
}

// Collators are costly to open and not safe to share for writing; each thread keeps one per locale
// and strength it last used.
ComparisonResult collate(std::string_view left, std::string_view right, std::string_view localeIdentifier,
                         icu::Collator::ECollationStrength strength)
{
    struct Cached {
        std::string locale;
        icu::Collator::ECollationStrength strength;
        std::unique_ptr<icu::Collator> collator;
    };
    thread_local Cached cached{};
    const icu::Locale locale = localeNamed(localeIdentifier);
    if (!cached.collator || cached.locale != locale.getName() || cached.strength != strength) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status) || !collator) {
            LOG_ERROR("No collator for locale {}: {}", locale.getName(), u_errorName(status));
            return caseInsensitiveCompare(left, right);
        }
        collator->setStrength(strength);
        cached = Cached{locale.getName(), strength, std::move(collator)};
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = cached.collator->compareUTF8(
        icu::StringPiece(left.data(), static_cast<int32_t>(left.size())),
        icu::StringPiece(right.data(), static_cast<int32_t>(right.size())), status);
    return resultOf(U_SUCCESS(status) ? static_cast<int>(result) : 0);
}

// The boundaries at which a match may start or end within [start, end] of the text: character
// (grapheme) boundaries, or code-point boundaries for a literal search.
std::vector<int32_t> boundaries(const icu::UnicodeString& text, int32_t start, int32_t end, bool literal)
{
    std::vector<int32_t> result;
    if (literal) {
        for (int32_t index = start; index < end; index = text.moveIndex32(index, 1))
            result.push_back(index);
        result.push_back(end);
        return result;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !iterator)
        return boundaries(text, start, end, true);
    const icu::UnicodeString range(text, start, end - start);
    iterator->setText(range);
    for (int32_t boundary = iterator->first(); boundary != icu::BreakIterator::DONE;
         boundary = iterator->next())
        result.push_back(start + boundary);
    return result;
}

} // namespace

std::string lowercased(std::string_view text)
{
    icu::UnicodeString value = unicode(text);
    return utf8(value.toLower(icu::Locale::getRoot()));
}

std::string uppercased(std::string_view text)
{
    icu::UnicodeString value = unicode(text);
    return utf8(value.toUpper(icu::Locale::getRoot()));
}

std::string lowercased(std::string_view text, std::string_view localeIdentifier)
{
    icu::UnicodeString value = unicode(text);
    return utf8(value.toLower(localeNamed(localeIdentifier)));
}

std::string uppercased(std::string_view text, std::string_view localeIdentifier)
{
    icu::UnicodeString value = unicode(text);
    return utf8(value.toUpper(localeNamed(localeIdentifier)));
}

bool isCanonicallyEquivalent(std::string_view left, std::string_view right)
{
    if (left == right)
        return true;
    return decomposed(unicode(left)) == decomposed(unicode(right));
}

ComparisonResult caseInsensitiveCompare(std::string_view left, std::string_view right)
{
    const icu::UnicodeString leftKey = matchingKey(unicode(left), true, false);
    const icu::UnicodeString rightKey = matchingKey(unicode(right), true, false);
    return resultOf(leftKey.compareCodePointOrder(rightKey));
}

ComparisonResult localizedCaseInsensitiveCompare(std::string_view left, std::string_view right,
                                                 std::string_view localeIdentifier)
{
    return collate(left, right, localeIdentifier, icu::Collator::SECONDARY);
}

ComparisonResult localizedCompare(std::string_view left, std::string_view right,
                                  std::string_view localeIdentifier)
{
    return collate(left, right, localeIdentifier, icu::Collator::TERTIARY);
}

std::optional<TextRange> rangeOf(std::string_view text, std::string_view needle, CompareOptions options)
{
    return rangeOf(text, needle, options, wholeRange(text));
}

std::optional<TextRange> rangeOf(std::string_view text, std::string_view needle, CompareOptions options,
                                 TextRange searchRange)
{
    if (needle.empty())
        return std::nullopt;
    const icu::UnicodeString haystack = unicode(text);
    if (searchRange.end() > static_cast<std::size_t>(haystack.length()))
        return std::nullopt;
    const bool caseInsensitive = contains(options, CompareOptions::caseInsensitive);
    const bool literal = contains(options, CompareOptions::literal);
    const bool backwards = contains(options, CompareOptions::backwards);
    const bool anchored = contains(options, CompareOptions::anchored);

    const icu::UnicodeString key = matchingKey(unicode(needle), caseInsensitive, literal);
    const auto rangeStart = static_cast<int32_t>(searchRange.location);
    const auto rangeEnd = static_cast<int32_t>(searchRange.end());
    const std::vector<int32_t> marks = boundaries(haystack, rangeStart, rangeEnd, literal);

    // The key of each piece between neighbouring boundaries; a match is a run of whole pieces whose
    // keys together spell the needle's key.
    std::vector<icu::UnicodeString> pieceKeys;
    pieceKeys.reserve(marks.size());
    for (std::size_t index = 0; index + 1 < marks.size(); ++index)
        pieceKeys.push_back(
            matchingKey(icu::UnicodeString(haystack, marks[index], marks[index + 1] - marks[index]),
                        caseInsensitive, literal));

    const auto matchFrom = [&](std::size_t first) -> std::optional<std::size_t> {
        int32_t matched = 0;
        for (std::size_t piece = first; piece < pieceKeys.size(); ++piece) {
            const icu::UnicodeString& pieceKey = pieceKeys[piece];
            if (matched + pieceKey.length() > key.length() ||
                key.compare(matched, pieceKey.length(), pieceKey) != 0)
                return std::nullopt;
            matched += pieceKey.length();
            if (matched == key.length())
                return piece + 1;
        }
        return std::nullopt;
    };

    const std::size_t pieceCount = pieceKeys.size();
    for (std::size_t step = 0; step < pieceCount; ++step) {
        const std::size_t first = backwards ? pieceCount - 1 - step : step;
        if (anchored && !backwards && first != 0)
            break;
        const std::optional<std::size_t> last = matchFrom(first);
        if (!last)
            continue;
        if (anchored && backwards && *last != pieceCount)
            continue;
        return TextRange{static_cast<std::size_t>(marks[first]),
                         static_cast<std::size_t>(marks[*last] - marks[first])};
    }
    return std::nullopt;
}

} // namespace foundation::Text
