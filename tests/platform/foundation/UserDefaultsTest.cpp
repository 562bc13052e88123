#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaultsFile.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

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

std::string uniqueSuite(std::string_view base)
{
    static int counter = 0;
    return "test." + std::string(base) + "." + std::to_string(getpid()) + "." + std::to_string(++counter);
}

std::string readText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

json readJson(const std::filesystem::path& path)
{
    return json::parse(readText(path));
}

void writeText(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

TEST(UserDefaultsTest, AbsentValuesAndTypedReads)
{
    UserDefaults defaults(uniqueSuite("typed"));
    EXPECT_FALSE(defaults.boolForKey("missing"));
    EXPECT_EQ(defaults.integer("missing"), 0);
    EXPECT_EQ(defaults.doubleForKey("missing"), 0);
    EXPECT_FALSE(defaults.string("missing"));
    EXPECT_FALSE(defaults.data("missing"));
    EXPECT_FALSE(defaults.array("missing"));
    EXPECT_FALSE(defaults.dictionary("missing"));
    EXPECT_FALSE(defaults.object("missing"));

    defaults.set(true, "bool");
    defaults.set(7, "int");
    defaults.set(2.75, "double");
    defaults.set("hello", "string");
    defaults.set(Data{1, 2, 3}, "data");
    defaults.set(std::vector<std::string>{"a", "b"}, "strings");
    defaults.set(PropertyArray{"a", 1}, "mixed");
    defaults.set(PropertyDictionary{{"k", 1}}, "dict");
    EXPECT_TRUE(defaults.boolForKey("bool"));
    EXPECT_EQ(defaults.integer("int"), 7);
    EXPECT_EQ(defaults.doubleForKey("double"), 2.75);
    EXPECT_EQ(defaults.string("string"), "hello");
    EXPECT_EQ(defaults.data("data"), (Data{1, 2, 3}));
    EXPECT_EQ(defaults.stringArray("strings"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(defaults.stringArray("mixed")) << "an array with a number is no array of strings";
    EXPECT_EQ(defaults.dictionary("dict"), (PropertyDictionary{{"k", 1}}));

    // Reads of another type: strings are no numbers' text and vice versa, as the platform does.
    EXPECT_FALSE(defaults.string("int"));
    EXPECT_FALSE(defaults.data("string"));
    EXPECT_EQ(defaults.integer("double"), 2);
    EXPECT_EQ(defaults.doubleForKey("int"), 7);
    EXPECT_EQ(defaults.integer("bool"), 1);
    EXPECT_TRUE(defaults.boolForKey("int"));
    EXPECT_FALSE(defaults.boolForKey("data"));

    // Bool keys stored as text follow the platform's text rule.
    const std::pair<const char*, bool> texts[] = {{"YES", true}, {" true", true},  {"1", true},
                                                  {"NO", false}, {"false", false}, {"", false}};
    for (auto [text, expected] : texts) {
        defaults.set(text, "allowUpdates");
        EXPECT_EQ(defaults.boolForKey("allowUpdates"), expected) << text;
    }
    defaults.set(" 12abc", "numberText");
    EXPECT_EQ(defaults.integer("numberText"), 12);
    defaults.set(1e300, "hugeDouble");
    EXPECT_EQ(defaults.integer("hugeDouble"), std::numeric_limits<std::int64_t>::max());

    defaults.removeObject("int");
    EXPECT_FALSE(defaults.object("int"));
    defaults.set(std::nullopt, "bool");
    EXPECT_FALSE(defaults.object("bool"));
}

TEST(UserDefaultsTest, RegisteredValuesAnswerReadsButAreNeverWritten)
{
    const auto suite = uniqueSuite("registered");
    UserDefaults defaults(suite);
    defaults.registerDefaults({{"NSApplicationCrashOnExceptions", true}, {"delay", 300}});
    EXPECT_TRUE(defaults.boolForKey("NSApplicationCrashOnExceptions"));
    EXPECT_EQ(defaults.integer("delay"), 300);

    defaults.set(5, "delay");
    EXPECT_EQ(defaults.integer("delay"), 5) << "a stored value hides the registered one";
    ASSERT_TRUE(defaults.synchronize());
    const json onDisk = readJson(UserDefaults::filePath(suite));
    EXPECT_EQ(onDisk, json({{"delay", 5}})) << onDisk.dump();

    defaults.removeObject("delay");
    EXPECT_EQ(defaults.integer("delay"), 300) << "removing the stored value shows the registered one again";
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(readJson(UserDefaults::filePath(suite)), json::object());
    EXPECT_EQ(defaults.dictionaryRepresentation(),
              (PropertyDictionary{{"NSApplicationCrashOnExceptions", true}, {"delay", 300}}));
}

TEST(UserDefaultsTest, FileIsPrivateAtomicAndReadBack)
{
    const auto suite = uniqueSuite("file");
    {
        UserDefaults defaults(suite);
        defaults.set("meeting", "lastEnteredMeetingID");
        defaults.set(Date::withTimeIntervalSince1970(1.5e9), "when");
        defaults.set(Data{9, 8}, "archive");
        // No synchronize: the last object of the suite writes what is pending.
    }
    const auto path = UserDefaults::filePath(suite);
    struct stat fileInfo {};
    struct stat folderInfo {};
    ASSERT_EQ(::stat(path.c_str(), &fileInfo), 0);
    ASSERT_EQ(::stat(path.parent_path().c_str(), &folderInfo), 0);
    EXPECT_EQ(fileInfo.st_mode & 0777, 0600u);
    EXPECT_EQ(folderInfo.st_mode & 0777, 0700u);
    EXPECT_EQ(path.parent_path(), StandardPaths::appConfig());
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        if (entry.path().string().starts_with(path.string() + ".")) {
            EXPECT_EQ(entry.path().string(), path.string() + ".lock") << "no temporary file is left behind";
        }
    }

    UserDefaults reopened(suite);
    EXPECT_EQ(reopened.string("lastEnteredMeetingID"), "meeting");
    EXPECT_EQ(reopened.object("when"), PropertyValue(Date::withTimeIntervalSince1970(1.5e9)));
    EXPECT_EQ(reopened.data("archive"), (Data{9, 8}));
}

TEST(UserDefaultsTest, ChangesAreWrittenSoonAfterAndTogether)
{
    TestClock clock;
    const auto suite = uniqueSuite("coalesced");
    const auto path = UserDefaults::filePath(suite);
    UserDefaults defaults(suite);
    defaults.set(1, "a");
    clock.advance(50);
    defaults.set(2, "b");
    EXPECT_FALSE(std::filesystem::exists(path)) << "not written at once";
    clock.advance(static_cast<int>(UserDefaults::kWriteDelay * 1000));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(readJson(path), json({{"a", 1}, {"b", 2}}));

    // A later change schedules another write.
    defaults.set(3, "a");
    clock.advance(static_cast<int>(UserDefaults::kWriteDelay * 1000));
    EXPECT_EQ(readJson(path)["a"], 3);
}

TEST(UserDefaultsTest, AWriteDroppedWithItsRunLoopIsScheduledAgain)
{
    const auto suite = uniqueSuite("dropped");
    const auto path = UserDefaults::filePath(suite);
    UserDefaults defaults(suite);
    {
        TestClock first;
        defaults.set(1, "a");
    } // the test clock empties the loop: the queued write is gone
    TestClock second;
    defaults.set(2, "b");
    second.advance(static_cast<int>(UserDefaults::kWriteDelay * 1000));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(readJson(path), json({{"a", 1}, {"b", 2}}));
}

TEST(UserDefaultsTest, TwoObjectsOfOneSuiteAgreeAndObserveEachOther)
{
    TestClock clock;
    const auto suite = uniqueSuite("shared");
    UserDefaults first(suite);
    UserDefaults second(suite);
    std::vector<std::optional<PropertyValue>> seen;
    auto observation =
        first.observe("hideMenu", [&](const std::optional<PropertyValue>& value) { seen.push_back(value); });

    second.set(true, "hideMenu");
    EXPECT_TRUE(first.boolForKey("hideMenu"));
    EXPECT_TRUE(seen.empty()) << "observers run on the main queue, after the change";
    clock.runUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], PropertyValue(true));

    second.set(true, "hideMenu");
    second.set("other key", "unrelated");
    clock.runUntilIdle();
    EXPECT_EQ(seen.size(), 1u) << "an equal value and another key report nothing";

    second.removeObject("hideMenu");
    first.registerDefaults({{"hideMenu", false}});
    clock.runUntilIdle();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], std::nullopt);
    EXPECT_EQ(seen[2], PropertyValue(false)) << "a registration that changes the value read is a change";

    // Ending observation, also with a delivery already queued.
    second.set(true, "hideMenu");
    observation.invalidate();
    second.set(false, "hideMenu");
    clock.runUntilIdle();
    EXPECT_EQ(seen.size(), 3u);
}

