/*
 * Packs small tar archives, well formed and hostile, and checks what update::extractArchive and
 * update::extractArchiveFromMemory leave on disk. Both answer with an optional string: no value
 * means unpacked, a value is the reason for the refusal. Entries go from a list through
 * updatetest::writeArchive into a scratch folder, are unpacked beside the archive, and the result
 * is read back through std::filesystem. The refusals sit in one table that is run through both
 * functions. The last test covers update::removeTree, which has to cope with folders whose rights
 * are closed.
 */
#include "platform/update/ArchiveExtractor.h"
#include "tests/platform/update/UpdatePackageFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>

namespace {

using updatetest::Entry;
namespace fs = std::filesystem;

// Reads the bits of the path itself without following it, so a link standing where a file or
// folder is expected would not pass on the strength of its target's bits.
fs::perms permsOf(const fs::path& path)
{
    return fs::symlink_status(path).permissions();
}

TEST(ArchiveExtractor, UnpacksAProgramFolderWithItsLinksAndHardLinksInside)
{
    updatetest::ScratchFolder folder;
    const auto archive = folder.path() / "payload.tar.gz";
    // The list mixes spellings, as "./Corvana" and "Corvana/bin" must end up in one tree. The
    // folder of mode 0500 comes before the file inside it, so the extractor must still be able to
    // write there after meeting the folder. Modes asked for and modes expected below: 04777
    // becomes 0755, 0666 becomes 0644, 0500 becomes 0700.
    updatetest::writeArchive(archive,
                             {{Entry::Kind::folder, "./", ""},
                              {Entry::Kind::folder, "./Corvana", ""},
                              {Entry::Kind::folder, "Corvana/bin", ""},
                              {Entry::Kind::file, "Corvana/bin/corvana", "#!/bin/sh\n", 04777},
                              {Entry::Kind::file, "Corvana/notes", "text", 0666},
                              {Entry::Kind::symlink, "Corvana/current", "bin/corvana"},
                              {Entry::Kind::symlink, "Corvana/bin/up", "../bin"},
                              {Entry::Kind::symlink, "Corvana/again", "bin/up/corvana"},
                              {Entry::Kind::hardlink, "Corvana/bin/corvana-copy", "Corvana/bin/corvana"},
                              {Entry::Kind::folder, "Corvana/locked", "", 0500},
                              {Entry::Kind::file, "Corvana/locked/inside", "x"}});
    const auto out = folder.path() / "out";
    // An assertion and not an expectation: read_symlink and canonical below throw when their path
    // is missing, which would hide the reason given here.
    ASSERT_EQ(update::extractArchive(archive, out), std::nullopt);
    EXPECT_EQ(updatetest::bytesOf(out / "Corvana/bin/corvana-copy"), "#!/bin/sh\n");
    EXPECT_EQ(fs::read_symlink(out / "Corvana/current"), "bin/corvana");
    // Two links are followed here: "again" leads to bin/up/corvana, and "up" inside bin leads to
    // ../bin, which is bin again, so the path ends at Corvana/bin/corvana. Both sides are made
    // canonical because the temporary folder may itself be reached through a link.
    EXPECT_EQ(fs::canonical(out / "Corvana/again"), fs::canonical(out / "Corvana/bin/corvana"));
    // No set-id bit and no group or other write bit survives; the user keeps the right to empty a folder.
    EXPECT_EQ(permsOf(out / "Corvana/bin/corvana"), static_cast<fs::perms>(0755));
    EXPECT_EQ(permsOf(out / "Corvana/notes"), static_cast<fs::perms>(0644));
    EXPECT_EQ(permsOf(out / "Corvana/locked"), static_cast<fs::perms>(0700));
    EXPECT_TRUE(update::removeTree(out));
    EXPECT_FALSE(fs::exists(out));
}

// Every hostile or faulty payload is refused whole, with its reason, and leaves nothing behind: not its
// folder, and nothing outside it.
TEST(ArchiveExtractor, RefusesEveryHostileOrFaultyPayloadAndLeavesNothing)
{
    // 3 MiB of zeros against a bound of 1 MiB. Zeros compress to a few kilobytes, so the archive
    // itself stays far below the bound and the refusal has to come from counting unpacked bytes.
    const std::string big(3 * 1024 * 1024, '\0');
    std::vector<Entry> manyFiles;
    for (int index = 0; index < 60; ++index)
        manyFiles.push_back({Entry::Kind::file, "f" + std::to_string(index), "x"});
    // The bounds are low so that small payloads can break them: 60 files against 50 entries, a
    // 300-byte path against 200. The other cases stay within all three and must fail for their own
    // reason.
    update::ExtractionLimits small;
    small.maximumTotalBytes = 1024 * 1024;
    small.maximumEntries = 50;
    small.maximumPathBytes = 200;

    // One payload to refuse. `reason` is a fragment looked for in the refusal, so a payload turned
    // away for a different cause fails the test; `damage` is left empty where the archive is used
    // as written.
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        const char* reason;
        // Applied to the archive's bytes (a stream cut short).
        std::function<std::string(std::string)> damage = {};
    };
    // Several link targets look harmless as text and leave the folder only once earlier links are
    // followed. For prefix/passwd, "deep/top/../etc/passwd" reads as prefix/deep/etc/passwd, but
    // "top" leads to the root of the unpacked tree and the ".." after it steps above. With "a"
    // leading to ".", "a/a/a/.." climbs out the same way. Entry order matters too: a hard link to
    // "late" is refused because "late" comes after it, and "l1" names "l2" before it exists.
    const std::vector<Case> cases = {
        {"dot dot", {{Entry::Kind::file, "Corvana/../../escaped", "x"}}, "path outside its folder"},
        {"leading dot dot", {{Entry::Kind::file, "../escaped", "x"}}, "path outside its folder"},
        {"absolute", {{Entry::Kind::file, "/tmp/corvana-escaped", "x"}}, "path outside its folder"},
        {"only a dot", {{Entry::Kind::file, ".", "x"}}, "path outside its folder"},
        {"link out",
         {{Entry::Kind::folder, "Corvana", ""}, {Entry::Kind::symlink, "Corvana/etc", "../../etc"}},
         "link leading outside"},
        {"absolute link", {{Entry::Kind::symlink, "etc", "/etc"}}, "link leading outside"},
        {"link out through a link unpacked before",
         {{Entry::Kind::folder, "prefix/deep", ""},
          {Entry::Kind::symlink, "prefix/deep/top", "../.."},
          {Entry::Kind::symlink, "prefix/passwd", "deep/top/../etc/passwd"}},
         "link leading outside"},
        {"chained links that climb",
         {{Entry::Kind::symlink, "a", "."}, {Entry::Kind::symlink, "b", "a/a/a/.."}},
         "link leading outside"},
        {"climb out of a folder not unpacked yet",
         {{Entry::Kind::folder, "d", ""}, {Entry::Kind::symlink, "d/l1", "later/../../x"}},
         "link leading outside"},
        {"looping links",
         {{Entry::Kind::symlink, "l1", "l2/x"}, {Entry::Kind::symlink, "l2", "l1"}},
         "link leading outside"},
        {"a link to itself", {{Entry::Kind::symlink, "self", "self/x"}}, "link leading outside"},
        {"write through a link",
         {{Entry::Kind::symlink, "dir", "."}, {Entry::Kind::symlink, "dir/x", "../../outside"}},
         "below a link"},
        {"a file below a link",
         {{Entry::Kind::folder, "sub", ""},
          {Entry::Kind::symlink, "dir", "sub"},
          {Entry::Kind::file, "dir/escaped", "x"}},
         "below a link"},
        {"the same path twice",
         {{Entry::Kind::file, "a", "first"}, {Entry::Kind::symlink, "a", "elsewhere"}},
         "same path twice"},
        {"a folder where a file was",
         {{Entry::Kind::file, "a", "first"}, {Entry::Kind::file, "a/b", "x"}},
         "below a file"},
        {"hard link out", {{Entry::Kind::hardlink, "passwd", "../../etc/passwd"}}, "hard link"},
        {"absolute hard link", {{Entry::Kind::hardlink, "passwd", "/etc/passwd"}}, "hard link"},
        {"hard link to a later entry",
         {{Entry::Kind::hardlink, "early", "late"}, {Entry::Kind::file, "late", "x"}},
         "hard link"},
        {"hard link to a link",
         {{Entry::Kind::folder, "a/b", ""},
          {Entry::Kind::symlink, "a/b/up", "../.."},
          {Entry::Kind::hardlink, "up", "a/b/up"}},
         "hard link"},
        {"hard link to a folder",
         {{Entry::Kind::folder, "a", ""}, {Entry::Kind::hardlink, "b", "a"}},
         "hard link"},
        {"pipe", {{Entry::Kind::fifo, "pipe", ""}}, "device, socket or pipe"},
        {"device", {{Entry::Kind::device, "zero", ""}}, "device, socket or pipe"},
        {"a refused payload with a folder of mode 0500",
         {{Entry::Kind::folder, "locked", "", 0500},
          {Entry::Kind::file, "locked/inside", "x"},
          {Entry::Kind::folder, "locked/deeper", "", 0500},
          {Entry::Kind::fifo, "pipe", ""}},
         "device, socket or pipe"},
        {"more bytes than the bound", {{Entry::Kind::file, "zeros", big}}, "more than it may"},
        {"more entries than the bound", manyFiles, "more entries"},
        {"a path longer than the bound", {{Entry::Kind::file, std::string(300, 'p'), "x"}}, "longer than"},
        {"a link target longer than the bound",
         {{Entry::Kind::symlink, "l", std::string(300, 'p')}},
         "link leading outside"},
        {"a stream without its last byte",
         {{Entry::Kind::file, "a", "contents"}, {Entry::Kind::file, "b", std::string(5000, 'b')}},
         "cannot be",
         [](std::string bytes) { return bytes.substr(0, bytes.size() - 1); }},
        {"a stream cut in half",
         {{Entry::Kind::file, "a", std::string(20000, 'a')}, {Entry::Kind::file, "b", "x"}},
         "cannot be",
         [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"no archive at all",
         {{Entry::Kind::file, "a", "x"}},
         "cannot be",
         [](std::string) { return std::string("this is no archive, only text"); }},
        {"an empty file",
         {{Entry::Kind::file, "a", "x"}},
         "cannot be",
         [](std::string) { return std::string(); }},
    };
    for (const auto& c : cases) {
        // Both ways in must refuse the same bytes for the same reason, so each payload runs once
        // from a file and once from memory.
        for (const bool inMemory : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? ", from memory" : ", from a file"));
            // A new folder for each run, so that what one case might leave behind cannot make the
            // next one pass or fail.
            updatetest::ScratchFolder folder;
            const auto archive = folder.path() / "payload.tar.gz";
            updatetest::writeArchive(archive, c.entries);
            auto bytes = updatetest::bytesOf(archive);
            if (c.damage) {
                // Damage is done to the compressed bytes and written back, so the file and the
                // memory run see the same broken stream. The temporary stream closes at the end of
                // its statement, which puts the bytes on disk before the extractor opens the file.
                bytes = c.damage(bytes);
                std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
            }
            // "area" does not exist yet. It gives escaping paths a place to land that can be
            // checked: from out, "../escaped" would become area/escaped.
            const auto out = folder.path() / "area" / "out";
            const auto refused =
                inMemory ? update::extractArchiveFromMemory(bytes.data(), bytes.size(), out, small)
                         : update::extractArchive(archive, out, small);
            // Stops the test on a payload that was accepted, as the next line reads the reason out
            // of the optional.
            ASSERT_TRUE(refused);
            EXPECT_NE(refused->find(c.reason), std::string::npos) << *refused;
            // Looks at the name itself, so even a dangling link left at this path would count as
            // something left behind.
            EXPECT_FALSE(fs::exists(fs::symlink_status(out)));
            // is_empty throws on a missing folder, so this also expects the parent of the output
            // folder to be there after a refusal, with nothing in it.
            EXPECT_TRUE(fs::is_empty(folder.path() / "area"));
            EXPECT_FALSE(fs::exists(folder.path() / "escaped"));
            EXPECT_FALSE(fs::exists("/tmp/corvana-escaped"));
        }
    }
}

