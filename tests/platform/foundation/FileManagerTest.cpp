/*
 * Runs FileManager on real files, mostly in scratch folders, and checks both what it returns and
 * what it leaves on disk. Failures come back as values, so tests compare error codes with
 * std::errc, while modes and link targets are read through std::filesystem as an independent view.
 * The tests of standard folders steer the lookup with environment variables set before the call.
 * Checks that need an ordinary user or a second file system skip themselves where there is none.
 */
#include "platform/foundation/FileManager.h"
#include "platform/foundation/StandardPaths.h"

#include "tests/platform/foundation/FilesTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>

using namespace foundation;
using filestest::ScopedEnvironment;
using filestest::ScratchFolder;
namespace fs = std::filesystem;

namespace {

FileManager& files()
{
    return FileManager::defaultManager();
}

fs::perms permissionsOf(const fs::path& path)
{
    // symlink_status does not follow links, so for a link this gives the mode of the link itself
    // and not of its target.
    return fs::symlink_status(path).permissions();
}

std::string textOf(const fs::path& path)
{
    auto data = files().contents(path);
    // The marker keeps an unreadable file apart from an empty one, which gives "".
    return data ? stringFromData(*data) : "<absent>";
}

} // namespace

TEST(FileManagerTest, AtomicWriteReplacesContentsKeepsPermissionsAndLeavesNoTemporaryFile)
{
    ScratchFolder folder("atomic");
    const auto file = folder / "settings.json";

    ASSERT_TRUE(files().write(dataFromString("first"), file));
    EXPECT_EQ(textOf(file), "first");
    EXPECT_EQ(permissionsOf(file), static_cast<fs::perms>(0644)) << "a new file is 0644";

    // 0600 differs from the 0644 of a new file, so a replacement that simply created a fresh file
    // would be noticed.
    ASSERT_TRUE(files().setPosixPermissions(file, static_cast<fs::perms>(0600)));
    ASSERT_TRUE(files().write(dataFromString("second, longer"), file));
    EXPECT_EQ(textOf(file), "second, longer");
    EXPECT_EQ(permissionsOf(file), static_cast<fs::perms>(0600)) << "a replaced file keeps its permissions";

    // 0640 is neither the new-file mode nor the current 0600, so it can come only from the
    // argument. The empty data also shows that the old text is replaced when nothing is written.
    ASSERT_TRUE(files().createFile(file, dataFromString(""), static_cast<fs::perms>(0640)));
    EXPECT_EQ(textOf(file), "");
    EXPECT_EQ(permissionsOf(file), static_cast<fs::perms>(0640)) << "asked-for permissions win";

    // The listing includes hidden names, so a leftover temporary file would appear here even if
    // its name began with a dot.
    EXPECT_EQ(files().contentsOfDirectory(folder.path()), (std::vector<std::string>{"settings.json"}));
}

TEST(FileManagerTest, WritesInPlaceTruncatingTheOldContents)
{
    ScratchFolder folder("in-place");
    const auto file = folder / "log.txt";
    ASSERT_TRUE(files().write(dataFromString("a long first text"), file, WriteMode::inPlace));
    // The second text is shorter on purpose: 5 bytes written over 17 without truncation would
    // leave "shortg first text".
    ASSERT_TRUE(files().write(dataFromString("short"), file, WriteMode::inPlace));
    EXPECT_EQ(textOf(file), "short");
}