TEST(UserDefaultsTest, ObserverTokenLifetimeAndReentrantBlocks)
{
    TestClock clock;
    UserDefaults defaults(uniqueSuite("tokens"));
    int calls = 0;
    {
        auto observation = defaults.observe("k", [&](const auto&) { ++calls; });
        defaults.set(1, "k");
        clock.runUntilIdle();
        EXPECT_EQ(calls, 1);
    }
    defaults.set(2, "k");
    clock.runUntilIdle();
    EXPECT_EQ(calls, 1) << "a destroyed token ends observation";

    // A block may write defaults and end its own observation.
    std::optional<UserDefaults::Observation> selfEnding;
    selfEnding = defaults.observe("k", [&](const std::optional<PropertyValue>& value) {
        ++calls;
        defaults.set(*value, "copy");
        selfEnding.reset();
    });
    defaults.set(3, "k");
    clock.runUntilIdle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(defaults.integer("copy"), 3);
    defaults.set(4, "k");
    clock.runUntilIdle();
    EXPECT_EQ(calls, 2);
}

TEST(UserDefaultsTest, AFileThatIsNotJsonIsMovedAsideAndTheSuiteStartsEmpty)
{
    auto sink = std::make_unique<testsupport::LogCapture>();
    const auto suite = uniqueSuite("broken");
    const auto path = UserDefaults::filePath(suite);
    const std::string garbage = "{\"lastEnteredMeetingID\": \"123\", oops";
    writeText(path, garbage);

    UserDefaults defaults(suite);
    EXPECT_FALSE(defaults.object("lastEnteredMeetingID"));
    EXPECT_TRUE(sink->contains(LogLevel::error, "is not valid JSON"));
    sink.reset();

    std::vector<std::filesystem::path> asides;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        if (entry.path().filename().string().starts_with(path.filename().string() + ".invalid-"))
            asides.push_back(entry.path());
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(readText(asides[0]), garbage) << "what the user had is kept";

    defaults.set("fresh", "k");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(readJson(path), json({{"k", "fresh"}}));
}