// What the system's tar writes for a folder: its "./" entry, and a hard link as a second name.
TEST(ArchiveExtractor, UnpacksWhatTheSystemsTarPacksHardLinksAmongIt)
{
    updatetest::ScratchFolder folder;
    const auto source = folder.path() / "source";
    // The tree is packed by the tar command and not by the fixture, so that names, order and
    // headers are those of a real tool. Which of the two hard-linked names is stored as the file
    // depends on the order in which tar reads the folder.
    fs::create_directories(source / "bin");
    std::ofstream(source / "bin" / "corvana") << "program";
    fs::create_hard_link(source / "bin" / "corvana", source / "bin" / "corvana-again");
    fs::create_symlink("corvana", source / "bin" / "current");
    const auto archive = folder.path() / "payload.tar.gz";
    // Packing "." from inside the source gives names that start with "./". The quotes keep a
    // temporary path with spaces in one argument.
    const auto command = "tar -C '" + source.string() + "' -czf '" + archive.string() + "' .";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto out = folder.path() / "out";
    ASSERT_EQ(update::extractArchive(archive, out), std::nullopt);
    EXPECT_EQ(updatetest::bytesOf(out / "bin" / "corvana-again"), "program");
    // Equal contents would also be true of two separate copies; a link count of 2 shows that both
    // names share one file.
    EXPECT_EQ(fs::hard_link_count(out / "bin" / "corvana"), 2u);
    EXPECT_EQ(fs::read_symlink(out / "bin" / "current"), "corvana");
}