TEST(FileManagerTest, FailedWritesAndReadsComeBackAsValuesNamingThePath)
{
    ScratchFolder folder("failures");
    const auto inMissingFolder = folder / "missing" / "file";
    // Both modes must report the path the caller asked for, whatever other file a mode may use on
    // the way.
    for (auto mode : {WriteMode::atomic, WriteMode::inPlace}) {
        auto result = files().write(dataFromString("x"), inMissingFolder, mode);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.errorCode(), std::errc::no_such_file_or_directory);
        EXPECT_NE(result.description().find(inMissingFolder.string()), std::string::npos)
            << result.description();
    }
    EXPECT_FALSE(files().write(dataFromString("x"), folder.path()));

    // The buffer starts with text so that a read which cleared it before failing would be caught.
    Data data = dataFromString("untouched");
    auto missing = files().readData(folder / "nothing", data);
    EXPECT_EQ(missing.errorCode(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(stringFromData(data), "untouched") << "a failed read leaves the buffer alone";
    EXPECT_EQ(files().contents(folder / "nothing"), std::nullopt);
    EXPECT_EQ(files().contents(folder.path()), std::nullopt) << "a folder has no contents";
    // contents reduces every failure seen here to nullopt; readData is the call that keeps the
    // reason.
    EXPECT_EQ(files().readData(folder.path(), data).errorCode(), std::errc::is_a_directory);
}

TEST(FileManagerTest, ReadsBinaryContentsWhole)
{
    ScratchFolder folder("binary");
    Data data(200000);
    // Multiplying by 7 and keeping the low 8 bits runs through all 256 byte values before
    // repeating, since 7 is odd: index 1 gives 7, index 37 gives 259 - 256 = 3. Zeros and line
    // ends thus occur throughout, and a read that treated the data as text would not match.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    data[10] = 0;
    ASSERT_TRUE(files().write(data, folder / "blob"));
    EXPECT_EQ(files().contents(folder / "blob"), data);
}

// What is not a regular file is refused at once, never waited for (a FIFO without a writer) or read
// without end (a device); a size bound holds however large the file says it is.
TEST(FileManagerTest, ReadsOnlyRegularFilesAndNoMoreThanTheBound)
{
    ScratchFolder folder("not-files");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    ASSERT_TRUE(files().write(Data(4096, 'x'), folder / "4k"));
    struct Case {
        std::filesystem::path path;
        std::optional<std::size_t> bound;
        std::errc expected; // errc() for a read that succeeds
    };
    // The pair 4095 and 4096 fixes the edge for a 4096-byte file: a bound equal to the size still
    // succeeds, one byte less is refused. The device appears with and without a bound because a
    // bound must not make it acceptable.
    const Case cases[] = {
        {folder / "fifo", std::nullopt, std::errc::invalid_argument},
        {"/dev/zero", std::nullopt, std::errc::invalid_argument},
        {"/dev/zero", 1024, std::errc::invalid_argument},
        {folder / "4k", 4095, std::errc::file_too_large},
        {folder / "4k", 4096, std::errc()},
        {"/proc/self/status", 16, std::errc::file_too_large}, // says it is empty, holds more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string() + " bound " + (c.bound ? std::to_string(*c.bound) : "none"));
        Data data;
        auto result = files().readData(c.path, data, c.bound);
        // Comparing plain numbers lets one check cover success as well, since errc() and a clear
        // error code both have the value 0.
        EXPECT_EQ(result.errorCode().value(), static_cast<int>(c.expected)) << result.description();
    }
}

TEST(FileManagerTest, CreatesFoldersWithOrWithoutTheirParents)
{
    ScratchFolder folder("folders");
    const auto nested = folder / "a/b/c";

    // With two parent levels absent, mustExist has to fail and not build them.
    EXPECT_EQ(files().createDirectory(nested, IntermediateDirectories::mustExist).errorCode(),
              std::errc::no_such_file_or_directory);
    ASSERT_TRUE(
        files().createDirectory(nested, IntermediateDirectories::create, static_cast<fs::perms>(0700)));
    bool isDirectory = false;
    // isDirectory starts false, so the true checked next must have been set by this call.
    EXPECT_TRUE(files().fileExists(nested, isDirectory));
    EXPECT_TRUE(isDirectory);
    EXPECT_EQ(permissionsOf(folder / "a"), static_cast<fs::perms>(0700))
        << "made parents get the permissions";
    EXPECT_TRUE(files().createDirectory(nested, IntermediateDirectories::create))
        << "an existing folder is fine";
    // For a folder that is already there the two modes part: create accepts it, so it can be
    // repeated, while mustExist reports file_exists.
    EXPECT_EQ(files().createDirectory(nested, IntermediateDirectories::mustExist).errorCode(),
              std::errc::file_exists);

    ASSERT_TRUE(files().createDirectory(folder / "single", IntermediateDirectories::mustExist,
                                        static_cast<fs::perms>(0700)));
    EXPECT_EQ(permissionsOf(folder / "single"), static_cast<fs::perms>(0700));

    ASSERT_TRUE(files().write(dataFromString("x"), folder / "file"));
    EXPECT_EQ(files().createDirectory(folder / "file/below", IntermediateDirectories::create).errorCode(),
              std::errc::not_a_directory);
    // Here the last component itself is a plain file. The create mode accepts an existing folder,
    // but it must not take just any existing item for one.
    EXPECT_EQ(files().createDirectory(folder / "file", IntermediateDirectories::create).errorCode(),
              std::errc::not_a_directory);
}

TEST(FileManagerTest, DesktopBaseFoldersThisProgramMakesAreTheUsersAlone)
{
    ScratchFolder folder("xdg");
    // All four base folders lie under "home", which does not exist yet, so the calls below have to
    // make the whole chain. The state path ends in a slash on purpose.
    ScopedEnvironment config("XDG_CONFIG_HOME", (folder / "home/.config").string());
    ScopedEnvironment data("XDG_DATA_HOME", (folder / "home/.local/share").string());
    ScopedEnvironment state("XDG_STATE_HOME", (folder / "home/.local/state/").string());
    ScopedEnvironment cache("XDG_CACHE_HOME", (folder / "home/.cache").string());
    const auto privateFolder = static_cast<fs::perms>(0700);
    // The umask can be read only by setting it, so it is set to 0 and put back at once. It belongs
    // to the whole process, and files made in between would get wider modes.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    // With a umask of 0022 this stays 0755; with 0027 it becomes 0750.
    const auto defaultFolder = static_cast<fs::perms>(0755 & ~umask);

    // Made as parents of a folder of their own, with or without asked-for permissions.
    ASSERT_TRUE(files().createDirectory(StandardPaths::configHome() / "corvana/autostart",
                                        IntermediateDirectories::create));
    EXPECT_EQ(permissionsOf(folder / "home"), privateFolder) << "a folder on the way to a base folder";
    EXPECT_EQ(permissionsOf(folder / "home/.config"), privateFolder);
    EXPECT_EQ(permissionsOf(folder / "home/.config/corvana"), defaultFolder)
        << "below the base folder the default holds";
    // The asked-for 0750 applies below the base folder, while the base folder and the parents made
    // on the way to it stay 0700.
    ASSERT_TRUE(files().createDirectory(StandardPaths::stateHome() / "corvana/logs",
                                        IntermediateDirectories::create, static_cast<fs::perms>(0750)));
    EXPECT_EQ(permissionsOf(folder / "home/.local"), privateFolder);
    // A path with a final slash has an empty last component, so comparing it unchanged with the
    // folder being made would miss the match.
    EXPECT_EQ(permissionsOf(folder / "home/.local/state"), privateFolder) << "written with a final slash";
    EXPECT_EQ(permissionsOf(folder / "home/.local/state/corvana"), static_cast<fs::perms>(0750));
    // Made themselves.
    ASSERT_TRUE(files().createDirectory(StandardPaths::cacheHome(), IntermediateDirectories::create));
    EXPECT_EQ(permissionsOf(folder / "home/.cache"), privateFolder);

    // A base folder that another program made keeps its mode; a folder beside the base folders gets the
    // default.
    fs::create_directory(folder / "home/.local/share");
    // The mode is set explicitly because create_directory is subject to the umask. It also has to
    // differ from 0700, or the check below could not tell a kept mode from a changed one.
    fs::permissions(folder / "home/.local/share", static_cast<fs::perms>(0755));
    ASSERT_TRUE(
        files().createDirectory(StandardPaths::dataHome() / "corvana", IntermediateDirectories::create));
    EXPECT_EQ(permissionsOf(folder / "home/.local/share"), static_cast<fs::perms>(0755));
    ASSERT_TRUE(files().createDirectory(folder / "home/Documents", IntermediateDirectories::create));
    EXPECT_EQ(permissionsOf(folder / "home/Documents"), defaultFolder);
}

TEST(FileManagerTest, RemovesFilesTreesAndLinksButNotWhatLinksPointAt)
{
    ScratchFolder folder("remove");
    ASSERT_TRUE(files().createDirectory(folder / "tree/inner", IntermediateDirectories::create));
    ASSERT_TRUE(files().write(dataFromString("x"), folder / "tree/inner/file"));
    ASSERT_TRUE(files().write(dataFromString("kept"), folder / "target"));
    fs::create_symlink(folder / "target", folder / "link");

    // The tree is not empty, so removal has to descend into it.
    EXPECT_TRUE(files().removeItem(folder / "tree"));
    EXPECT_FALSE(files().fileExists(folder / "tree"));
    EXPECT_TRUE(files().removeItem(folder / "link"));
    EXPECT_EQ(textOf(folder / "target"), "kept");
    // Removing something already gone is an error, not a silent success.
    EXPECT_EQ(files().removeItem(folder / "tree").errorCode(), std::errc::no_such_file_or_directory);

    // fileExists reports false for this link although the link is there, so removeItem cannot use
    // it as a test for whether there is something to remove.
    fs::create_symlink(folder / "gone", folder / "dangling");
    EXPECT_FALSE(files().fileExists(folder / "dangling")) << "exists follows links";
    EXPECT_TRUE(files().removeItem(folder / "dangling")) << "but a dangling link can still be removed";
}

TEST(FileManagerTest, MovesAndCopiesWithoutEverOverwriting)
{
    ScratchFolder folder("move-copy");
    ASSERT_TRUE(files().createDirectory(folder / "Payload.bundle/bin", IntermediateDirectories::create));
    ASSERT_TRUE(files().write(dataFromString("#!/bin/sh\n"), folder / "Payload.bundle/bin/tool",
                              WriteMode::atomic, static_cast<fs::perms>(0755)));
    // The link is relative, so in a copy it leads to the copy's own tool. The check below compares
    // its text, which would differ if copying resolved or rewrote it.
    fs::create_symlink("bin/tool", folder / "Payload.bundle/current");

    ASSERT_TRUE(files().copyItem(folder / "Payload.bundle", folder / "Copy.bundle"));
    EXPECT_EQ(textOf(folder / "Copy.bundle/bin/tool"), "#!/bin/sh\n");
    EXPECT_TRUE(files().isExecutableFile(folder / "Copy.bundle/bin/tool")) << "permissions are copied";
    EXPECT_TRUE(fs::is_symlink(folder / "Copy.bundle/current")) << "links stay links";
    EXPECT_EQ(fs::read_symlink(folder / "Copy.bundle/current"), "bin/tool");

    ASSERT_TRUE(files().write(dataFromString("mine"), folder / "existing"));
    EXPECT_EQ(files().copyItem(folder / "Payload.bundle", folder / "existing").errorCode(),
              std::errc::file_exists);
    // A plain rename of a folder onto a file fails with not_a_directory; file_exists tells the
    // caller that the destination is taken.
    EXPECT_EQ(files().moveItem(folder / "Copy.bundle", folder / "existing").errorCode(),
              std::errc::file_exists);
    EXPECT_EQ(textOf(folder / "existing"), "mine");
    EXPECT_TRUE(files().fileExists(folder / "Copy.bundle")) << "a refused move leaves the source";

    ASSERT_TRUE(files().moveItem(folder / "Copy.bundle", folder / "Moved.bundle"));
    EXPECT_FALSE(files().fileExists(folder / "Copy.bundle"));
    EXPECT_EQ(textOf(folder / "Moved.bundle/bin/tool"), "#!/bin/sh\n");
    EXPECT_EQ(files().moveItem(folder / "nothing", folder / "elsewhere").errorCode(),
              std::errc::no_such_file_or_directory);
}

TEST(FileManagerTest, ListsFoldersSortedAndReportsAttributes)
{
    ScratchFolder folder("list");
    // The names are created out of order so that a listing in creation order would not pass as
    // sorted.
    for (const char* name : {"b.log", "a.log", ".hidden"})
        ASSERT_TRUE(files().write(dataFromString("12345"), folder / name));
    ASSERT_TRUE(files().createDirectory(folder / "sub", IntermediateDirectories::mustExist));
    fs::create_symlink("a.log", folder / "link");

    // The order is by character code, which puts the dot of ".hidden" before the letters. Links
    // are listed by their own name.
    EXPECT_EQ(files().contentsOfDirectory(folder.path()),
              (std::vector<std::string>{".hidden", "a.log", "b.log", "link", "sub"}));
    EXPECT_EQ(files().contentsOfDirectory(folder / "a.log"), std::nullopt);
    EXPECT_EQ(files().contentsOfDirectory(folder / "missing"), std::nullopt);

    auto file = files().attributesOfItem(folder / "a.log");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->type, FileType::regular);
    EXPECT_EQ(file->size, 5u);
    EXPECT_EQ(file->ownerAccountID, ::getuid());
    EXPECT_EQ(files().attributesOfItem(folder / "sub")->type, FileType::directory);
    // The attributes describe the link itself; following it to "a.log" would give a regular file.
    EXPECT_EQ(files().attributesOfItem(folder / "link")->type, FileType::symbolicLink);
    EXPECT_EQ(files().attributesOfItem(folder / "missing"), std::nullopt);

    // The extra 250 ms make the comparison fail if the date were cut to whole seconds on the way
    // to disk or back.
    const auto date = std::chrono::system_clock::time_point(std::chrono::seconds(1500000000)) +
                      std::chrono::milliseconds(250);
    ASSERT_TRUE(files().setModificationDate(folder / "a.log", date));
    EXPECT_EQ(files().attributesOfItem(folder / "a.log")->modificationDate, date);
}

