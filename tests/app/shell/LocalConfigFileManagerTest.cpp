/*
 * Tests how a local JSON configuration file is found, decoded and handed over. Constructing a
 * LocalConfigFileManager does all the work: it asks the reader for the places in FilePaths in
 * order, takes the first file that decodes, and passes the enterprise ID, the device lists and the
 * feature overrides on to three collaborators. Most tests use the recording fakes held in Loaded.
 * The last two work on the real file system, one through the manager and one on the reader alone.
 */
#include "app/shell/LocalConfigFileManager.h"
#include "app/shell/LocalConfig.h"

#include "Fakes.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/StandardPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

using app::LocalConfigFileManager;
using namespace shelltest;

namespace {

// Serves files from a map instead of the disk. A path that is not in the map gives nullopt, which
// stands for a missing file.
class FakeFiles final : public app::ConfigFileReaderProtocol {
public:
    std::optional<foundation::Data> contents(const std::filesystem::path& path) const override
    {
        // Noted before the lookup, so a place without a file counts as read too. The tests use
        // this to check both the order of the search and where it stops.
        read.push_back(path);
        auto found = files.find(path);
        if (found == files.end())
            return std::nullopt;
        return foundation::dataFromString(found->second);
    }
    std::map<std::filesystem::path, std::string> files;
    // Mutable because contents is const in the protocol and still has to note each request.
    mutable std::vector<std::filesystem::path> read;
};

// Records each hand-over with its three lists kept apart, so lists passed in the wrong order show
// up as wrong values.
class FakeDevicePolicy final : public app::ConfigFileDevicePreferencesProtocol {
public:
    struct Call {
        std::vector<std::string> cameras, microphones, speakers;
    };
    void loadFromConfigFile(const std::vector<std::string>& cameras,
                            const std::vector<std::string>& microphones,
                            const std::vector<std::string>& speakers) override
    {
        calls.push_back({cameras, microphones, speakers});
    }
    std::vector<Call> calls;
};

// This and the next two functions return references into the list from FilePaths, so that list has
// to outlive the call. The first test pins down which index is which place.
const std::filesystem::path& homePath()
{
    return LocalConfigFileManager::FilePaths()[0];
}
const std::filesystem::path& dataPath()
{
    return LocalConfigFileManager::FilePaths()[1];
}
const std::filesystem::path& systemPath()
{
    return LocalConfigFileManager::FilePaths()[2];
}

// The reader and the three collaborators, all fakes. The table test makes a new one for each row,
// so calls caused by one file are not counted for the next.
struct Loaded {
    std::shared_ptr<FakeFiles> files = std::make_shared<FakeFiles>();
    std::shared_ptr<FakeAppOwnerManager> owner = std::make_shared<FakeAppOwnerManager>();
    std::shared_ptr<FakeDevicePolicy> devices = std::make_shared<FakeDevicePolicy>();
    std::shared_ptr<FakeFeatureOverrideManager> features = std::make_shared<FakeFeatureOverrideManager>();

    // The manager is a temporary that is gone at the end of the statement: its constructor has
    // done the reading and the handing over by then. The fakes stay in this struct for the
    // expectations.
    void load() { LocalConfigFileManager(files, owner, devices, features); }
};

// The cluster expected in the owner's call. None of the test files has a key for it.
const basecore::Cluster kProduction = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);

} // namespace

TEST(LocalConfigFileManager, LooksInTheHomeTheDataFolderAndTheInstalledResourcesInOrder)
{
    const auto& paths = LocalConfigFileManager::FilePaths();
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], foundation::StandardPaths::home() / ".corvana");
    EXPECT_EQ(paths[1], foundation::StandardPaths::dataHome() / "velmora" / ".corvana");
    EXPECT_EQ(paths[2], std::filesystem::path("/usr/share/velmora/.corvana"));
}

