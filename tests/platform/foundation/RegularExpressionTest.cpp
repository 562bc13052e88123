#include "platform/foundation/RegularExpression.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace foundation;

namespace {

std::vector<TextRange> matchRanges(const RegularExpression& expression, std::string_view text)
{
    std::vector<TextRange> ranges;
    for (const TextCheckingResult& match : expression.matches(text))
        ranges.push_back(match.range());
    return ranges;
}

using Ranges = std::vector<TextRange>;

// The search of a chat filter: the text begins the name or a part of it after white space.
std::string nameFilter(std::string_view search)
{
    return "(?i)(?:\\A|(?:.*\\s+))" + RegularExpression::escapedPattern(search) + ".*";
}

} // namespace

TEST(RegularExpressionTest, LinkMarkersWithoutBraces)
{
    const RegularExpression marker = RegularExpression::compiled("\\{\\{([^{}]*)\\}\\}");
    const struct {
        const char* text;
        Ranges ranges;
    } cases[] = {
        {"Read {{this}} and {{that}}", {{5, 8}, {18, 8}}},
        {"{{a}", {}},
        {"{{{a}}}", {{1, 5}}},
        {"{{a}}}", {{0, 5}}},
        {"{{}} {{b}}", {{0, 4}, {5, 5}}},
        {"\U0001F44D {{x}}", {{3, 5}}}, // UTF-16 positions
        {"no markers", {}},
    };
    for (const auto& item : cases)
        EXPECT_EQ(matchRanges(marker, item.text), item.ranges) << item.text;

    const std::string text = "By continuing, I accept the {{Terms of Service}} and {{Privacy Policy}}";
    std::vector<std::string> links;
    for (const TextCheckingResult& match : marker.matches(text))
        links.push_back(*match.substring(text, 1));
    EXPECT_EQ(links, (std::vector<std::string>{"Terms of Service", "Privacy Policy"}));
}

TEST(RegularExpressionTest, ShortestMarkersStopAtLineEnds)
{
    const RegularExpression marker = RegularExpression::compiled("\\{\\{.*?\\}\\}");
    const struct {
        const char* text;
        Ranges ranges;
    } cases[] = {
        {"a {{x}} b", {{2, 5}}},
        {"{{x}}{{y}}", {{0, 5}, {5, 5}}}, // lazy: two markers, not one
        {"{{a}}}", {{0, 5}}},
        {"{{a}", {}},
        {"{{ app icon }}", {{0, 14}}},
        {"{{a\n}}", {}},
        {"{{a\r}}", {}},
        {"{{a\u2028}}", {}},
        {"{{a\u0085}}", {}},
    };
    for (const auto& item : cases)
        EXPECT_EQ(matchRanges(marker, item.text), item.ranges) << item.text;

    const RegularExpression acrossLines =
        RegularExpression::compiled("\\{\\{.*?\\}\\}", RegularExpression::Options::dotMatchesLineSeparators);
    EXPECT_EQ(acrossLines.numberOfMatches("{{a\n}}"), 1u);
}

TEST(RegularExpressionTest, NumericTextAndWhiteSpace)
{
    const RegularExpression numeric = RegularExpression::compiled("^[0-9]+$");
    EXPECT_TRUE(numeric.firstMatch("123456789"));
    for (const char* text : {"", "12a", "a12", "1\u0301", "\u0661\u0662", "12 34"})
        EXPECT_FALSE(numeric.firstMatch(text)) << text;
    EXPECT_TRUE(numeric.firstMatch("123\n")) << "$ also matches before a final line end";
    EXPECT_FALSE(numeric.firstMatch("123\n456")) << "^ and $ are the text's ends, not each line's";
    EXPECT_EQ(RegularExpression::compiled("^[0-9]+$", RegularExpression::Options::anchorsMatchLines)
                  .numberOfMatches("123\n456"),
              2u);

    const RegularExpression space = RegularExpression::compiled("a\\sb");
    for (const char* text : {"a b", "a\tb", "a\nb", "a\u00a0b", "a\u3000b"})
        EXPECT_TRUE(space.firstMatch(text)) << text;
    EXPECT_FALSE(space.firstMatch("ab"));
}

TEST(RegularExpressionTest, NameFilterMatchesWholeNames)
{
    const struct {
        const char* search;
        const char* name;
        bool matches;
    } cases[] = {
        {"ann", "Ann Lee", true},
        {"ann", "Mary Ann", true},
        {"ann", "mary  ANNA", true},
        {"ann", "Joanne", false},
        {"ann lee", "Ann Lee", true},
        {"ann lee", "Ann  Lee", false}, // spaces in the search stay literal
        {"a.n", "x abn", false},        // a dot in the search is a dot
        {"a.n", "x a.n", true},
        {"(b", "Bob (bobby)", true},
        {"\u00e9", "Ren\u00e9e \u00c9lise", true},
        {"ann", "Mary\nAnn", true},
        {"", "Anyone", true},
    };
    for (const auto& item : cases)
        EXPECT_EQ(matchesPredicate(nameFilter(item.search), item.name), item.matches)
            << item.search << " in " << item.name;

    EXPECT_TRUE(matchesPredicate("(?i)(?:\\A|(?:.*\\s+))a.n.*", "x abn"))
        << "unescaped, the dot is any character";
    EXPECT_FALSE(matchesPredicate("[0-9]+", "12a")) << "the whole text must match";
    EXPECT_FALSE(matchesPredicate("(", "(")) << "a broken pattern matches nothing";
}