// A write killed between its temporary file and the rename leaves the temporary behind; the next load
// of the suite removes it, unless a writer holds the file's lock right then (its temporary is live).
TEST(UserDefaultsTest, TemporariesOfWritesThatDiedAreRemovedAtTheNextLoad)
{
    const auto suite = uniqueSuite("crashed");
    const auto path = UserDefaults::filePath(suite);
    writeText(path, R"({"kept": "yes"})");
    const std::string base = path.string();
    for (const char* name : {".Ab3dE9", ".zz99QQ"})
        writeText(base + name, std::string(1 << 16, '{'));
    // Not ours: other suffixes, and a folder or a link of the temporaries' form.
    for (const char* name : {".invalid-20260101-000000", ".lock", ".abc", ".backup7"})
        writeText(base + name, "x");
    std::filesystem::create_directory(base + ".Folder");
    std::filesystem::create_symlink(path, base + ".Link00");

    {
        // A writer of another process holds the lock: its temporary may be the one being written.
        int lock = ::open((base + ".lock").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        EXPECT_EQ(detail::removeStaleTemporaries(path), 0);
        EXPECT_TRUE(std::filesystem::exists(base + ".Ab3dE9"));
        ::close(lock);
    }

    UserDefaults defaults(suite);
    EXPECT_EQ(defaults.string("kept"), "yes");
    for (const char* name : {".Ab3dE9", ".zz99QQ"})
        EXPECT_FALSE(std::filesystem::exists(base + name)) << name;
    for (const char* name : {".invalid-20260101-000000", ".lock", ".abc", ".backup7", ".Folder", ".Link00"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(base + name))) << name;
}

TEST(UserDefaultsTest, AFileNestedTooDeeplyIsMovedAsideWithoutCrashing)
{
    const auto suite = uniqueSuite("deep");
    const auto path = UserDefaults::filePath(suite);
    writeText(path, "{\"k\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
    UserDefaults defaults(suite);
    EXPECT_FALSE(defaults.object("k"));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(UserDefaultsTest, EntriesItCannotReadAreKeptAsTheyStand)
{
    const auto suite = uniqueSuite("foreign");
    const auto path = UserDefaults::filePath(suite);
    writeText(path, R"({"nothing": null, "odd": [1, null], "n": 4})");
    UserDefaults defaults(suite);
    EXPECT_FALSE(defaults.object("nothing"));
    EXPECT_EQ(defaults.integer("n"), 4);
    defaults.set(5, "m");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(readJson(path), json::parse(R"({"nothing": null, "odd": [1, null], "n": 4, "m": 5})"));
    // Setting such a key replaces it.
    defaults.set("now readable", "odd");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(readJson(path)["odd"], "now readable");
}

TEST(UserDefaultsTest, AnotherWriterOfTheFileIsSeenAtTheNextAccess)
{
    TestClock clock;
    const auto suite = uniqueSuite("external");
    const auto path = UserDefaults::filePath(suite);
    UserDefaults defaults(suite);
    defaults.set(1, "mine");
    ASSERT_TRUE(defaults.synchronize());
    std::vector<std::optional<PropertyValue>> seen;
    auto observation = defaults.observe("theirs", [&](const auto& value) { seen.push_back(value); });

    // Another program replaces the file, as our own writer does.
    auto replacement = path.string() + ".other";
    writeText(replacement, R"({"mine": 1, "theirs": "hello"})");
    std::filesystem::rename(replacement, path);

    EXPECT_EQ(defaults.string("theirs"), "hello");
    clock.runUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], PropertyValue("hello"));
}

TEST(UserDefaultsTest, RemovePersistentDomainClearsStoredValuesOfAnySuite)
{
    TestClock clock;
    const auto suite = uniqueSuite("domain");
    const auto other = uniqueSuite("domain-other");
    UserDefaults defaults(suite);
    defaults.registerDefaults({{"registered", 1}});
    defaults.set("x", "a");
    defaults.set("y", "b");
    std::vector<std::optional<PropertyValue>> seen;
    auto observation = defaults.observe("a", [&](const auto& value) { seen.push_back(value); });
    {
        UserDefaults closed(other);
        closed.set(1, "k");
    }

    defaults.removePersistentDomain(suite);
    EXPECT_FALSE(defaults.object("a"));
    EXPECT_FALSE(defaults.object("b"));
    EXPECT_EQ(defaults.integer("registered"), 1) << "registered values stay";
    EXPECT_EQ(readJson(UserDefaults::filePath(suite)), json::object());
    clock.runUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::nullopt);

    defaults.removePersistentDomain(other);
    EXPECT_EQ(readJson(UserDefaults::filePath(other)), json::object());
    EXPECT_FALSE(UserDefaults(other).object("k"));
}

