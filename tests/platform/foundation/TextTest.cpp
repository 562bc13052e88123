#include "platform/foundation/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace foundation;

namespace {
using Strings = std::vector<std::string>;
} // namespace

TEST(TextTest, LengthsCountUtf16Units)
{
    const struct {
        const char* text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\u00e9", 1},     // é, one character
        {"e\u0301", 2},    // é as e and a combining accent
        {"\U0001F44D", 2}, // 👍 needs a surrogate pair
        {"\U0001F44D\U0001F3FD", 4},
        {"\xFF", 1}, // an ill-formed byte reads as one replacement character
    };
    for (const auto& item : cases)
        EXPECT_EQ(Text::utf16Length(item.text), item.units) << item.text;
}

TEST(TextTest, ConvertsBetweenUtf16AndByteOffsets)
{
    const std::string text = "a\U0001F44Db"; // bytes: 1 + 4 + 1; UTF-16 units: 1 + 2 + 1
    EXPECT_EQ(Text::byteOffset(text, 0), 0u);
    EXPECT_EQ(Text::byteOffset(text, 1), 1u);
    EXPECT_EQ(Text::byteOffset(text, 2), std::nullopt) << "between the halves of a surrogate pair";
    EXPECT_EQ(Text::byteOffset(text, 3), 5u);
    EXPECT_EQ(Text::byteOffset(text, 4), 6u);
    EXPECT_EQ(Text::byteOffset(text, 5), std::nullopt) << "past the end";
    EXPECT_EQ(Text::utf16Offset(text, 5), 3u);
    EXPECT_EQ(Text::utf16Offset(text, 2), std::nullopt) << "inside the emoji's bytes";
    EXPECT_EQ(Text::utf16Range(text, {1, 4}), (TextRange{1, 2}));
    EXPECT_EQ(Text::byteRange(text, {1, 3}), (ByteRange{1, 5}));

    EXPECT_EQ(Text::substring(text, {1, 2}), "\U0001F44D");
    EXPECT_EQ(Text::substring(text, {3, 1}), "b");
    EXPECT_EQ(Text::substring(text, {1, 1}), std::nullopt);
    EXPECT_EQ(Text::substring(text, {0, 5}), std::nullopt);
    EXPECT_EQ(Text::substring(text, {4, 0}), "");
    EXPECT_EQ(Text::wholeRange(text), (TextRange{0, 4}));

    EXPECT_EQ(Text::replacingCharacters(text, {1, 2}, "\n"), "a\nb");
    EXPECT_EQ(Text::replacingCharacters(text, {4, 0}, "!"), "a\U0001F44Db!");
    EXPECT_EQ(Text::replacingCharacters(text, {2, 1}, "x"), std::nullopt);
}

TEST(TextTest, ReadsIllFormedUtf8AsReplacementCharacters)
{
    const struct {
        std::string bytes;
        std::size_t replacements;
    } cases[] = {
        {"\xE2\x82", 1},     // a three-byte sequence cut short: its maximal subpart is one
        {"\xC0\xAF", 2},     // an overlong lead byte, then a lone continuation byte
        {"\xED\xA0\x80", 3}, // an encoded surrogate is three ill-formed bytes
        {"\xF0\x9F\x98", 1}, // a four-byte sequence cut short
        {"\x80", 1},
    };
    for (const auto& item : cases) {
        EXPECT_FALSE(Text::isValidUtf8(item.bytes));
        const std::vector<char32_t> scalars = Text::unicodeScalars(item.bytes);
        EXPECT_EQ(scalars, std::vector<char32_t>(item.replacements, 0xFFFD));
        EXPECT_EQ(Text::utf16Length(item.bytes), item.replacements);
        EXPECT_TRUE(Text::isValidUtf8(Text::fromUtf16(Text::toUtf16(item.bytes))));
    }
    EXPECT_EQ(Text::graphemePrefix("a\xFF"
                                   "b",
                                   2),
              "a\uFFFD")
        << "text that comes back is well-formed";
    EXPECT_TRUE(Text::isValidUtf8("caf\u00e9 \U0001F389"));
}