TEST(RegularExpressionTest, EscapedPatternsMatchTheirTextLiterally)
{
    for (const char* text :
         {"a.b", "(x)", "[y]", "{z}", "1+1=2?", "$^|\\/", "a b#c", "\u00df*\u00e4", "-,:;<>!'\"`~@%&"}) {
        const std::string pattern = RegularExpression::escapedPattern(text);
        const std::optional<RegularExpression> expression = RegularExpression::create(pattern);
        ASSERT_TRUE(expression) << pattern;
        EXPECT_TRUE(expression->matchesWholeText(text)) << pattern;
        const std::optional<RegularExpression> commented =
            RegularExpression::create(pattern, RegularExpression::Options::allowCommentsAndWhitespace);
        ASSERT_TRUE(commented) << pattern;
        EXPECT_EQ(commented->matchesWholeText(text),
                  std::string_view(text).find(' ') == std::string_view::npos)
            << "with comments allowed only the spaces lose their meaning: " << pattern;
    }
    EXPECT_EQ(RegularExpression::escapedPattern("a.b"), "a\\.b");
}

TEST(RegularExpressionTest, GroupsRangesAndReplacement)
{
    const RegularExpression either = RegularExpression::compiled("(a)|(b)");
    const std::optional<TextCheckingResult> match = either.firstMatch("xb");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->numberOfRanges(), 3u);
    EXPECT_EQ(match->range(), (TextRange{1, 1}));
    EXPECT_EQ(match->range(1), std::nullopt) << "a group that took no part";
    EXPECT_EQ(match->range(2), (TextRange{1, 1}));
    EXPECT_EQ(match->range(3), std::nullopt);
    EXPECT_EQ(either.numberOfCaptureGroups(), 2u);

    const RegularExpression letter = RegularExpression::compiled("a");
    EXPECT_EQ(matchRanges(letter, "aaa").size(), 3u);
    std::vector<TextRange> inRange;
    for (const TextCheckingResult& found : letter.matches("aaa", {1, 2}))
        inRange.push_back(found.range());
    EXPECT_EQ(inRange, (Ranges{{1, 1}, {2, 1}}));
    EXPECT_EQ(letter.firstMatch("baaa", {2, 2})->range(), (TextRange{2, 1}));
    EXPECT_EQ(letter.rangeOfFirstMatch("bca"), (TextRange{2, 1}));
    EXPECT_TRUE(letter.matches("aaa", {2, 5}).empty()) << "a range past the end finds nothing";

    const RegularExpression address = RegularExpression::compiled("(\\w+)@(\\w+)");
    EXPECT_EQ(address.stringByReplacingMatches("me@home, you@work", "$2 at $1"), "home at me, work at you");
    EXPECT_EQ(address.stringByReplacingMatches("me@home", RegularExpression::escapedTemplate("$1 \\ $2")),
              "$1 \\ $2");
    EXPECT_EQ(address.stringByReplacingMatches("me@home", "$3"), "me@home") << "a group it does not have";
    EXPECT_EQ(RegularExpression::compiled("\\{\\{.*?\\}\\}").stringByReplacingMatches("a {{x}} b", ""),
              "a  b");
}

TEST(RegularExpressionTest, RefusesBrokenPatternsAndHonoursOptions)
{
    EXPECT_FALSE(RegularExpression::create("("));
    EXPECT_FALSE(RegularExpression::create("[a-"));
    EXPECT_FALSE(RegularExpression::create("a{2,1}"));
    EXPECT_TRUE(RegularExpression::compiled("HELLO", RegularExpression::Options::caseInsensitive)
                    .firstMatch("say hello"));
    EXPECT_TRUE(RegularExpression::compiled("(?i)HELLO").firstMatch("say hello"));
    EXPECT_TRUE(RegularExpression::compiled("a.b", RegularExpression::Options::ignoreMetacharacters)
                    .matchesWholeText("a.b"));
    EXPECT_FALSE(RegularExpression::compiled("a.b", RegularExpression::Options::ignoreMetacharacters)
                     .matchesWholeText("axb"));
    EXPECT_TRUE(RegularExpression::compiled("\\Aab").firstMatch("abab"));
    EXPECT_FALSE(RegularExpression::compiled("\\Aab").firstMatch("bab"));
}

TEST(RegularExpressionTest, OneExpressionServesManyThreads)
{
    const RegularExpression marker = RegularExpression::compiled("\\{\\{([^{}]*)\\}\\}");
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                if (marker.numberOfMatches("{{a}} b {{c}} {{d}}") != 3)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