TEST(UserDefaultsTest, StandardIsTheApplicationSuite)
{
    EXPECT_EQ(UserDefaults::standard()->suiteName(), "com.corvananet.Zelk");
    EXPECT_EQ(UserDefaults::standard().get(), UserDefaults::standard().get());
    EXPECT_FALSE(UserDefaults::isValidSuiteName(""));
    EXPECT_FALSE(UserDefaults::isValidSuiteName(".."));
    EXPECT_FALSE(UserDefaults::isValidSuiteName("a/b"));
    EXPECT_TRUE(UserDefaults::isValidSuiteName("com.corvananet.Zelk"));
}

TEST(UserDefaultsTest, ConcurrentWritersAndReaders)
{
    const auto suite = uniqueSuite("threads");
    UserDefaults defaults(suite);
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.emplace_back([&, writer] {
            UserDefaults own(suite); // another object of the same suite, on another thread
            for (int round = 0; round < 50; ++round) {
                own.set(round, "writer" + std::to_string(writer));
                (void)own.integer("writer" + std::to_string((writer + 1) % 4));
            }
        });
    }
    for (auto& writer : writers)
        writer.join();
    ASSERT_TRUE(defaults.synchronize());
    const json onDisk = readJson(UserDefaults::filePath(suite));
    for (int writer = 0; writer < 4; ++writer)
        EXPECT_EQ(onDisk["writer" + std::to_string(writer)], 49) << writer;
}

