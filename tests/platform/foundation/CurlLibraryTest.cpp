#include "platform/foundation/CurlLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using foundation::detail::CurlLibrary;
using testing::HasSubstr;

namespace {

TEST(CurlLibraryTest, AMissingLibraryOrFunctionIsAnErrorWithTheLoadersWords)
{
    struct Case {
        const char* library;
        std::vector<std::string> expectedParts;
    };
    const Case cases[] = {
        {"libcurl-that-does-not-exist.so.0", {"libcurl-that-does-not-exist.so.0", "No such file"}},
        // A library that loads but holds none of libcurl's functions: the first one is named.
        {"libm.so.6", {"curl_global_init", "undefined symbol"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.library);
        auto loaded = CurlLibrary::load(testCase.library);
        ASSERT_FALSE(loaded);
        for (const auto& part : testCase.expectedParts)
            EXPECT_THAT(loaded.error(), HasSubstr(part));
    }
}

TEST(CurlLibraryTest, TheVariadicFunctionsPassTheirArgumentsThrough)
{
    const auto& library = CurlLibrary::shared();
    ASSERT_TRUE(library) << library.error();
    const auto& curl = *library;

    CURL* easy = curl.easy_init();
    ASSERT_NE(easy, nullptr);
    int marker = 0;
    EXPECT_EQ(curl.easy_setopt(easy, CURLOPT_PRIVATE, &marker), CURLE_OK);
    EXPECT_EQ(curl.easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1:9/path"), CURLE_OK);
    void* stored = nullptr;
    EXPECT_EQ(curl.easy_getinfo(easy, CURLINFO_PRIVATE, &stored), CURLE_OK);
    EXPECT_EQ(stored, &marker);
    char* url = nullptr;
    EXPECT_EQ(curl.easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url), CURLE_OK);
    EXPECT_STREQ(url, "http://127.0.0.1:9/path");
    curl.easy_cleanup(easy);

    EXPECT_THAT(std::string(curl.easy_strerror(CURLE_COULDNT_CONNECT)), HasSubstr("connect"));
}

} // namespace
