#include "platform/kit/text/AttributedString.h"

#include <gtest/gtest.h>

using namespace kit;
using foundation::TextRange;

namespace {

TextAttributes colored(Color color)
{
    TextAttributes a;
    a.foregroundColor = color;
    return a;
}

// "text[color]" runs, for compact expectations.
std::vector<std::pair<std::string, std::optional<Color>>> runs(const AttributedString& s)
{
    std::vector<std::pair<std::string, std::optional<Color>>> out;
    s.enumerateAttributes({0, s.length()}, [&](const TextAttributes& a, TextRange range) {
        out.emplace_back(s.attributedSubstring(range).string(), a.foregroundColor);
    });
    return out;
}

} // namespace

TEST(AttributedStringTest, LengthsAndRangesCountUTF16)
{
    AttributedString s("a😄b");
    EXPECT_EQ(s.length(), 4u);
    EXPECT_EQ(s.attributedSubstring({1, 2}).string(), "😄");
    TextRange effective;
    s.attributes(3, &effective);
    EXPECT_EQ(effective, (TextRange{0, 4}));
}

TEST(AttributedStringTest, AttributesSplitAndJoinRuns)
{
    MutableAttributedString s("hello world", colored(Color::black()));
    s.addAttributes(colored(Color::red()), {6, 5});
    using Runs = decltype(runs(s));
    EXPECT_EQ(runs(s), (Runs{{"hello ", Color::black()}, {"world", Color::red()}}));

    TextAttributes font;
    font.font = Font::systemFont(20);
    s.addAttributes(font, {4, 3}); // merges: colours stay
    EXPECT_EQ(s.attributes(5).foregroundColor, Color::black());
    EXPECT_EQ(s.attributes(6).foregroundColor, Color::red());
    EXPECT_TRUE(s.attributes(6).font.has_value());
    EXPECT_FALSE(s.attributes(8).font.has_value());

    s.removeAttribute(TextAttributeKey::font, {0, s.length()});
    s.setAttributes(colored(Color::red()), {0, 6});
    EXPECT_EQ(runs(s), (Runs{{"hello world", Color::red()}}));
}

TEST(AttributedStringTest, ReplacementTakesTheAttributesOfWhatItReplaces)
{
    MutableAttributedString s("ab", colored(Color::black()));
    s.addAttributes(colored(Color::red()), {1, 1});
    s.replaceCharacters({1, 1}, "\n");
    using Runs = decltype(runs(s));
    EXPECT_EQ(runs(s), (Runs{{"a", Color::black()}, {"\n", Color::red()}}));
    s.replaceCharacters({2, 0}, "z"); // an insertion at the end takes the character before
    EXPECT_EQ(runs(s), (Runs{{"a", Color::black()}, {"\nz", Color::red()}}));

    s.append(AttributedString("!", colored(Color::blue())));
    s.insert(AttributedString(">"), 0);
    EXPECT_EQ(s.string(), ">a\nz!");
    EXPECT_EQ(s.attributes(0).foregroundColor, std::nullopt);
    s.deleteCharacters({0, 2});
    EXPECT_EQ(s.string(), "\nz!");
    EXPECT_EQ(s.attributes(2).foregroundColor, Color::blue());

    EXPECT_DEATH(s.replaceCharacters({2, 5}, "x"), "out of bounds");
    MutableAttributedString emoji("😄");
    EXPECT_DEATH(emoji.replaceCharacters({1, 1}, "x"), "splits a character");
}

TEST(AttributedStringTest, UppercasingFollowsTheLanguageAndKeepsRuns)
{
    MutableAttributedString s("istanbul straße", colored(Color::black()));
    s.addAttributes(colored(Color::red()), {9, 6});
    AttributedString turkish = s.uppercased("tr");
    EXPECT_EQ(turkish.string(), "İSTANBUL STRASSE");
    EXPECT_EQ(turkish.attributes(turkish.length() - 1).foregroundColor, Color::red());
    EXPECT_EQ(turkish.attributes(0).foregroundColor, Color::black());
    EXPECT_EQ(s.uppercased("en").string(), "ISTANBUL STRASSE");
}