TEST(ArchiveExtractor, AnEmptyArchiveUnpacksToAnEmptyFolderAndAFullFolderIsRefused)
{
    updatetest::ScratchFolder folder;
    const auto archive = folder.path() / "empty.tar.gz";
    // An archive without entries is still a complete stream with its end marker, unlike the file
    // of zero bytes that the table above expects to be refused.
    updatetest::writeArchive(archive, {});
    const auto out = folder.path() / "out";
    ASSERT_EQ(update::extractArchive(archive, out), std::nullopt);
    EXPECT_TRUE(fs::is_empty(out));

    // The first run left `out` in place, so the same valid archive now meets a folder that already
    // holds a file. The refusal must come from the folder, and the cleaning up after it must spare
    // what was there.
    std::ofstream(out / "already") << "x";
    const auto refused = update::extractArchive(archive, out);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(fs::exists(out / "already")) << "a folder the extractor did not make is never removed";
}

TEST(ArchiveExtractor, RemoveTreeEmptiesFoldersWithoutRightsAndNeverFollowsALink)
{
    updatetest::ScratchFolder folder;
    const auto kept = folder.path() / "kept";
    fs::create_directories(kept);
    std::ofstream(kept / "file") << "x";
    const auto tree = folder.path() / "tree";
    fs::create_directories(tree / "a" / "b");
    std::ofstream(tree / "a" / "b" / "file") << "x";
    // The link leads out of the tree to "kept", whose file must survive. The rights are then
    // closed from the inside outwards: once "a" is 0000, an ordinary user can no longer reach "b"
    // through it to change its mode.
    fs::create_directory_symlink(kept, tree / "a" / "link");
    ::chmod((tree / "a" / "b").c_str(), 0500);
    ::chmod((tree / "a").c_str(), 0000);
    // The call has to give itself rights before it can list or empty anything: "a" can't be
    // entered, and "b" can be read but not written, so its file can't be unlinked as it stands.
    EXPECT_TRUE(update::removeTree(tree));
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(kept / "file"));
    // A path that does not exist counts as removed, so callers can clean up without checking
    // first.
    EXPECT_TRUE(update::removeTree(folder.path() / "none"));
}

} // namespace