TEST(TextTest, Utf16RoundTripsAndReplacesLoneSurrogates)
{
    const std::string text = "Zelk \u00d7 \u2013 \U0001F389";
    EXPECT_EQ(Text::fromUtf16(Text::toUtf16(text)), text);
    EXPECT_EQ(Text::toUtf16("\U0001F389"), (std::u16string{0xD83C, 0xDF89}));
    EXPECT_EQ(Text::fromUtf16(std::u16string{u'a', 0xD83C, u'b'}), "a\uFFFDb");
    EXPECT_EQ(Text::fromUtf16(std::u16string{0xDF89}), "\uFFFD");
}

TEST(TextTest, Latin1BytesBecomeTheirCharacters)
{
    EXPECT_EQ(Text::fromLatin1("caf\xE9"), "caf\u00e9");
    // UTF-8 read as Latin-1: every byte above 0x7F is a character of its own.
    EXPECT_EQ(Text::fromLatin1("\xC3\xA9"), "\u00c3\u00a9");
    EXPECT_EQ(Text::fromLatin1(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(Text::fromLatin1("\xFF"), "\u00ff");
}

TEST(TextTest, CountsExtendedGraphemeClusters)
{
    const struct {
        const char* text;
        std::size_t characters;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"e\u0301", 1},                                                    // combining accent
        {"a\u0308\u0301", 1},                                              // two combining marks
        {"\U0001F44D\U0001F3FD", 1},                                       // emoji with a skin tone
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 1}, // family joined by ZWJ
        {"\U0001F3F3\uFE0F\u200D\U0001F308", 1},                           // rainbow flag
        {"\u2764\uFE0F", 1},                                               // emoji presentation selector
        {"\U0001F1FA\U0001F1F8\U0001F1EB\U0001F1F7", 2},                   // two flags
        {"\U0001F1FA\U0001F1F8\U0001F1EB", 2},                             // a flag and a lone indicator
        {"\r\n", 1},
        {"\u1112\u1161\u11AB", 1}, // a Hangul syllable from jamo
        {"Hi \U0001F389!", 5},
    };
    for (const auto& item : cases)
        EXPECT_EQ(Text::graphemeCount(item.text), item.characters) << item.text;
}

TEST(TextTest, PrefixesKeepWholeCharacters)
{
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    EXPECT_EQ(Text::graphemePrefix(family + "ab", 1), family);
    EXPECT_EQ(Text::graphemePrefix("e\u0301tude", 2), "e\u0301t");
    EXPECT_EQ(Text::graphemePrefix("abc", 0), "");
    EXPECT_EQ(Text::graphemePrefix("abc", 10), "abc");
    EXPECT_EQ(Text::graphemes("a\r\n\U0001F44D\U0001F3FD"), (Strings{"a", "\r\n", "\U0001F44D\U0001F3FD"}));
}

TEST(TextTest, ScalarsAndFlags)
{
    EXPECT_EQ(Text::unicodeScalars("a\u00e9\U0001F389"), (std::vector<char32_t>{U'a', 0xE9, 0x1F389}));
    std::string out;
    EXPECT_TRUE(Text::appendScalar(out, 0x1F1FA));
    EXPECT_FALSE(Text::appendScalar(out, 0x110000));
    EXPECT_FALSE(Text::appendScalar(out, 0xD800));
    EXPECT_EQ(out, "\U0001F1FA");
    const std::vector<char32_t> mixed{U'o', 0x110000, U'k', 0xDFFF};
    EXPECT_EQ(Text::fromScalars(mixed), "ok");

    EXPECT_EQ(Text::flagEmoji("us"), "\U0001F1FA\U0001F1F8");
    EXPECT_EQ(Text::flagEmoji("US"), "\U0001F1FA\U0001F1F8");
    EXPECT_EQ(Text::flagEmoji("1"), "\U0001F1D6") << "a digit is shifted all the same";
    EXPECT_EQ(Text::flagEmoji("u\U0010FFFDs"), "\U0001F1FA\U0001F1F8") << "a shift past U+10FFFF is dropped";
    EXPECT_EQ(Text::flagEmoji(""), "");
}

