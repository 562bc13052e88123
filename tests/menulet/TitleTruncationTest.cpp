#include "menulet/TitleTruncation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TitleTruncationTest, CutsToTheBudgetInUserPerceivedCharacters)
{
    struct Case {
        const char* title;
        long budget;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Quarterly review", 10, "Quarterly..."},     // 16 characters: the first 9, then the dots
        {"Quarterly review", 16, "Quarterly review"}, // fits exactly
        {"Quarterly review", 40, "Quarterly review"},
        {"Weekly team sync", 8, "Weekly..."},  // the cut ends in a space, which goes
        {"  padded  ", 20, "  padded  "},      // a title that fits is not trimmed
        {"\tTabbed start here", 5, "Tab..."},  // a tab at the start is white space
        {"A\u00A0\u00A0B title", 4, "A..."},   // so is a no-break space
        {"Line\nbreak title", 6, "Line\n..."}, // a line break is not
        {"\U0001F600\U0001F600\U0001F600 party", 3, "\U0001F600\U0001F600..."}, // an emoji counts once
        {"Cafe\u0301 Cafe\u0301 meeting", 6, "Cafe\u0301..."}, // a letter with its combining mark counts once
        {"Any title", 2, "A..."},
        {"Any title", 1, "..."}, // no room for the title itself
        {"Any title", 0, "..."},
        {"Any title", -5, "..."}, // a negative budget cuts nothing at a negative length
        {"", 0, ""},              // an empty title stays empty
        {"", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + std::to_string(c.budget));
        EXPECT_EQ(menulet::truncateTitle(c.title, c.budget), c.expected);
    }
}
