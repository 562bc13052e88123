/*
 * Checks that emoticons and one keyword are replaced wherever they occur in a text, without
 * needing spaces around them, and that near misses pass through unchanged.
 */
#include "app/chat/EmoticonConverter.h"

#include <gtest/gtest.h>

namespace chattest {

TEST(EmoticonConverterTest, ReplacesEveryLiteralOccurrence)
{
    const std::string smile = "\U0001F604";
    const std::string frown = "\u2639";
    const std::string keyword = "\U0001F4AC\u2601\U0001F5A5";
    struct Case {
        std::string input, expected;
    };
    // Matching is exact: a space inside ": )" or a capital in ":Corvana:" prevents it. In ":):)"
    // both neighbours are replaced.
    const Case cases[] = {
        {"", ""},
        {"Hi :-)", "Hi " + smile},
        {"Hi :)", "Hi " + smile},
        {":( and :-(", frown + " and " + frown},
        {"a:)b", "a" + smile + "b"},
        {":):)", smile + smile},
        {": ) ;) :-", ": ) ;) :-"},
        {"go:corvana:now", "go" + keyword + "now"},
        {":Corvana:", ":Corvana:"},
        // The keyword goes first and keeps its closing colon.
        {":corvana:)", keyword + ")"},
        {":corvana:-(", keyword + "-("},
    };
    app::EmoticonConverter converter;
    for (const auto& c : cases)
        EXPECT_EQ(converter.convert(c.input), c.expected) << c.input;
}

} // namespace chattest
