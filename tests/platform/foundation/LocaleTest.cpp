#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace foundation;

namespace {

// Sets the locale variables for one test and puts the earlier values back afterwards.
class LocaleEnvironmentTest : public ::testing::Test {
protected:
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_TIME", "LANG"};

    void SetUp() override
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            _saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }

    void TearDown() override
    {
        for (std::size_t index = 0; index < std::size(kVariables); ++index) {
            if (_saved[index])
                ::setenv(kVariables[index], _saved[index]->c_str(), 1);
            else
                ::unsetenv(kVariables[index]);
        }
    }

    static void set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    std::vector<std::optional<std::string>> _saved;
};

} // namespace

TEST_F(LocaleEnvironmentTest, PreferredLanguagesFollowTheMessageCatalogueRules)
{
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {"en"}},
        {nullptr, nullptr, nullptr, "C.UTF-8", {"en"}},
        {"ja:fr", nullptr, nullptr, "POSIX", {"en"}}, // LANGUAGE counts only with a real locale
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", {"ja-JP"}},
        {"ja:fr_FR", nullptr, nullptr, "de_DE.UTF-8@euro", {"ja", "fr-FR", "de-DE"}},
        {"es::es", nullptr, nullptr, "es", {"es"}}, // empty entries and repeats are dropped
        {nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", {"fr-CA"}},
        {nullptr, nullptr, "de_DE.UTF-8", "ja_JP.UTF-8", {"de-DE"}},
        {"bad/../name:fr", nullptr, nullptr, "en_GB.UTF-8", {"fr", "en-GB"}},
    };
    for (const auto& testCase : cases) {
        for (const char* name : kVariables)
            ::unsetenv(name);
        if (testCase.language)
            set("LANGUAGE", testCase.language);
        if (testCase.all)
            set("LC_ALL", testCase.all);
        if (testCase.messages)
            set("LC_MESSAGES", testCase.messages);
        if (testCase.lang)
            set("LANG", testCase.lang);
        EXPECT_EQ(Locale::preferredLanguages(), testCase.expected)
            << "LANGUAGE=" << (testCase.language ? testCase.language : "")
            << " LANG=" << (testCase.lang ? testCase.lang : "");
    }
}

TEST_F(LocaleEnvironmentTest, CurrentLocaleFollowsTheTimeCategory)
{
    EXPECT_EQ(Locale::current().identifier(), "en_US_POSIX");
    set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Locale::current().identifier(), "de_DE");
    set("LC_TIME", "ja_JP.UTF-8");
    EXPECT_EQ(Locale::current().identifier(), "ja_JP");
    set("LC_ALL", "C");
    EXPECT_EQ(Locale::current().identifier(), "en_US_POSIX");
}

TEST(LocaleTest, LanguageAndRegionCodes)
{
    EXPECT_EQ(Locale("de_DE").languageCode(), "de");
    EXPECT_EQ(Locale("de_DE").regionCode(), "DE");
    EXPECT_EQ(Locale("pt-BR").languageCode(), "pt");
    EXPECT_EQ(Locale("pt-BR").regionCode(), "BR");
    EXPECT_EQ(Locale("ja").languageCode(), "ja");
    EXPECT_EQ(Locale("ja").regionCode(), std::nullopt);
    EXPECT_EQ(Locale("").languageCode(), std::nullopt);
}

TEST(LocaleTest, LanguageTagOfPosixLocaleNames)
{
    EXPECT_EQ(languageTagFromPosixLocale("de_DE.UTF-8@euro"), "de-DE");
    EXPECT_EQ(languageTagFromPosixLocale("C"), std::nullopt);
    EXPECT_EQ(languageTagFromPosixLocale("POSIX"), std::nullopt);
    EXPECT_EQ(languageTagFromPosixLocale(""), std::nullopt);
    EXPECT_EQ(languageTagFromPosixLocale("../etc"), std::nullopt);
}
