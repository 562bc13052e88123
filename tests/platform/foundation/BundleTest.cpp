#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"

#include "tests/platform/foundation/FilesTestSupport.h"

#include <gtest/gtest.h>

using namespace foundation;
using filestest::ScopedEnvironment;
using filestest::ScratchFolder;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, std::string_view text,
               fs::perms permissions = static_cast<fs::perms>(0644))
{
    auto& files = FileManager::defaultManager();
    ASSERT_TRUE(files.createDirectory(path.parent_path(), IntermediateDirectories::create));
    ASSERT_TRUE(files.write(dataFromString(text), path, WriteMode::atomic, permissions));
}

} // namespace

TEST(BundleTest, MainBundleCarriesTheAppsInformationAndFindsItsResources)
{
    auto bundle = Bundle::main();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundleIdentifier(), "com.corvananet.Zelk");
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleIdentifier"), "com.corvananet.Zelk");
    EXPECT_EQ(bundle->displayName(), "Corvana");
    auto version = bundle->objectForInfoDictionaryKey("CFBundleShortVersionString");
    ASSERT_TRUE(version);
    EXPECT_NE(version->find('.'), std::string::npos) << *version;
    EXPECT_EQ(bundle->versionString(), *version);
    EXPECT_TRUE(bundle->objectForInfoDictionaryKey("CFBundleVersion"));
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("NoSuchKey"), std::nullopt);

    ASSERT_TRUE(bundle->executablePath());
    EXPECT_EQ(bundle->executablePath()->filename(), "test_platform_foundation");
    EXPECT_EQ(bundle->bundlePath(), bundle->executablePath()->parent_path());
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleExecutable"), "test_platform_foundation");

    ASSERT_TRUE(bundle->resourcePath());
    auto table = bundle->pathForResource("de", "json", "strings");
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, *bundle->resourcePath() / "strings/de.json");
    EXPECT_EQ(bundle->pathForResource("de.json", {}, "strings"), table) << "the name may carry its extension";
    EXPECT_EQ(bundle->pathForResource("../resources/strings/de", "json", "strings"), std::nullopt);
    EXPECT_EQ(bundle->pathForResource("de", "json", "../resources/strings"), std::nullopt);
    EXPECT_EQ(bundle->pathForResource("de", "json"), std::nullopt) << "not in the top folder";
    EXPECT_EQ(bundle->pathForResource("xx", "json", "strings"), std::nullopt);
}

TEST(BundleTest, HelperProgramsReplaceTheMainInformationValues)
{
    const auto original = Bundle::main();
    Bundle::setMainInfoValues(
        {{"CFBundleIdentifier", "com.corvananet.ZelkHelper"}, {"CFBundleDisplayName", "Helper"}});
    EXPECT_EQ(Bundle::main()->bundleIdentifier(), "com.corvananet.ZelkHelper");
    EXPECT_EQ(Bundle::main()->displayName(), "Helper");
    EXPECT_EQ(Bundle::main()->versionString(), original->versionString()) << "other values stay";
    EXPECT_EQ(original->bundleIdentifier(), "com.corvananet.Zelk") << "a bundle handed out keeps its values";
    Bundle::setMainInfoValues(
        {{"CFBundleIdentifier", "com.corvananet.Zelk"}, {"CFBundleDisplayName", "Corvana"}});
    EXPECT_EQ(Bundle::main()->infoDictionary(), original->infoDictionary());
}

TEST(BundleTest, TheResourcesInformationFileAddsToTheMainValuesAndOverridesWin)
{
    ScratchFolder folder("main-info");
    writeFile(folder / "resources/Info.json",
              R"({"CFBundleShortVersionString": "7.8.9", "QVXUpdatePublicKey": "key", "Count": 3})");
    {
        ScopedEnvironment set("CORVANA_RESOURCES", (folder / "resources").string());
        Bundle::setMainInfoValues({{"CFBundleDisplayName", "Corvana"}});
        const auto bundle = Bundle::main();
        EXPECT_EQ(bundle->versionString(), "7.8.9");
        EXPECT_EQ(bundle->objectForInfoDictionaryKey("QVXUpdatePublicKey"), "key");
        EXPECT_EQ(bundle->objectForInfoDictionaryKey("Count"), std::nullopt) << "only strings are values";
        Bundle::setMainInfoValues({{"QVXUpdatePublicKey", "set by the program"}});
        EXPECT_EQ(Bundle::main()->objectForInfoDictionaryKey("QVXUpdatePublicKey"), "set by the program");
    }
    // A broken file adds nothing and stops nothing.
    writeFile(folder / "broken/Info.json", "{not json");
    ScopedEnvironment broken("CORVANA_RESOURCES", (folder / "broken").string());
    Bundle::setMainInfoValues({});
    EXPECT_EQ(Bundle::main()->objectForInfoDictionaryKey("CFBundleIdentifier"), "com.corvananet.Zelk");
    EXPECT_NE(Bundle::main()->versionString(), "7.8.9");
}

