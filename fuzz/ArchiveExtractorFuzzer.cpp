// A payload as the updater unpacks it: any archive libarchive reads (tar, zip, cpio, 7z..., compressed
// or not), unpacked into a folder of a scratch area of its own.
//
// The scratch area is <tmp>/corvana-fuzz-extract-<pid>/ with the payload file beside the folders
// a/b/, and the destination is a/b/payload. After each unpacking:
//   - nothing but the destination is added anywhere in the area (no entry leaves its folder);
//   - a refused payload leaves nothing behind: the destination is gone;
//   - an unpacked payload holds only folders, plain files and links, every link resolves (through the
//     links before it) inside the destination, and no file is a hard link to the payload file.
// The extractor runs with a user's rights even when the fuzzer runs as root (the file-system user is
// switched to "nobody" around it): root's rights would hide what a user's removal cannot do. Each
// file written is bounded (16 MiB, over which a write fails), so a compressed bomb is a refusal.

#include "fuzz/FuzzInput.h"
#include "fuzz/ScratchFolder.h"

#include "platform/update/ArchiveExtractor.h"

#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Area {
    fs::path root;
    fs::path input;
    fs::path folder;      // a/b: holds the destination only
    fs::path destination; // a/b/payload
    uid_t user = 0;       // the file-system user the extractor runs as
    gid_t group = 0;
};

const Area& area()
{
    static const Area area = [] {
        Area made;
        made.root = fs::temp_directory_path() / ("corvana-fuzz-extract-" + std::to_string(getpid()));
        made.input = made.root / "payload.archive";
        made.folder = made.root / "a" / "b";
        made.destination = made.folder / "payload";
        fs::remove_all(made.root);
        fs::create_directories(made.folder);
        fuzz::removeAtExit(made.root);
        made.user = geteuid();
        made.group = getegid();
        if (made.user == 0) {
            const passwd* nobody = getpwnam("nobody");
            made.user = nobody ? nobody->pw_uid : 65534;
            made.group = nobody ? nobody->pw_gid : 65534;
            for (const auto& folder : {made.root, made.root / "a", made.folder})
                if (chown(folder.c_str(), made.user, made.group) != 0)
                    __builtin_trap();
        }
        // A write past the bound fails (EFBIG) instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16 << 20, 16 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        return made;
    }();
    return area;
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

// Removes what an unpacking left, whatever modes it gave its folders.
void removeTree(const fs::path& path)
{
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    if (error)
        return;
    if (fs::is_directory(status)) {
        chmod(path.c_str(), 0700);
        for (const auto& entry : fs::directory_iterator(path, error))
            removeTree(entry.path());
    }
    fs::remove(path, error);
}

bool insideFolder(const fs::path& path, const fs::path& folder)
{
    auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

void checkUnpacked(const Area& area)
{
    std::error_code error;
    const auto destination = fs::canonical(area.destination, error);
    if (error)
        __builtin_trap();
    struct stat input {};
    if (lstat(area.input.c_str(), &input) != 0)
        __builtin_trap();
    for (fs::recursive_directory_iterator it(destination, error), end; !error && it != end;
         it.increment(error)) {
        const auto status = it->symlink_status(error);
        if (error)
            break;
        if (fs::is_symlink(status)) {
            const auto target = fs::read_symlink(it->path(), error);
            if (error)
                break;
            std::error_code unresolved;
            const auto resolved = fs::weakly_canonical(it->path().parent_path() / target, unresolved);
            // A loop of links leads nowhere; anything that resolves stays inside.
            if (!unresolved && resolved != destination && !insideFolder(resolved, destination))
                __builtin_trap();
            continue;
        }
        if (fs::is_directory(status))
            continue;
        if (!fs::is_regular_file(status))
            __builtin_trap();
        struct stat file {};
        if (lstat(it->path().c_str(), &file) == 0 && file.st_dev == input.st_dev &&
            file.st_ino == input.st_ino)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    const Area& area = ::area();
    std::ofstream(area.input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    chmod(area.input.c_str(), 0644);

    const bool switchUser = geteuid() == 0;
    if (switchUser) {
        setfsgid(area.group);
        setfsuid(area.user);
    }
    const auto refused = update::extractArchive(area.input, area.destination);
    if (switchUser) {
        setfsuid(0);
        setfsgid(0);
    }

    const std::set<std::string> expectedRoot{"a", area.input.filename().string()};
    const bool contained =
        namesIn(area.root) == expectedRoot && namesIn(area.root / "a") == std::set<std::string>{"b"};
    const auto left = namesIn(area.folder);
    if (!contained)
        __builtin_trap();
    if (refused && refused->empty())
        __builtin_trap();
    if (refused && !left.empty())
        __builtin_trap(); // a refused payload leaves nothing behind
    if (!refused) {
        if (left != std::set<std::string>{"payload"})
            __builtin_trap();
        checkUnpacked(area);
    }
    removeTree(area.destination);
    return 0;
}
