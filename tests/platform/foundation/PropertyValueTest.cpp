#include "platform/foundation/PropertyValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using namespace foundation;

namespace foundation {
// Readable values in failure messages.
[[maybe_unused]] static void PrintTo(const PropertyValue& value, std::ostream* out)
{
    *out << value.description();
}
} // namespace foundation
using nlohmann::json;

namespace {

PropertyValue sampleTree()
{
    return PropertyDictionary{
        {"flag", true},
        {"count", -42},
        {"ratio", 0.5},
        {"name", "Zelk ünïcode"},
        {"blob", Data{0, 1, 2, 255}},
        {"when", Date::withTimeIntervalSince1970(1700000000.25)},
        {"list", PropertyArray{1, "two", PropertyArray{}, PropertyDictionary{}}},
        {"nested", PropertyDictionary{{"$data", "not data, a key that looks like a tag"}}},
    };
}

} // namespace

TEST(PropertyValueTest, TaggedJsonRoundTripsEveryType)
{
    const PropertyValue tree = sampleTree();
    const json encoded = tree.toTaggedJson();
    EXPECT_EQ(encoded["blob"], json({{"$data", "AAEC/w=="}}));
    EXPECT_EQ(encoded["nested"], json({{"$dict", {{"$data", "not data, a key that looks like a tag"}}}}));
    EXPECT_TRUE(encoded["ratio"].is_number_float());

    // Through text, as the defaults file stores it.
    auto decoded = PropertyValue::fromTaggedJson(json::parse(encoded.dump()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, tree) << decoded->description();
    EXPECT_EQ(decoded->dictionary()->at("ratio").type(), PropertyValue::Type::real);
    EXPECT_EQ(decoded->dictionary()->at("count").type(), PropertyValue::Type::integer);
    EXPECT_EQ(decoded->dictionary()->at("nested").dictionary()->size(), 1u);

    for (double special :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        auto back = PropertyValue::fromTaggedJson(json::parse(PropertyValue(special).toTaggedJson().dump()));
        ASSERT_TRUE(back && back->real());
        EXPECT_EQ(*back->real(), special);
    }
    auto nan = PropertyValue::fromTaggedJson(PropertyValue(std::nan("")).toTaggedJson());
    ASSERT_TRUE(nan && nan->real());
    EXPECT_TRUE(std::isnan(*nan->real()));
}

TEST(PropertyValueTest, TaggedJsonRefusesWhatItCannotHold)
{
    const char* cases[] = {
        "null",
        R"({"$data": 5})",
        R"({"$data": "!!!"})",
        R"({"$date": "yesterday"})",
        R"({"$real": "big"})",
        R"({"$dict": [1]})",
        R"([1, null])",
        R"({"a": {"b": null}})",
    };
    for (const char* text : cases)
        EXPECT_FALSE(PropertyValue::fromTaggedJson(json::parse(text))) << text;

    // A tag beside other keys is an ordinary dictionary key.
    auto plain = PropertyValue::fromTaggedJson(json::parse(R"({"$data": 1, "other": 2})"));
    ASSERT_TRUE(plain && plain->dictionary());
    EXPECT_EQ(plain->dictionary()->size(), 2u);

    // Deep nesting is refused, not a stack overflow.
    std::string deep(2000, '[');
    deep += std::string(2000, ']');
    EXPECT_FALSE(PropertyValue::fromTaggedJson(json::parse(deep)));
    // Integers beyond the signed range become reals rather than wrapping.
    auto huge = PropertyValue::fromTaggedJson(json::parse("18446744073709551615"));
    ASSERT_TRUE(huge && huge->real());
    EXPECT_GT(*huge->real(), 1.8e19);
}

TEST(PropertyValueTest, EqualityComparesContentAndType)
{
    EXPECT_EQ(PropertyValue(1), PropertyValue(1.0)) << "numbers compare by value";
    EXPECT_NE(PropertyValue(true), PropertyValue(1)) << "a Boolean is no number";
    EXPECT_NE(PropertyValue("a"), PropertyValue(dataFromString("a")));
    EXPECT_EQ(PropertyValue(PropertyArray{1, "x"}), PropertyValue(PropertyArray{1, "x"}));
    EXPECT_NE(PropertyValue(PropertyArray{1, "x"}), PropertyValue(PropertyArray{"x", 1}));
    EXPECT_NE(PropertyValue(PropertyDictionary{{"a", 1}}), PropertyValue(PropertyDictionary{{"a", 2}}));
    EXPECT_EQ(sampleTree(), sampleTree());
    EXPECT_EQ(PropertyValue(std::string("text")).description(), "\"text\"");
    EXPECT_EQ(PropertyValue(PropertyArray{1, 2.5, true}).description(), "[1, 2.5, true]");
}

TEST(PropertyValueTest, Base64KnownAnswers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(base64EncodedString(dataFromString(plain)), encoded);
        EXPECT_EQ(dataFromBase64(encoded), dataFromString(plain)) << encoded;
    }
    EXPECT_EQ(dataFromBase64("Zm9v\n YmFy"), dataFromString("foobar")) << "white space is skipped";
    for (const char* invalid : {"Zm9", "Zg=a", "Zm9v*", "Z==="})
        EXPECT_FALSE(dataFromBase64(invalid)) << invalid;
}

TEST(PropertyValueTest, TextConversionRules)
{
    const std::pair<const char*, bool> booleans[] = {
        {"YES", true},  {"yes", true}, {"true", true},  {"T", true},   {"  \tYup", true}, {"1", true},
        {"007", true},  {"+5", true},  {"-0009", true}, {"NO", false}, {"false", false},  {"0", false},
        {"000", false}, {"", false},   {"   ", false},  {"on", false}, {"x1", false},
    };
    for (auto [text, expected] : booleans)
        EXPECT_EQ(boolValueOfText(text), expected) << '"' << text << '"';

    const std::pair<const char*, std::int64_t> integers[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+8", 8},
        {"abc", 0},
        {"", 0},
        {"3.9", 3},
        {"99999999999999999999", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
    };
    for (auto [text, expected] : integers)
        EXPECT_EQ(integerValueOfText(text), expected) << '"' << text << '"';

    EXPECT_DOUBLE_EQ(doubleValueOfText(" 2.5e3xyz"), 2500);
    EXPECT_DOUBLE_EQ(doubleValueOfText("+.5"), 0.5);
    EXPECT_EQ(doubleValueOfText("nope"), 0);
    EXPECT_EQ(doubleValueOfText("1e-999"), 0);
    EXPECT_EQ(doubleValueOfText("-1e999"), -std::numeric_limits<double>::infinity());
}