TEST(FileManagerTest, WritabilityFollowsPermissions)
{
    ScratchFolder folder("writable");
    ASSERT_TRUE(files().write(dataFromString("x"), folder / "file"));
    EXPECT_TRUE(files().isWritableFile(folder / "file"));
    EXPECT_TRUE(files().isReadableFile(folder / "file"));
    EXPECT_FALSE(files().isExecutableFile(folder / "file"));
    EXPECT_FALSE(files().isWritableFile(folder / "missing"));
    EXPECT_TRUE(files().isWritableFile(folder.path()));
    // Permission bits do not stop root from writing, so the read-only check would fail for it. The
    // checks above do not depend on the user and run first.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write to read-only files";
    ASSERT_TRUE(files().setPosixPermissions(folder / "file", static_cast<fs::perms>(0444)));
    EXPECT_FALSE(files().isWritableFile(folder / "file"));
}

TEST(FileManagerTest, ExpandsTildes)
{
    const std::string home = StandardPaths::home().string();
    // A tilde counts just at the start, alone or with a user name. An unknown user leaves the path
    // as it was, and a tilde further on is an ordinary character. The "~root" case expects root's
    // home to be "/root".
    const struct {
        const char* path;
        std::string expanded;
    } cases[] = {
        {"~", home},
        {"~/Velmora/zelk/images", home + "/Velmora/zelk/images"},
        {"~root/x", "/root/x"},
        {"~no-such-user-here/x", "~no-such-user-here/x"},
        {"/absolute/~", "/absolute/~"},
        {"relative", "relative"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files().expandingTildeInPath(c.path), c.expanded) << c.path;
}

TEST(FileManagerTest, MapsTheAppFoldersToTheDesktopFolders)
{
    // The expected paths are the desktop defaults below the temporary home, each followed by the
    // program's own folder name.
    const auto& home = testsupport::temporaryHome();
    EXPECT_EQ(files().url(SearchPathDirectory::home), home);
    EXPECT_EQ(files().homeDirectoryForCurrentUser(), home);
    EXPECT_EQ(files().url(SearchPathDirectory::applicationSupport), home / ".local/share/corvana");
    EXPECT_EQ(files().url(SearchPathDirectory::caches), home / ".cache/corvana");

    // Asking for this path has an effect on disk: the folder is created, and the checks below look
    // for it and its private mode.
    const auto logs = files().url(SearchPathDirectory::logs);
    EXPECT_EQ(logs, home / ".local/state/corvana/logs");
    bool isDirectory = false;
    EXPECT_TRUE(files().fileExists(logs, isDirectory) && isDirectory) << "the logs folder is made on request";
    EXPECT_EQ(permissionsOf(logs), static_cast<fs::perms>(0700));

    ScopedEnvironment temporary("TMPDIR", (home / "tmp").string());
    fs::create_directories(home / "tmp");
    EXPECT_EQ(files().url(SearchPathDirectory::temporary), home / "tmp");
    // A relative TMPDIR would depend on the current folder, so it is ignored and "/tmp" is used.
    ScopedEnvironment relative("TMPDIR", "relative/tmp");
    EXPECT_EQ(files().temporaryDirectory(), "/tmp");
}

TEST(FileManagerTest, LogsFallBackToAPrivateTemporaryFolderOnlyWhenItIsSafe)
{
    ScratchFolder folder("logs-fallback");
    ASSERT_TRUE(files().write(dataFromString("x"), folder / "blocker"));
    // The path runs through a regular file, so creating the folder fails even for root, which a
    // read-only folder would not ensure.
    ScopedEnvironment state("XDG_STATE_HOME", (folder / "blocker/state").string()); // cannot become a folder
    ScopedEnvironment temporary("TMPDIR", folder.path().string());
    // The name carries the user id, so users who share a temporary folder get separate ones: user
    // 1000 gets "corvana-1000/logs".
    const auto fallback = folder / ("corvana-" + std::to_string(::getuid())) / "logs";
    EXPECT_EQ(files().url(SearchPathDirectory::logs), fallback);
    EXPECT_EQ(permissionsOf(fallback.parent_path()), static_cast<fs::perms>(0700));

    // Someone else's link or an open folder in the shared temporary folder is never used.
    fs::remove_all(fallback.parent_path());
    ASSERT_TRUE(files().createDirectory(folder / "elsewhere", IntermediateDirectories::mustExist));
    fs::create_symlink(folder / "elsewhere", fallback.parent_path());
    // When the fallback is refused too, the result is the usual path, although it cannot be
    // created here. A caller therefore cannot take a returned path as proof that the folder
    // exists.
    EXPECT_EQ(files().url(SearchPathDirectory::logs), folder / "blocker/state/corvana/logs");
    // The refusal has to come before anything is created: a logs folder here would mean the link
    // had been followed.
    EXPECT_FALSE(files().fileExists(folder / "elsewhere/logs"));
    // fs::remove deletes the link and not the folder behind it, which frees the name for a real
    // folder.
    fs::remove(fallback.parent_path());
    // This one is a real folder of the same user, so its open mode is the reason for refusing it.
    ASSERT_TRUE(files().createDirectory(fallback.parent_path(), IntermediateDirectories::mustExist,
                                        static_cast<fs::perms>(0777)));
    EXPECT_EQ(files().url(SearchPathDirectory::logs), folder / "blocker/state/corvana/logs");
}

TEST(FileManagerTest, MovesAcrossFileSystemsByCopying)
{
    ScratchFolder folder("across");
    const fs::path other = "/dev/shm";
    struct stat here {
    }, there{};
    // Rename works within one file system; differing device numbers show that this move cannot be
    // done that way and has to copy.
    if (::stat(folder.path().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 ||
        here.st_dev == there.st_dev || !files().isWritableFile(other))
        GTEST_SKIP() << "no second file system to move across";
    // The source lies outside the scratch folder in a place shared by all processes, so the
    // process id keeps parallel runs apart.
    const fs::path source = other / ("corvana-move-" + std::to_string(::getpid()));
    ASSERT_TRUE(files().createDirectory(source / "inner", IntermediateDirectories::create));
    ASSERT_TRUE(files().write(dataFromString("payload"), source / "inner/file"));

    // The source is a folder with a file one level down, so the copy has to be recursive and the
    // whole original tree has to go afterwards.
    ASSERT_TRUE(files().moveItem(source, folder / "moved"));
    EXPECT_EQ(textOf(folder / "moved/inner/file"), "payload");
    EXPECT_FALSE(files().fileExists(source)) << "the original goes once the copy is complete";
}