// Each file alone in the home folder, and what it hands over: the enterprise ID, whether the device
// lists arrive, and the feature overrides (absent: none handed over).
TEST(LocalConfigFileManager, DecodesEachFileByTheRules)
{
    using Overrides = std::optional<std::map<std::string, bool>>;
    // The defaults serve the rejected files, whose rows end at valid. In a valid row an absent
    // enterpriseID means that the owner is still called, but without an ID.
    struct Case {
        const char* name;
        std::string file;
        bool valid;
        std::optional<std::int64_t> enterpriseID = std::nullopt;
        std::vector<std::string> cameras = {};
        // Absent and empty differ: "dev_args": null hands over nothing at all, while "dev_args":
        // {} hands over an empty map.
        Overrides overrides = std::nullopt;
    };
    // An ID that is not a whole 64-bit number is dropped alone: "12345a" gives no ID, yet Cam A
    // and the chat override still arrive. A wrong type in the device lists or the switches rejects
    // the whole file instead. Two switches are turned round and renamed, so disable_chat true
    // becomes chat false; disable_content_sharing keeps its name and its true. A switch that is
    // false or null adds no entry.
    const std::vector<Case> cases{
        {"empty section", R"({"corvanaapp": {}})", true, std::nullopt, {}, std::nullopt},
        {"number", R"({"corvanaapp": {"enterprise_id": 12345}})", true, 12345, {}, std::nullopt},
        {"whole real", R"({"corvanaapp": {"enterprise_id": 12345.0}})", true, 12345, {}, std::nullopt},
        {"digits", R"({"corvanaapp": {"enterprise_id": "12345"}})", true, 12345, {}, std::nullopt},
        {"signed digits", R"({"corvanaapp": {"enterprise_id": "-42"}})", true, -42, {}, std::nullopt},
        {"plus sign", R"({"corvanaapp": {"enterprise_id": "+7"}})", true, 7, {}, std::nullopt},
        {"most negative",
         R"({"corvanaapp": {"enterprise_id": "-9223372036854775808"}})",
         true,
         INT64_MIN,
         {},
         std::nullopt},
        {"beyond 64 bits",
         R"({"corvanaapp": {"enterprise_id": "9223372036854775808"}})",
         true,
         std::nullopt,
         {},
         std::nullopt},
        {"digits and a letter",
         R"({"corvanaapp": {"enterprise_id": "12345a",
            "preferred_media": {"video_in": ["Cam A"]}, "dev_args": {"disable_chat": true}}})",
         true,
         std::nullopt,
         {"Cam A"},
         Overrides({{"chat", false}})},
        {"two signs", R"({"corvanaapp": {"enterprise_id": "+-1"}})", true, std::nullopt, {}, std::nullopt},
        {"space", R"({"corvanaapp": {"enterprise_id": " 1"}})", true, std::nullopt, {}, std::nullopt},
        {"fraction",
         R"({"corvanaapp": {"enterprise_id": 12.5, "preferred_media": {"video_in": ["Cam"]}}})",
         true,
         std::nullopt,
         {"Cam"},
         std::nullopt},
        {"Boolean id", R"({"corvanaapp": {"enterprise_id": true}})", true, std::nullopt, {}, std::nullopt},
        {"object id", R"({"corvanaapp": {"enterprise_id": {"a": 1}}})", true, std::nullopt, {}, std::nullopt},
        {"null id", R"({"corvanaapp": {"enterprise_id": null}})", true, std::nullopt, {}, std::nullopt},
        {"two switches",
         R"({"corvanaapp": {"dev_args": {"disable_chat": true,
            "disable_remote_desktop_control": true}}})",
         true,
         std::nullopt,
         {},
         Overrides({{"chat", false}, {"zelk_mac_rdc", false}})},
        {"every switch",
         R"({"corvanaapp": {"dev_args": {"disable_chat": true, "disable_content_sharing": true,
            "disable_remote_desktop_control": true}}})",
         true,
         std::nullopt,
         {},
         Overrides({{"chat", false}, {"disable_content_sharing", true}, {"zelk_mac_rdc", false}})},
        {"false switches",
         R"({"corvanaapp": {"dev_args": {"disable_chat": false, "disable_content_sharing": null}}})",
         true,
         std::nullopt,
         {},
         Overrides(std::map<std::string, bool>{})},
        {"empty switches",
         R"({"corvanaapp": {"dev_args": {}}})",
         true,
         std::nullopt,
         {},
         Overrides(std::map<std::string, bool>{})},
        {"unknown keys",
         R"({"other": 1, "corvanaapp": {"x": [1], "preferred_media": {"y": 2, "video_in": ["A", "B"]},
            "dev_args": {"z": "w"}}})",
         true,
         std::nullopt,
         {"A", "B"},
         Overrides(std::map<std::string, bool>{})},
        {"null sections",
         R"({"corvanaapp": {"preferred_media": null, "dev_args": null}})",
         true,
         std::nullopt,
         {},
         std::nullopt},
        // Rejected whole.
        {"not JSON", "corvanaapp = 1", false},
        {"empty", "", false},
        {"array", "[]", false},
        {"no section", R"({"enterprise_id": 1})", false},
        {"null section", R"({"corvanaapp": null})", false},
        {"section not an object", R"({"corvanaapp": "x"})", false},
        {"switch as text", R"({"corvanaapp": {"dev_args": {"disable_chat": "true"}}})", false},
        {"switch as number", R"({"corvanaapp": {"dev_args": {"disable_chat": 1}}})", false},
        {"switches not an object", R"({"corvanaapp": {"dev_args": true}})", false},
        {"devices not an object", R"({"corvanaapp": {"preferred_media": ["Cam"]}})", false},
        {"device list of numbers", R"({"corvanaapp": {"preferred_media": {"audio_in": [1]}}})", false},
        {"device list not a list", R"({"corvanaapp": {"preferred_media": {"audio_out": "Speaker"}}})", false},
        {"device list with null", R"({"corvanaapp": {"preferred_media": {"video_in": ["A", null]}}})", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Loaded loaded;
        loaded.files->files[homePath()] = testCase.file;
        loaded.load();
        // Only the home folder has a file here, so after a rejected one there is nothing to fall
        // back on and no collaborator may be called.
        if (!testCase.valid) {
            EXPECT_TRUE(loaded.owner->ownerCalls.empty());
            EXPECT_TRUE(loaded.devices->calls.empty());
            EXPECT_TRUE(loaded.features->calls.empty());
            continue;
        }
        // Protects the index below. A failed ASSERT leaves the whole test, so the remaining rows
        // would not run.
        ASSERT_EQ(loaded.owner->ownerCalls.size(), 1u);
        EXPECT_EQ(loaded.owner->ownerCalls[0].enterpriseID, testCase.enterpriseID);
        EXPECT_EQ(loaded.owner->ownerCalls[0].cluster, kProduction);
        // Unlike the overrides, the device lists are handed over for every valid file, empty if
        // preferred_media is missing or null.
        ASSERT_EQ(loaded.devices->calls.size(), 1u);
        EXPECT_EQ(loaded.devices->calls[0].cameras, testCase.cameras);
        if (testCase.overrides) {
            ASSERT_EQ(loaded.features->calls.size(), 1u);
            EXPECT_EQ(loaded.features->calls[0], *testCase.overrides);
        } else {
            EXPECT_TRUE(loaded.features->calls.empty());
        }
    }
}

