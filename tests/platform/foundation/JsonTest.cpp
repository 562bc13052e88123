#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

using namespace foundation;
using nlohmann::json;

TEST(JsonTest, ParsingGivesErrorsAsValues)
{
    auto parsed = parseJson(R"({"a": [1, 2]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["a"][1], 2);
    for (const char* text : {"", "{", "{\"a\": }", "[1,]", "nul"}) {
        auto broken = parseJson(text);
        ASSERT_FALSE(broken) << text;
        EXPECT_EQ(broken.error().kind, JsonError::Kind::dataCorrupted);
    }
    EXPECT_TRUE(parseJson(dataFromString("true")));

    // Nesting that would exhaust the stack in the JSON library is refused up front.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto tooDeep = parseJson(deep);
    ASSERT_FALSE(tooDeep);
    EXPECT_EQ(tooDeep.error().kind, JsonError::Kind::dataCorrupted);
    const std::string limit = std::string(kMaximumJsonDepth, '[') + std::string(kMaximumJsonDepth, ']');
    EXPECT_TRUE(parseJson(limit));
    EXPECT_EQ(jsonNestingDepth(R"({"a": "[[[[{{{", "b": [{"c": "\"]]]"}]})"), 3u)
        << "brackets in strings do not count";
}

TEST(JsonTest, IntegersAreWholeNumbersWithinTheirRange)
{
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"12345", 12345},
        {"-7", -7},
        {"12345.0", 12345},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"1e19", std::nullopt},
        {"12.5", std::nullopt},
        {"true", std::nullopt},
        {"\"12345\"", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (auto [text, expected] : cases) {
        auto decoded = decodeJson<std::int64_t>(json::parse(text), "enterprise_id");
        EXPECT_EQ(decoded.toOptional(), expected) << text;
        if (!decoded) {
            EXPECT_EQ(decoded.error().kind, JsonError::Kind::typeMismatch) << text;
            EXPECT_EQ(decoded.error().codingPath, "enterprise_id");
        }
    }
    EXPECT_FALSE(decodeJson<int>(json(4294967296LL))) << "beyond 32 bits";
    EXPECT_EQ(decodeJson<int>(json(-5)).toOptional(), -5);
}

TEST(JsonTest, OtherTypesAreStrict)
{
    EXPECT_FALSE(decodeJson<bool>(json(1))) << "a number is no Boolean";
    EXPECT_FALSE(decodeJson<bool>(json("true"))) << "a string is no Boolean";
    EXPECT_EQ(decodeJson<bool>(json(false)).toOptional(), false);
    EXPECT_FALSE(decodeJson<std::string>(json(5))) << "a number is no string";
    EXPECT_EQ(decodeJson<double>(json(3)).toOptional(), 3.0) << "an integer is a number";
    EXPECT_FALSE(decodeJson<double>(json(true)));

    auto mixed = decodeJson<std::vector<std::string>>(json::parse(R"(["a", 2])"), "video_in");
    ASSERT_FALSE(mixed);
    EXPECT_EQ(mixed.error().codingPath, "video_in[1]");
    EXPECT_EQ(mixed.error().description(),
              "typeMismatch at video_in[1]: expected a string, found an integer");

    using StringMap = std::map<std::string, std::string>;
    auto state = decodeJson<StringMap>(json::parse(R"({"a": "1", "b": 2})"));
    ASSERT_FALSE(state) << "one non-string value makes a string map unreadable";
    EXPECT_EQ(state.error().codingPath, "b");
    EXPECT_EQ(decodeJson<StringMap>(json::parse(R"({"a": "1"})")).toOptional(), (StringMap{{"a", "1"}}));

    auto nullElement = decodeJson<std::vector<std::string>>(json::parse(R"(["a", null])"));
    ASSERT_FALSE(nullElement);
    EXPECT_EQ(nullElement.error().kind, JsonError::Kind::valueNotFound);
}

TEST(JsonTest, ObjectReaderKeysAreExactAndNullIsAbsent)
{
    const json document = json::parse(R"({
        "corvanaapp": {
            "enterprise_id": "12345",
            "preferred_media": {"video_in": ["Cam A", "Cam B"], "audio_in": null},
            "dev_args": {"disable_chat": "yes"},
            "Unknown": 1
        }
    })");
    auto root = JsonObjectReader::make(document);
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->nestedObject("CorvanaApp")) << "keys are exact";
    auto app = root->nestedObject("corvanaapp");
    ASSERT_TRUE(app);

    // Lenient reading of a field that may have either form.
    EXPECT_EQ(app->attempt<std::int64_t>("enterprise_id"), std::nullopt);
    EXPECT_EQ(app->attempt<std::string>("enterprise_id"), "12345");

    auto media = app->nestedObjectIfPresent("preferred_media");
    ASSERT_TRUE(media && media->has_value());
    EXPECT_EQ((*media)->decodeIfPresent<std::vector<std::string>>("video_in").value(),
              (std::vector<std::string>{"Cam A", "Cam B"}));
    EXPECT_EQ((*media)->decodeIfPresent<std::vector<std::string>>("audio_in").value(), std::nullopt)
        << "null";
    EXPECT_EQ((*media)->decodeIfPresent<std::vector<std::string>>("audio_out").value(), std::nullopt)
        << "absent";
    EXPECT_FALSE((*media)->contains("audio_in"));
    EXPECT_TRUE((*media)->contains("video_in"));

    auto required = (*media)->decode<std::vector<std::string>>("audio_in");
    ASSERT_FALSE(required);
    EXPECT_EQ(required.error().kind, JsonError::Kind::valueNotFound);
    auto missing = (*media)->decode<std::vector<std::string>>("audio_out");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, JsonError::Kind::keyNotFound);
    EXPECT_EQ(missing.error().codingPath, "corvanaapp.preferred_media.audio_out");

    auto switches = app->nestedObject("dev_args");
    ASSERT_TRUE(switches);
    auto chat = switches->decodeIfPresent<bool>("disable_chat");
    ASSERT_FALSE(chat) << "a present value of the wrong type fails even when optional";
    EXPECT_EQ(chat.error().codingPath, "corvanaapp.dev_args.disable_chat");

    EXPECT_FALSE(JsonObjectReader::make(json::parse("[1]")));
    EXPECT_EQ(JsonObjectReader::make(json(nullptr)).error().kind, JsonError::Kind::valueNotFound);
    auto notObject = app->nestedObjectIfPresent("enterprise_id");
    ASSERT_FALSE(notObject);
    EXPECT_EQ(notObject.error().kind, JsonError::Kind::typeMismatch);
}

TEST(JsonTest, EncodingIsCompactAndOmitsAbsentMembers)
{
    json record = json::object();
    record["meetingID"] = "123";
    setJsonIfPresent(record, "passcode", std::optional<std::string>{});
    setJsonIfPresent(record, "joinMode", std::optional<int>{2});
    EXPECT_EQ(jsonText(record), R"({"joinMode":2,"meetingID":"123"})");
    EXPECT_EQ(jsonText(json(std::string("bad \xff byte"))), "\"bad \xEF\xBF\xBD byte\"")
        << "invalid UTF-8 is replaced, not thrown";
    EXPECT_EQ(jsonData(json(1)), dataFromString("1"));
}