TEST(BundleTest, ResourcesComeFromTheEnvironmentThenTheInstallationThenTheSourceTree)
{
    ScratchFolder folder("resource-order");
    const auto program = folder / "prefix/bin/corvana";
    writeFile(program, "", static_cast<fs::perms>(0755));
    const auto installed = folder / "prefix/share/corvana/resources";
    const auto redirected = folder / "redirected";
    ASSERT_TRUE(FileManager::defaultManager().createDirectory(redirected, IntermediateDirectories::create));

    {
        ScopedEnvironment unset("CORVANA_RESOURCES", std::nullopt);
        auto source = Bundle::resourcePathForExecutable(program);
        ASSERT_TRUE(source) << "the build's source tree is the last resort";
        EXPECT_TRUE(fs::exists(*source / "strings/de.json"));

        ASSERT_TRUE(
            FileManager::defaultManager().createDirectory(installed, IntermediateDirectories::create));
        EXPECT_EQ(Bundle::resourcePathForExecutable(program), installed);
    }
    ScopedEnvironment set("CORVANA_RESOURCES", redirected.string());
    EXPECT_EQ(Bundle::resourcePathForExecutable(program), redirected);
    ScopedEnvironment relative("CORVANA_RESOURCES", "relative/resources");
    EXPECT_EQ(Bundle::resourcePathForExecutable(program), installed) << "a relative folder is ignored";
}

TEST(BundleTest, NestedBundlesHaveTheirOwnInformationSoundsAndPrograms)
{
    ScratchFolder folder("nested");
    const auto driver = folder / "Corvana Audio.driver";
    writeFile(driver / "Info.json",
              R"({"CFBundleIdentifier": "com.corvananet.audio", "CFBundleShortVersionString": "1.4.2",
                  "CFBundleExecutable": "driver", "CFBundleInfoDictionaryVersion": 6})");
    writeFile(driver / "driver", "#!/bin/sh\n", static_cast<fs::perms>(0755));
    writeFile(driver / "resources/sounds/speakerTest.ogg", "OggS");
    writeFile(driver / "resources/chime.wav", "RIFF");
    writeFile(driver / "resources/bin/payload", "#!/bin/sh\n", static_cast<fs::perms>(0755));
    writeFile(driver / "resources/bin/not-a-program", "text");
    writeFile(driver / "resources/images/a.png", "");
    writeFile(driver / "resources/images/b.png", "");
    writeFile(driver / "resources/images/b.svg", "");

    auto bundle = Bundle::atPath(driver);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundlePath(), driver);
    EXPECT_EQ(bundle->resourcePath(), driver / "resources");
    EXPECT_EQ(bundle->versionString(), "1.4.2");
    EXPECT_EQ(bundle->bundleIdentifier(), "com.corvananet.audio");
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleInfoDictionaryVersion"), std::nullopt)
        << "only text values are information values";
    EXPECT_EQ(bundle->executablePath(), driver / "driver");

    EXPECT_EQ(bundle->pathForSoundResource("speakerTest"), driver / "resources/sounds/speakerTest.ogg");
    EXPECT_EQ(bundle->pathForSoundResource("chime"), driver / "resources/chime.wav");
    EXPECT_EQ(bundle->pathForSoundResource("chime.wav"), driver / "resources/chime.wav");
    EXPECT_EQ(bundle->pathForSoundResource("silence"), std::nullopt);

    EXPECT_EQ(bundle->pathForAuxiliaryExecutable("payload"), driver / "resources/bin/payload");
    EXPECT_EQ(bundle->pathForAuxiliaryExecutable("driver"), driver / "driver")
        << "beside the executable first";
    EXPECT_EQ(bundle->pathForAuxiliaryExecutable("not-a-program"), std::nullopt);
    EXPECT_EQ(bundle->pathForAuxiliaryExecutable("../driver"), std::nullopt);

    EXPECT_EQ(bundle->pathsForResources("png", "images"),
              (std::vector<fs::path>{driver / "resources/images/a.png", driver / "resources/images/b.png"}));
    EXPECT_EQ(bundle->pathsForResources("png", "../resources/images"), std::vector<fs::path>{});
}

TEST(BundleTest, AFolderWithoutOrWithABrokenInfoFileIsStillABundle)
{
    ScratchFolder folder("plain");
    writeFile(folder / "Plain.bundle/Info.json", "{ not json");
    writeFile(folder / "Plain.bundle/sound.flac", "fLaC");
    auto bundle = Bundle::atPath(folder / "Plain.bundle");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->infoDictionary().empty());
    EXPECT_EQ(bundle->bundleIdentifier(), std::nullopt);
    EXPECT_EQ(bundle->displayName(), "Plain.bundle");
    EXPECT_EQ(bundle->versionString(), "");
    EXPECT_EQ(bundle->resourcePath(), folder / "Plain.bundle") << "no resources folder: the bundle itself";
    EXPECT_EQ(bundle->pathForSoundResource("sound"), folder / "Plain.bundle/sound.flac");
    EXPECT_EQ(bundle->executablePath(), std::nullopt);

    EXPECT_EQ(Bundle::atPath(folder / "Missing.bundle"), nullptr);
    EXPECT_EQ(Bundle::atPath(folder / "Plain.bundle/sound.flac"), nullptr) << "a file is no bundle";
}
