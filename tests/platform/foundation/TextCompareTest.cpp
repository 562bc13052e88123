#include "platform/foundation/TextCompare.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {
constexpr auto kAscending = ComparisonResult::orderedAscending;
constexpr auto kSame = ComparisonResult::orderedSame;
constexpr auto kDescending = ComparisonResult::orderedDescending;
} // namespace

TEST(TextCompareTest, CaseMappingWithAndWithoutALanguage)
{
    EXPECT_EQ(Text::uppercased("Stra\u00dfe"), "STRASSE");
    EXPECT_EQ(Text::lowercased("\u00c0B\u0130"), "\u00e0bi\u0307")
        << "İ lower-cases to i with a dot outside Turkish";
    EXPECT_EQ(Text::uppercased("istanbul", "tr"), "\u0130STANBUL");
    EXPECT_EQ(Text::uppercased("istanbul", "en_US"), "ISTANBUL");
    EXPECT_EQ(Text::lowercased("I", "tr_TR"), "\u0131");
    EXPECT_EQ(Text::uppercased("cancel", "de-DE"), "CANCEL") << "a language tag works as well";
    EXPECT_EQ(Text::uppercased("\u03ac\u03bb\u03bb\u03b1", "el"), "\u0391\u039b\u039b\u0391")
        << "Greek drops accents";
}

TEST(TextCompareTest, CanonicalEquivalence)
{
    EXPECT_TRUE(Text::isCanonicallyEquivalent("\u00e9", "e\u0301"));
    EXPECT_TRUE(Text::isCanonicallyEquivalent("\u212B", "\u00c5")) << "the Ångström sign is the letter";
    EXPECT_TRUE(Text::isCanonicallyEquivalent("a\u0323\u0307", "a\u0307\u0323"))
        << "marks in canonical order";
    EXPECT_FALSE(Text::isCanonicallyEquivalent("\u00e9", "e"));
    EXPECT_FALSE(Text::isCanonicallyEquivalent("A", "a")) << "case counts";
    EXPECT_FALSE(Text::isCanonicallyEquivalent("\ufb01", "fi")) << "compatibility forms are not equal";
}

TEST(TextCompareTest, CaseInsensitiveComparison)
{
    const struct {
        const char* left;
        const char* right;
        ComparisonResult result;
    } cases[] = {
        {"abc", "ABC", kSame},
        {"Stra\u00dfe", "STRASSE", kSame},
        {"\u00e9t\u00e9", "E\u0301TE\u0301", kSame},
        {"a", "B", kAscending},
        {"b", "A", kDescending},
        {"ab", "abc", kAscending},
        {"", "", kSame},
        {"Z", "\u03b1", kAscending}, // by code point outside of any locale: Latin before Greek
    };
    for (const auto& item : cases)
        EXPECT_EQ(Text::caseInsensitiveCompare(item.left, item.right), item.result)
            << item.left << " / " << item.right;
}

TEST(TextCompareTest, LocalizedComparisonFollowsTheLanguage)
{
    const struct {
        const char* left;
        const char* right;
        const char* locale;
        ComparisonResult result;
    } cases[] = {
        {"apple", "Banana", "en", kAscending},
        {"Apple", "apple", "en", kSame},
        {"\u00e4", "b", "de", kAscending},                 // ä sorts with a in German
        {"\u00e4", "z", "sv", kDescending},                // and after z in Swedish
        {"r\u00e9sum\u00e9", "RESUME", "en", kDescending}, // accents still count
        {"e\u0301", "\u00c9", "fr", kSame},
    };
    for (const auto& item : cases)
        EXPECT_EQ(Text::localizedCaseInsensitiveCompare(item.left, item.right, item.locale), item.result)
            << item.left << " / " << item.right << " in " << item.locale;
    EXPECT_EQ(Text::localizedCompare("a", "A", "en"), kAscending) << "case counts in the plain comparison";
}

TEST(TextCompareTest, RangeOfFindsTheFirstOccurrence)
{
    const struct {
        const char* text;
        const char* needle;
        CompareOptions options;
        std::optional<TextRange> range;
    } cases[] = {
        {"Click here to start. click here", "click here", CompareOptions::caseInsensitive, TextRange{0, 10}},
        {"Click here to start. click here", "click here", CompareOptions::none, TextRange{21, 10}},
        {"x and x", "x", CompareOptions::none, TextRange{0, 1}},
        {"\U0001F44D\U0001F3FD hi", "hi", CompareOptions::none, TextRange{5, 2}},
        {"abc", "", CompareOptions::none, std::nullopt},
        {"", "a", CompareOptions::none, std::nullopt},
        {"Stra\u00dfe", "SS", CompareOptions::caseInsensitive, TextRange{4, 1}},
        {"cafe\u0301", "caf\u00e9", CompareOptions::none, TextRange{0, 5}},
        {"cafe\u0301", "e", CompareOptions::none, std::nullopt}, // the e is part of é
        {"cafe\u0301", "e", CompareOptions::literal, TextRange{3, 1}},
        {"abcabc", "abc", CompareOptions::backwards, TextRange{3, 3}},
        {"abcabc", "bc", CompareOptions::anchored, std::nullopt},
        {"abcabc", "ab", CompareOptions::anchored, TextRange{0, 2}},
        {"abcabc", "bc", CompareOptions::backwards | CompareOptions::anchored, TextRange{4, 2}},
        {"abcabc", "ab", CompareOptions::backwards | CompareOptions::anchored, std::nullopt},
    };
    for (const auto& item : cases)
        EXPECT_EQ(Text::rangeOf(item.text, item.needle, item.options), item.range)
            << item.needle << " in " << item.text;

    EXPECT_EQ(Text::rangeOf("abcabc", "abc", CompareOptions::none, TextRange{1, 5}), (TextRange{3, 3}));
    EXPECT_EQ(Text::rangeOf("abc", "c", CompareOptions::none, TextRange{1, 5}), std::nullopt)
        << "range past the end";
}
