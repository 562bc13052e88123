#include "frameworks/api/HTTPHelpers.h"

#include "platform/foundation/URLResponse.h"

#include <gtest/gtest.h>

TEST(HTTPHelpersTest, QueryParametersRoundTripExactly)
{
    const std::map<std::string, std::string> params = {
        {"space", "a b"}, {"amp", "x&y"},          {"eq", "k=v"}, {"slash", "/p/q"},
        {"plus", "1+1"},  {"text", "Grüße, 会议"}, {"empty", ""}, {"a name with spaces", "%41"},
    };
    auto base = *foundation::URL::fromString("qvxb://oauth/sso?existing=1");
    auto url = api::appendingQueryParams(base, params);
    auto back = api::queryDictionary(url);
    EXPECT_EQ(back.at("existing"), "1");
    back.erase("existing");
    EXPECT_EQ(back, params);
    EXPECT_EQ(url.host(), "oauth");
    EXPECT_EQ(url.path(), "/sso");
}

TEST(HTTPHelpersTest, QueryDictionaryOfOddQueries)
{
    EXPECT_TRUE(api::queryDictionary(*foundation::URL::fromString("https://h/p")).empty());
    EXPECT_TRUE(api::queryDictionary(*foundation::URL::fromString("https://h/p?")).empty());
    auto url = foundation::URL::fromString("https://h/p?flag&a=1&a=2&pct=%2541&plus=a+b");
    ASSERT_TRUE(url);
    auto odd = api::queryDictionary(*url);
    EXPECT_EQ(odd.at("flag"), "");
    EXPECT_EQ(odd.at("a"), "1") << "the first value of a repeated name counts";
    EXPECT_EQ(odd.at("pct"), "%41") << "decoded once";
    EXPECT_EQ(odd.size(), 4u);
}

TEST(HTTPHelpersTest, StatusCodes)
{
    auto url = *foundation::URL::fromString("https://h/p");
    foundation::HTTPURLResponse ok(url, 204, {});
    foundation::HTTPURLResponse redirect(url, 302, {});
    foundation::HTTPURLResponse missing(url, 404, {});
    foundation::URLResponse notHTTP(url, std::nullopt, -1, std::nullopt);
    EXPECT_TRUE(api::isStatusCodeOK(&ok));
    EXPECT_FALSE(api::isStatusCodeOK(&redirect));
    EXPECT_FALSE(api::isStatusCodeOK(&missing));
    EXPECT_FALSE(api::isStatusCodeOK(&notHTTP));
    EXPECT_FALSE(api::isStatusCodeOK(nullptr));
    EXPECT_EQ(api::httpStatusCode(&missing), 404);
    EXPECT_EQ(api::httpStatusCodeText(&notHTTP), "nil");
    EXPECT_EQ(api::httpStatusCodeText(nullptr), "nil");
    EXPECT_EQ(api::httpStatusCodeText(&ok), "204");
}
