#include "platform/kit/data/Predicate.h"
#include "platform/foundation/RegularExpression.h"

#include "tests/platform/kit/data/DataTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;
using datatest::person;

namespace {

struct Case {
    const char* format;
    std::vector<std::any> arguments;
    bool expected;
};

TEST(PredicateTest, EvaluatesFormatsByKeyPath)
{
    auto ann = person("Ann Lee", true, 30);
    const Case cases[] = {
        {"speaking.value = true", {}, true},
        {"speaking.value == YES", {}, true},
        {"speaking.value = false", {}, false},
        {"speaking.value = 1", {}, true},
        {"speaking.value != true", {}, false},
        {"name.value = 'Ann Lee'", {}, true},
        {"name.value = \"ann lee\"", {}, false},
        {"name.value = %@", {std::string("Ann Lee")}, true},
        {"age.value > 29 AND age.value <= 30", {}, true},
        {"age.value < 30 OR age.value >= 31", {}, false},
        {"age.value = 30.0", {}, true},
        {"age.value = '30'", {}, false}, // a number is never equal to a string
        {"NOT speaking.value = true", {}, false},
        {"!(speaking.value = true) || name.value = 'Ann Lee'", {}, true},
        {"NOT (speaking.value = true AND age.value = 30)", {}, false},
        {"speaking.value = false OR name.value = 'x' AND age.value = 30", {}, false}, // AND binds tighter
        {"(speaking.value = false OR name.value = 'Ann Lee') AND age.value = 30", {}, true},
        {"name.value MATCHES 'Ann.*'", {}, true},
        {"name.value MATCHES 'Ann'", {}, false}, // the whole string must match
        {"name.value MATCHES[c] 'ann lee'", {}, true},
        {"name.value CONTAINS 'n L'", {}, true},
        {"name.value BEGINSWITH[c] 'ANN'", {}, true},
        {"name.value ENDSWITH 'Lee'", {}, true},
        {"missing.value = nil", {}, true},
        {"name.value = nil", {}, false},
        {"%K = true", {std::string("speaking.value")}, true},
        {"TRUEPREDICATE", {}, true},
        {"FALSEPREDICATE OR truepredicate", {}, true},
        {"speaking.value = true and age.value = 30", {}, true}, // keywords ignore case
    };
    for (const auto& c : cases) {
        auto predicate = Predicate::create(c.format, c.arguments);
        ASSERT_TRUE(predicate.ok()) << c.format << ": " << predicate.error().message;
        EXPECT_EQ(predicate->evaluate(*ann), c.expected) << c.format;
    }
}

TEST(PredicateTest, MalformedFormatsAreErrors)
{
    const Case cases[] = {
        {"", {}, false},
        {"speaking.value", {}, false},
        {"speaking.value =", {}, false},
        {"= true", {}, false},
        {"speaking.value = true AND", {}, false},
        {"(speaking.value = true", {}, false},
        {"speaking.value = true)", {}, false},
        {"name.value = 'unterminated", {}, false},
        {"name.value MATCHES '(unclosed'", {}, false},
        {"name.value MATCHES 3", {}, false},
        {"name.value = %@", {}, false},                      // too few arguments
        {"name.value = 'a'", {std::string("extra")}, false}, // too many
        {"%K = true", {std::string("not a key path")}, false},
        {"name..value = 'a'", {}, false},
        {"age.value =[c] 3", {}, false}, // a modifier on a value comparison
        {"name.value CONTAINS[x] 'a'", {}, false},
        {"name.value ~ 'a'", {}, false},
        {"name.value = %d", {3}, false},
        {"AND = true", {}, false},
    };
    for (const auto& c : cases) {
        auto predicate = Predicate::create(c.format, c.arguments);
        EXPECT_FALSE(predicate.ok()) << c.format;
        if (!predicate.ok()) {
            EXPECT_FALSE(predicate.error().message.empty()) << c.format;
        }
    }
}

TEST(PredicateTest, SearchPatternFindsNamesByWordStart)
{
    // The search-field filter: the search text begins the name or a word after white space.
    auto search = [](const std::string& text) {
        return Predicate::compiled("name.value MATCHES %@",
                                   {std::string("(?i)(?:\\A|(?:.*\\s+))") +
                                    foundation::RegularExpression::escapedPattern(text) + ".*"});
    };
    auto ann = search("ann");
    EXPECT_TRUE(ann.evaluate(*person("Ann Lee")));
    EXPECT_TRUE(ann.evaluate(*person("Mary Ann")));
    EXPECT_FALSE(ann.evaluate(*person("Joanne")));
    // Pattern characters in the search text are literal.
    EXPECT_TRUE(search("a.b").evaluate(*person("x a.b")));
    EXPECT_FALSE(search("a.b").evaluate(*person("axb")));
}

TEST(PredicateTest, ReportsTheKeyPathsItReads)
{
    auto predicate =
        Predicate::compiled("speaking.value = true AND (name.value = 'a' OR speaking.value = false)");
    EXPECT_EQ(predicate.keyPaths(), (std::vector<std::string>{"speaking.value", "name.value"}));
}

} // namespace