TEST(TextTest, WhitespaceIsSpaceSeparatorsAndTab)
{
    for (const char32_t scalar :
         {U'\t', U' ', char32_t(0xA0), char32_t(0x2003), char32_t(0x202F), char32_t(0x3000)})
        EXPECT_TRUE(Text::isWhitespace(scalar)) << std::hex << unsigned(scalar);
    for (const char32_t scalar :
         {U'\n', U'\r', char32_t(0x0B), char32_t(0x85), char32_t(0x2028), char32_t(0x200B), U'a'})
        EXPECT_FALSE(Text::isWhitespace(scalar)) << std::hex << unsigned(scalar);

    for (const char32_t scalar : {char32_t(0x0A), char32_t(0x0B), char32_t(0x0C), char32_t(0x0D),
                                  char32_t(0x85), char32_t(0x2028), char32_t(0x2029)})
        EXPECT_TRUE(Text::isNewline(scalar)) << std::hex << unsigned(scalar);
    for (const char32_t scalar : {U'\t', U' ', char32_t(0x0E), char32_t(0x09)})
        EXPECT_FALSE(Text::isNewline(scalar)) << std::hex << unsigned(scalar);
}

TEST(TextTest, TrimsWhitespaceButNotLineBreaks)
{
    const struct {
        const char* text;
        const char* trimmed;
        const char* trimmedWithNewlines;
    } cases[] = {
        {" \t hi there \t ", "hi there", "hi there"},
        {"\u00a0hi\u3000", "hi", "hi"},
        {"\nhi\n", "\nhi\n", "hi"},
        {" \n hi", "\n hi", "hi"},
        {" \t ", "", ""},
        {"", "", ""},
        {"\u200Bhi", "\u200Bhi", "\u200Bhi"}, // a zero-width space is not a space separator
    };
    for (const auto& item : cases) {
        EXPECT_EQ(Text::trimmingWhitespace(item.text), item.trimmed) << item.text;
        EXPECT_EQ(Text::trimmingWhitespaceAndNewlines(item.text), item.trimmedWithNewlines) << item.text;
    }
}

TEST(TextTest, SplitsAtEveryLineBreakCharacter)
{
    EXPECT_EQ(Text::componentsSeparatedByNewlines("a\r\nb"), (Strings{"a", "", "b"}));
    EXPECT_EQ(Text::componentsSeparatedByNewlines("a\u2028b\u0085c\u2029"), (Strings{"a", "b", "c", ""}));
    EXPECT_EQ(Text::componentsSeparatedByNewlines(""), (Strings{""}));
    EXPECT_EQ(Text::componentsSeparatedByNewlines("no breaks"), (Strings{"no breaks"}));
    EXPECT_EQ(Text::replacingNewlines("one\ntwo", " "), "one two");
    EXPECT_EQ(Text::replacingNewlines("one\r\ntwo", " "), "one  two") << "\\r\\n is two line breaks";
}

TEST(TextTest, ComponentsKeepEmptyPiecesAndSplitDropsThem)
{
    EXPECT_EQ(Text::components("1..2", '.'), (Strings{"1", "", "2"}));
    EXPECT_EQ(Text::components("", '.'), (Strings{""}));
    EXPECT_EQ(Text::components("id/123/", '/'), (Strings{"id", "123", ""}));
    EXPECT_EQ(Text::components("a--b--", "--"), (Strings{"a", "b", ""}));
    EXPECT_EQ(Text::components("Ann Lee", ' ').front(), "Ann");
    EXPECT_EQ(Text::split(" a  b ", ' '), (Strings{"a", "b"}));
    EXPECT_EQ(Text::split("", ' '), Strings{});
}

TEST(TextTest, ReplacesLiterallyLeftToRight)
{
    EXPECT_EQ(Text::replacingOccurrences(":):)", ":)", "\U0001F604"), "\U0001F604\U0001F604");
    EXPECT_EQ(Text::replacingOccurrences("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Text::replacingOccurrences("a.b", ".", "\\."), "a\\.b");
    EXPECT_EQ(Text::replacingOccurrences("Hi :Corvana:", ":corvana:", "x"), "Hi :Corvana:")
        << "case-sensitive";
    EXPECT_EQ(Text::replacingOccurrences("abc", "", "x"), "abc");
}

TEST(TextTest, DigitsAndWholeNumbers)
{
    EXPECT_EQ(Text::asciiDigits("+1 (555) \u0663 12"), "155512");
    EXPECT_TRUE(Text::isAsciiDigits("0123456789"));
    for (const char* text : {"", "12a", "1\u0301", "\u0661", " 1", "-1"})
        EXPECT_FALSE(Text::isAsciiDigits(text)) << text;

    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {"00012", 12},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"0x1", std::nullopt},
        {"\u0661", std::nullopt},
    };
    for (const auto& item : cases)
        EXPECT_EQ(Text::parseInt64(item.text), item.value) << item.text;
}