TEST(LocalConfigFileManager, TheFirstValidFileWinsAndLaterPlacesAreNotRead)
{
    Loaded loaded;
    // An empty section is valid, so this file wins although it sets nothing. Files are not merged:
    // the ID stays absent and does not become the 9 from the data folder.
    loaded.files->files[homePath()] = R"({"corvanaapp": {}})";
    loaded.files->files[dataPath()] =
        R"({"corvanaapp": {"enterprise_id": 9, "dev_args": {"disable_chat": true},
        "preferred_media": {"video_in": ["Cam"]}}})";
    loaded.load();

    ASSERT_EQ(loaded.owner->ownerCalls.size(), 1u);
    EXPECT_EQ(loaded.owner->ownerCalls[0].enterpriseID, std::nullopt);
    EXPECT_EQ(loaded.owner->ownerCalls[0].cluster, kProduction);
    ASSERT_EQ(loaded.devices->calls.size(), 1u);
    EXPECT_TRUE(loaded.devices->calls[0].cameras.empty());
    EXPECT_TRUE(loaded.devices->calls[0].microphones.empty());
    EXPECT_TRUE(loaded.devices->calls[0].speakers.empty());
    EXPECT_TRUE(loaded.features->calls.empty());
    EXPECT_EQ(loaded.files->read, std::vector<std::filesystem::path>{homePath()});
}