// The second process of the test below: runs only when started by it.
TEST(UserDefaultsChildProcess, DISABLED_WritesTheSharedSuite)
{
    const char* config = std::getenv("CORVANA_TEST_CONFIG_HOME");
    const char* suite = std::getenv("CORVANA_TEST_SUITE");
    ASSERT_TRUE(config && suite);
    setenv("XDG_CONFIG_HOME", config, 1);
    UserDefaults defaults(suite);
    EXPECT_EQ(defaults.string("fromParent"), "hello child");
    defaults.set(42, "fromChild");
    defaults.set("child wins", "contested");
    EXPECT_TRUE(defaults.synchronize());
    // Never synchronized and never destroyed: written when the process exits.
    UserDefaults::standard()->set("written at exit", "childExit");
}

TEST(UserDefaultsTest, TwoProcessesSeeEachOthersWrites)
{
    const auto suite = uniqueSuite("processes");
    UserDefaults defaults(suite);
    defaults.set("hello child", "fromParent");
    defaults.set("parent", "contested");
    ASSERT_TRUE(defaults.synchronize());
    defaults.set(true, "pendingInParent"); // not yet written while the child runs

    const std::string config = std::getenv("XDG_CONFIG_HOME");
    const std::string configVariable = "CORVANA_TEST_CONFIG_HOME=" + config;
    const std::string suiteVariable = "CORVANA_TEST_SUITE=" + suite;
    std::vector<std::string> environment{configVariable, suiteVariable};
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char*> environmentPointers;
    for (auto& entry : environment)
        environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=UserDefaultsChildProcess.DISABLED_WritesTheSharedSuite";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* arguments[] = {program.data(), filter.data(), disabled.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environmentPointers.data()),
              0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";

    EXPECT_EQ(defaults.integer("fromChild"), 42);
    EXPECT_EQ(defaults.string("contested"), "child wins");
    EXPECT_TRUE(defaults.boolForKey("pendingInParent")) << "our own unwritten change survives the reload";
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(readJson(UserDefaults::filePath(suite)), json({{"fromParent", "hello child"},
                                                             {"contested", "child wins"},
                                                             {"fromChild", 42},
                                                             {"pendingInParent", true}}))
        << "the write merged the child's keys with ours";
    EXPECT_EQ(UserDefaults(UserDefaults::kStandardSuiteName).string("childExit"), "written at exit");
}
