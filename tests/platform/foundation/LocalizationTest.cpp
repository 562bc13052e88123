#include "platform/foundation/Localization.h"
#include "platform/foundation/FileManager.h"

#include "tests/platform/foundation/FilesTestSupport.h"

#include <gtest/gtest.h>

using namespace foundation;
using filestest::ScopedEnvironment;
using filestest::ScratchFolder;

namespace {

using Value = std::optional<std::string>;

// Reloads the texts when it goes: declared first, it goes after the variables are back.
struct ReloadWhenGone {
    ~ReloadWhenGone() { Localization::main().reload(); }
};

// The four variables that choose the language, set together for one case.
struct LanguageEnvironment {
    ReloadWhenGone reload;
    ScopedEnvironment language, all, messages, lang;
    LanguageEnvironment(Value languageList, Value lcAll, Value lcMessages, Value langValue)
        : language("LANGUAGE", std::move(languageList))
        , all("LC_ALL", std::move(lcAll))
        , messages("LC_MESSAGES", std::move(lcMessages))
        , lang("LANG", std::move(langValue))
    {
        Localization::main().reload();
    }
};

} // namespace

TEST(LocalizationTest, TextsComeFromTheTableOfTheFirstLanguageThatHasOne)
{
    const struct {
        Value languageList, lang;
        const char* join;
        const char* language;
    } cases[] = {
        {{}, "de_DE.UTF-8", "Beitreten", "de"}, // de-DE has no table of its own: de's
        {"fr:de", "fr_FR.UTF-8", "Beitreten", "de"},
        {"en:de", "de_DE.UTF-8", "Join", "en"}, // English first: the keys themselves
        {{}, "fr_FR.UTF-8", "Join", "en"},
        {"de", "C", "Join", "en"},
    };
    for (const auto& c : cases) {
        LanguageEnvironment environment(c.languageList, {}, {}, c.lang);
        EXPECT_EQ(localized("Join", "Button that joins the meeting"), c.join) << c.lang.value_or("");
        EXPECT_EQ(Localization::main().language(), c.language) << c.lang.value_or("");
    }
    {
        LanguageEnvironment english({}, {}, {}, "C");
        {
            LanguageEnvironment german({}, {}, {}, "de_DE.UTF-8");
            EXPECT_EQ(localized("Cancel", ""), "Abbrechen");
        }
        EXPECT_EQ(localized("Cancel", ""), "Cancel") << "the texts follow the environment once it is back";
    }
    LanguageEnvironment german({}, {}, {}, "de_DE.UTF-8");
    EXPECT_EQ(localized("Not in any table", "comment"), "Not in any table");
    EXPECT_EQ(localized("", ""), "");
}

TEST(LocalizationTest, StringTablesSkipWhatIsNotTextAndRefuseWhatIsNotAnObject)
{
    ScratchFolder folder("tables");
    auto& files = FileManager::defaultManager();
    ASSERT_TRUE(files.write(dataFromString(R"({"Leave": "Verlassen", "Count": 3, "Mute": null})"),
                            folder / "mixed.json"));
    ASSERT_TRUE(files.write(dataFromString(R"(["Leave", "Verlassen"])"), folder / "array.json"));
    ASSERT_TRUE(files.write(dataFromString("{\"Leave\": \"Verl"), folder / "cut.json"));

    auto mixed = StringTable::load(folder / "mixed.json");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->size(), 1u);
    EXPECT_EQ(mixed->translation("Leave"), "Verlassen");
    EXPECT_EQ(mixed->translation("Count"), std::nullopt);
    EXPECT_FALSE(StringTable::load(folder / "array.json"));
    EXPECT_FALSE(StringTable::load(folder / "cut.json"));
    EXPECT_FALSE(StringTable::load(folder / "missing.json"));
}