TEST(LocalConfigFileManager, ABadFileIsLoggedAndTheNextPlaceIsUsed)
{
    // Has to be in place before load, as the messages are written while the manager is being
    // constructed.
    foundation::ScopedLogCapture log;
    Loaded loaded;
    // Text where a Boolean belongs rejects this file. The data folder has none, so the search goes
    // on to the third place.
    loaded.files->files[homePath()] = R"({"corvanaapp": {"dev_args": {"disable_chat": "yes"}}})";
    loaded.files->files[systemPath()] = R"({"corvanaapp": {"enterprise_id": "77",
        "preferred_media": {"video_in": ["Cam"], "audio_in": ["Mic"], "audio_out": ["Speaker"]}}})";
    loaded.load();

    // The errors must name both the file and the dotted path of the key at fault; the info message
    // names the file that was used.
    EXPECT_TRUE(log->contains(foundation::LogLevel::error, homePath().string()));
    EXPECT_TRUE(log->contains(foundation::LogLevel::error, "corvanaapp.dev_args.disable_chat"));
    EXPECT_TRUE(log->contains(foundation::LogLevel::info, systemPath().string()));
    ASSERT_EQ(loaded.owner->ownerCalls.size(), 1u);
    EXPECT_EQ(loaded.owner->ownerCalls[0].enterpriseID, 77);
    ASSERT_EQ(loaded.devices->calls.size(), 1u);
    EXPECT_EQ(loaded.devices->calls[0].cameras, std::vector<std::string>{"Cam"});
    EXPECT_EQ(loaded.devices->calls[0].microphones, std::vector<std::string>{"Mic"});
    EXPECT_EQ(loaded.devices->calls[0].speakers, std::vector<std::string>{"Speaker"});
    EXPECT_EQ(loaded.files->read, (std::vector<std::filesystem::path>{homePath(), dataPath(), systemPath()}));
}

TEST(LocalConfigFileManager, NoValidFileAnywhereAppliesNothing)
{
    Loaded loaded;
    // Two kinds of rejection, a null section and broken JSON, with no file at all in the home
    // folder.
    loaded.files->files[dataPath()] = R"({"corvanaapp": null})";
    loaded.files->files[systemPath()] = "{";
    loaded.load();
    EXPECT_TRUE(loaded.owner->ownerCalls.empty());
    EXPECT_TRUE(loaded.devices->calls.empty());
    EXPECT_TRUE(loaded.features->calls.empty());
}

TEST(LocalConfigFileManager, ReadsARealFileInTheHomeFolder)
{
    // An ofstream creates the file but not the folder it lies in.
    std::filesystem::create_directories(homePath().parent_path());
    {
        // The stream is a temporary, closed and so flushed at the end of the statement; the text
        // is on disk before the reader opens the file.
        std::ofstream(homePath()) << R"({"corvanaapp": {"enterprise_id": 5}})";
    }
    auto owner = std::make_shared<FakeAppOwnerManager>();
    LocalConfigFileManager(std::make_shared<app::LocalConfigFileReader>(), owner,
                           std::make_shared<FakeDevicePolicy>(),
                           std::make_shared<FakeFeatureOverrideManager>());
    // Removed before the assertions, because a failed ASSERT returns at once and would leave the
    // file behind in the home folder.
    std::filesystem::remove(homePath());
    ASSERT_EQ(owner->ownerCalls.size(), 1u);
    EXPECT_EQ(owner->ownerCalls[0].enterpriseID, 5);
}

// The reader opens only a regular file of at most 1 MiB: a FIFO in the configuration's place would
// otherwise hang the start, a device or a huge file fill memory.
TEST(LocalConfigFileReader, ReadsOnlyARegularFileOfAtMostOneMebibyte)
{
    const auto folder = foundation::StandardPaths::home() / "config-reader";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "small") << R"({"corvanaapp": {}})";
    // One byte over the limit: 1048577 where 1048576 is the most allowed.
    std::ofstream(folder / "huge") << std::string(1024 * 1024 + 1, ' ');
    // mkfifo fails if the path already exists, so one left by an interrupted run is removed first.
    // Removing a path that is not there is no error.
    std::filesystem::remove(folder / "fifo");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        bool read;
        // Null means that no error may be logged. A missing file gives no contents but is not an
        // error, whereas a refused one is.
        const char* logged;
    };
    // The FIFO has no writer, so a plain blocking open for reading would never return. /dev/zero
    // has no end and reports a size of 0, so checking the size beforehand would not catch it.
    const Case cases[] = {
        {folder / "small", true, nullptr},
        {folder / "missing", false, nullptr},
        {folder / "fifo", false, "it is not a regular file"},
        {"/dev/zero", false, "it is not a regular file"},
        {folder / "huge", false, "it is larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        // A new capture for each row, so the count of errors covers this path alone.
        foundation::ScopedLogCapture log;
        EXPECT_EQ(app::LocalConfigFileReader().contents(c.path).has_value(), c.read);
        if (c.logged)
            EXPECT_TRUE(log->contains(foundation::LogLevel::error, c.logged));
        else
            EXPECT_EQ(log->count(foundation::LogLevel::error), 0u);
    }
    std::filesystem::remove_all(folder);
}
