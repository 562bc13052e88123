// The installer in a temporary root and home: a release folder made here, signed with a key made here.

#include "installer/Installer.h"
#include "installer/InstallerLog.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/update/FileDigest.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/foundation/LogCapture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Makes the missing parent folders and replaces any text the file already had, so the same call
// serves to build a tree and to tamper with it.
void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string readText(const fs::path& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string base64(const unsigned char* bytes, std::size_t length)
{
    // Four characters for every three bytes begun, plus the NUL that EVP_EncodeBlock writes. A
    // 32-byte key needs 4 * 11 + 1 = 45 and a 64-byte signature 4 * 22 + 1 = 89. The returned
    // length leaves the NUL out, so the text is cut to 44 or 88.
    std::string text(4 * ((length + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(length));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

// An Ed25519 key of the test's own.
class SigningKey {
public:
    SigningKey()
    {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
        EVP_PKEY_keygen_init(context.get());
        EVP_PKEY_keygen(context.get(), &_key);
    }
    ~SigningKey() { EVP_PKEY_free(_key); }
    std::string publicKey() const
    {
        unsigned char raw[32];
        // Goes in as the room in the buffer and comes back as the bytes written; an Ed25519 public
        // key is 32 bytes raw.
        std::size_t length = sizeof(raw);
        EVP_PKEY_get_raw_public_key(_key, raw, &length);
        return base64(raw, length);
    }
    std::string sign(const std::string& bytes) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // The digest argument has to be null: Ed25519 does its own hashing and signs the whole
        // message in one call, so there is no update step.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, _key);
        unsigned char signature[64];
        std::size_t length = sizeof(signature);
        EVP_DigestSign(context.get(), signature, &length,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        return base64(signature, length);
    }

private:
    // Null until the constructor's key generation, which allocates the key when it finds null
    // here; the destructor frees it.
    EVP_PKEY* _key = nullptr;
};

// Gives each test a root of its own with an opt and a home folder in it, and an environment whose
// outside effects are recorded in lists instead of carried out. A test sets up folders and flags
// first and calls run() last, since the environment is built from the members as they stand at
// that moment.
class InstallerTest : public ::testing::Test {
protected:
    static fs::path freshRoot()
    {
        // Numbers the roots within one process, as installer1, installer2 and so on; the removal
        // below clears what an earlier process left under the same number.
        static int counter = 0;
        auto root = testsupport::temporaryHome() / ("installer" + std::to_string(++counter));
        fs::remove_all(root);
        return root;
    }
    InstallerTest()
    {
        fs::create_directories(opt);
        fs::create_directories(home);
        // The standard defaults are shared by the whole process, so flags set by an earlier test
        // would otherwise still be there and make this one's checks meaningless.
        auto defaults = foundation::UserDefaults::standard();
        defaults->removeObject("restartedAfterUpdate");
        defaults->removeObject("launchedAfterUpdateFromOstrel");
    }

    // A release folder at `folder` holding version `version` of the application, signed.
    void makeRelease(const fs::path& folder, const std::string& version = "2.0")
    {
        // Remembered for environment(), which names the folder made last as the installer's own;
        // makeRelease therefore has to come before run().
        release = folder;
        const auto payload = folder / "toInstall" / "Corvana";
        writeText(payload / "bin" / "corvana", "#!/bin/sh\nexit 0\n");
        fs::permissions(payload / "bin" / "corvana", fs::perms::owner_all);
        writeText(payload / "share" / "corvana" / "resources" / "version.txt", version);
        writeText(payload / "share" / "corvana" / "resources" / "desktop" / "corvana.svg",
                  "<svg " + version + "/>");
        // Comes last because the manifest records the digests of the files as they are on disk
        // now.
        signRelease(folder, version);
    }

    // The manifest of the release folder's payload as it stands, and its signature.
    void signRelease(const fs::path& folder, const std::string& version = "2.0")
    {
        const auto payload = folder / "toInstall" / "Corvana";
        nlohmann::json files = nlohmann::json::object();
        // Lists regular files only, under their path from the payload folder with forward slashes,
        // for example "bin/corvana". Folders, pipes and other special files get no entry.
        for (const auto& entry : fs::recursive_directory_iterator(payload)) {
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(payload).generic_string()] =
                    *update::sha256OfFile(entry.path());
        }
        // Turned into text once, so that the bytes signed are exactly the bytes written; another
        // indentation would already break the signature.
        const auto manifest = nlohmann::json{{"version", version}, {"files", files}}.dump(2);
        writeText(folder / "manifest.json", manifest);
        writeText(folder / "manifest.json.sig", key.sign(manifest));
    }

    // The callbacks capture the fixture, so the installer must not outlive it. They read the
    // members when called.
    installer::Environment environment()
    {
        installer::Environment environment;
        environment.installerFolder = release;
        environment.home = home;
        environment.optFolder = opt;
        environment.applicationsFolder = home / ".local" / "share" / "applications";
        environment.publicKey = key.publicKey();
        environment.version = "2.0";
        // One answer for every path: a test cannot make one folder writable and another not.
        environment.isWritable = [this](const fs::path&) { return optWritable; };
        // Everything counts as a mount point here, which leaves the folder's name to decide
        // whether the installer ejects it.
        environment.isMountPoint = [](const fs::path&) { return true; };
        environment.startDetached = [this](const fs::path& program,
                                           const std::vector<std::string>& arguments) {
            // Program and arguments become one line, joined by " | ", so a test can compare the
            // whole command and see where each argument begins and ends.
            std::string line = program.string();
            for (const auto& argument : arguments)
                line += " | " + argument;
            started.push_back(line);
            return std::optional<std::string>();
        };
        environment.registerSchemeHandler = [this](const std::string& entry) { handlers.push_back(entry); };
        environment.showAlert = [this](const std::string& message) { alerts.push_back(message); };
        return environment;
    }

    // Every run gets a new Installer, so only the disk, the defaults and the recording lists carry
    // over from one run to the next. The first argument is the program's name, as in argv.
    int run(std::vector<std::string> arguments = {"corvana-installer"})
    {
        installer::Installer installer(environment());
        return installer.run(arguments);
    }

    bool flag(const char* key) const { return foundation::UserDefaults::standard()->boolForKey(key); }

    SigningKey key;
    // Declared before opt and home, which are built from it: members are initialised in the order
    // of their declaration.
    fs::path root = freshRoot();
    fs::path opt = root / "opt";
    fs::path home = root / "home";
    fs::path release;
    bool optWritable = true;
    std::vector<std::string> started;
    std::vector<std::string> handlers;
    std::vector<std::string> alerts;
};

TEST_F(InstallerTest, replacesTheOldCopyAndTheEarlierNameStartsCorvanaAndLeavesThePreviousGeneration)
{
    makeRelease(root / "release");
    // The new payload has no such file, so its absence afterwards shows that the folder was
    // replaced and not copied over.
    writeText(opt / "Corvana" / "left-over.txt", "1.0");
    writeText(opt / "Zelk" / "bin" / "zelk", "old");
    writeText(opt / "Velmora" / "bin" / "velmora", "previous generation");
    testsupport::LogCapture log;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(readText(opt / "Corvana" / "share" / "corvana" / "resources" / "version.txt"), "2.0");
    EXPECT_FALSE(fs::exists(opt / "Corvana" / "left-over.txt"));
    EXPECT_FALSE(fs::exists(opt / "Zelk"));
    EXPECT_TRUE(fs::exists(opt / "Velmora")) << "only -u removes the previous generation";
    EXPECT_FALSE(fs::exists(opt / ".Corvana.installing"));
    EXPECT_FALSE(fs::exists(opt / ".Corvana.previous"));
    // Comparing the whole list also shows that nothing else was started, such as an unmount
    // command.
    EXPECT_EQ(started, std::vector<std::string>{(opt / "Corvana" / "bin" / "corvana").string() +
                                                " | -firstTimeMeetingLaunch"});
    EXPECT_TRUE(flag("restartedAfterUpdate"));
    EXPECT_FALSE(flag("launchedAfterUpdateFromOstrel"));
    const auto entry = readText(home / ".local" / "share" / "applications" / "corvana.desktop");
    // %u is the desktop entry's placeholder for the one URL that the desktop hands over.
    EXPECT_NE(entry.find("Exec=" + (opt / "Corvana" / "bin" / "corvana").string() + " %u"),
              std::string::npos);
    EXPECT_NE(entry.find("MimeType=x-scheme-handler/qvxb;"), std::string::npos);
    // The entry's icon, by name, among the user's icons where the desktop's theme looks.
    EXPECT_NE(entry.find("\nIcon=corvana\n"), std::string::npos);
    EXPECT_EQ(readText(home / ".local/share/icons/hicolor/scalable/apps/corvana.svg"), "<svg 2.0/>");
    EXPECT_EQ(handlers, std::vector<std::string>{"corvana.desktop"});
    EXPECT_TRUE(log.contains("---Installer version: 2.0---"));
    EXPECT_TRUE(log.contains("Starting app copy to " + (opt / "Corvana").string()));
    EXPECT_TRUE(log.contains("App launched"));
    EXPECT_TRUE(log.contains("Installation completed"));
    EXPECT_FALSE(log.contains("Attemping to unmount DMG")) << "a release folder is not the installer's mount";
}

TEST_F(InstallerTest, withoutAWritableOptItInstallsIntoTheUsersOwnFolder)
{
    makeRelease(root / "release");
    optWritable = false;
    writeText(opt / "Zelk" / "bin" / "zelk", "not the user's");
    EXPECT_EQ(run(), 0);
    const auto folder = home / ".local" / "opt";
    EXPECT_TRUE(fs::exists(folder / "Corvana" / "bin" / "corvana"));
    // The home folder starts empty, so both folders are made during the run and must be open to
    // their owner alone, whatever the umask.
    EXPECT_EQ(fs::status(home / ".local").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(opt / "Zelk"))
        << "the earlier name is looked for beside the new installation only";
}

TEST_F(InstallerTest, aDamagedOrUnsignedPayloadOrAFailedCopyKeepsTheOldInstallation)
{
    // One way to spoil a release and the alert it must lead to. The damage is done after signing,
    // so digests and signature stay those of the good release unless the case signs again.
    struct Case {
        const char* name;
        std::function<void(const fs::path& release)> spoil;
        const char* alert;
    };
    const std::vector<Case> cases = {
        {"tampered file",
         [](const fs::path& folder) {
             writeText(folder / "toInstall" / "Corvana" / "bin" / "corvana", "#!/bin/sh\nrm -rf ~\n");
         },
         "The application's files are damaged. Download the installer again."},
        {"added file",
         [](const fs::path& folder) { writeText(folder / "toInstall" / "Corvana" / "bin" / "extra", "x"); },
         "The application's files are damaged. Download the installer again."},
        {"manifest changed after signing",
         [](const fs::path& folder) { writeText(folder / "manifest.json", R"({"files": {}})"); },
         "The application's files are damaged. Download the installer again."},
        {"a file that cannot be copied",
         [](const fs::path& folder) {
             // A pipe is no regular file and has no entry in the manifest. The expected alert
             // differs from the one for an added file: this case has to get as far as the copying
             // and fail there.
             ASSERT_EQ(mkfifo((folder / "toInstall" / "Corvana" / "bin" / "pipe").c_str(), 0600), 0);
         },
         "Failed to copy application."},
        {"no payload", [](const fs::path& folder) { fs::remove_all(folder / "toInstall"); },
         "Can't get main bundle resource path."},
        {"a signature that is a link to an endless device",
         [](const fs::path& folder) {
             // Removed first, because a link cannot be created where a file already stands.
             // Reading the device to its end would never finish, so a plain read of the signature
             // would hang the test.
             fs::remove(folder / "manifest.json.sig");
             fs::create_symlink("/dev/zero", folder / "manifest.json.sig");
         },
         "The application's files are damaged. Download the installer again."},
        {"a manifest that is a pipe",
         [](const fs::path& folder) {
             fs::remove(folder / "manifest.json");
             // Opening a pipe for reading normally waits for a writer, and none comes here; the
             // installer has to turn it down without waiting.
             ASSERT_EQ(mkfifo((folder / "manifest.json").c_str(), 0600), 0);
         },
         "The application's files are damaged. Download the installer again."},
        {"a manifest larger than a manifest may be",
         [](const fs::path& folder) {
             // Adds 5 MiB of spaces, which leaves the JSON's meaning as it was.
             std::ofstream(folder / "manifest.json", std::ios::app) << std::string(5 * 1024 * 1024, ' ');
         },
         "The application's files are damaged. Download the installer again."},
        {"a link in the payload",
         [](const fs::path& folder) {
             fs::create_symlink("/etc/passwd", folder / "toInstall" / "Corvana" / "share" / "passwd");
         },
         "The application's files are damaged. Download the installer again."},
        {"a signed payload without a program",
         [this](const fs::path& folder) {
             fs::remove(folder / "toInstall" / "Corvana" / "bin" / "corvana");
             // Signing again makes the digests and the signature match the reduced payload, so the
             // missing program is the only thing left to object to.
             signRelease(folder);
         },
         "The application's files are damaged. Download the installer again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's installation, release and leftovers; writeText and
        // makeRelease bring back the folders this case needs.
        fs::remove_all(root);
        writeText(opt / "Corvana" / "share" / "corvana" / "resources" / "version.txt", "1.0");
        writeText(opt / "Velmora" / "bin" / "velmora", "previous generation");
        makeRelease(root / "release");
        c.spoil(release);
        // The lists gather over all runs of a test, and the checks below compare them whole.
        alerts.clear();
        started.clear();
        testsupport::LogCapture log;
        // With -u, so that the last check means something: the previous generation would be due
        // for removal had the installation succeeded.
        EXPECT_EQ(run({"corvana-installer", "-u"}), 1);
        EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
        EXPECT_TRUE(log.contains(std::string("Installation error: ") + c.alert));
        EXPECT_EQ(readText(opt / "Corvana" / "share" / "corvana" / "resources" / "version.txt"), "1.0");
        EXPECT_FALSE(fs::exists(opt / ".Corvana.installing"));
        EXPECT_TRUE(started.empty());
        EXPECT_TRUE(fs::exists(opt / "Velmora")) << "a failed installation never looks at -u";
    }
}

// The manifest signs the contents; the modes are the installer's own, whatever the release folder's.
TEST_F(InstallerTest, theInstalledFilesTakeTheInstallersModesNotTheReleaseFolders)
{
    makeRelease(root / "release");
    const auto payload = release / "toInstall" / "Corvana";
    ::chmod((payload / "bin" / "corvana").c_str(), 06777);
    ::chmod((payload / "share" / "corvana" / "resources" / "version.txt").c_str(), 0666);
    ::chmod((payload / "share").c_str(), 0777);
    EXPECT_EQ(run(), 0);
    // Gives the whole mode, set-user-ID and set-group-ID bits included, so the program's 06777 has
    // to come out as exactly 0755. It does not follow links.
    const auto modeOf = [](const fs::path& path) { return fs::symlink_status(path).permissions(); };
    EXPECT_EQ(modeOf(opt / "Corvana" / "bin" / "corvana"), static_cast<fs::perms>(0755));
    EXPECT_EQ(modeOf(opt / "Corvana" / "share" / "corvana" / "resources" / "version.txt"),
              static_cast<fs::perms>(0644));
    EXPECT_EQ(modeOf(opt / "Corvana" / "share"), static_cast<fs::perms>(0755));
}

// Killed after any rename of its swap, the installer leaves either installation whole or the old one
// aside, and its next run puts the new one in place with nothing left over.
TEST_F(InstallerTest, anInstallerKilledAtEachRenameIsMendedByItsNextRun)
{
    struct Case {
        bool exchange;
        const char* step;
    };
    // The exchange has one step to be killed after. The way with two renames has two: the old
    // folder moved aside, then the new one placed.
    for (const auto& c : {Case{true, "exchanged"}, Case{false, "movedAside"}, Case{false, "placed"}}) {
        SCOPED_TRACE(std::string(c.step) + (c.exchange ? ", exchanging" : ", renaming twice"));
        fs::remove_all(root);
        writeText(opt / "Corvana" / "bin" / "corvana", "1.0");
        writeText(opt / "Corvana" / "share" / "corvana" / "resources" / "version.txt", "1.0");
        makeRelease(root / "release");
        // The kill needs a process of its own. The child works on a copy of the fixture but on the
        // same folders, which is where the parent looks for the outcome.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto settings = environment();
            settings.exchangeFolders = c.exchange;
            // A std::string makes the comparison below one of text; two char pointers would be
            // compared by address.
            const std::string step = c.step;
            // SIGKILL cannot be caught, so no destructor or handler tidies up and the folders stay
            // as the rename left them.
            settings.afterSwapStep = [step](const char* done) {
                if (step == done)
                    ::raise(SIGKILL);
            };
            installer::Installer installer(std::move(settings));
            installer.doInstall();
            // Leaves at once, so that the child neither goes on with the remaining tests nor runs
            // the parent's exit handlers a second time.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const auto version = opt / "Corvana" / "share" / "corvana" / "resources" / "version.txt";
        // A child whose swap never reports the step ends through _exit instead; then there is no
        // interrupted state to look at, and only the next run is checked.
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
            // After "movedAside" nothing stands at the installation's place, so the old copy must
            // be in the folder set aside. After the other steps a version is readable.
            if (!fs::exists(version))
                EXPECT_TRUE(fs::exists(opt / ".Corvana.previous")) << "the old installation is aside, whole";
            else
                EXPECT_TRUE(readText(version) == "1.0" || readText(version) == "2.0");
        }
        testsupport::LogCapture log;
        // This run is in the parent, with the default way of swapping and nothing to stop it.
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(readText(version), "2.0");
        EXPECT_TRUE(fs::exists(opt / "Corvana" / "bin" / "corvana"));
        EXPECT_FALSE(fs::exists(opt / ".Corvana.previous"));
        EXPECT_FALSE(fs::exists(opt / ".Corvana.installing"));
    }
}

TEST_F(InstallerTest, dashURemovesThePreviousGenerationOnceAndOnlyRealFolders)
{
    makeRelease(root / "release");
    // Copies in both places an installation can be, the system's opt and the user's own; one -u
    // has to remove both.
    writeText(opt / "Velmora" / "bin" / "velmora", "system copy");
    writeText(home / ".local" / "opt" / "Velmora" / "bin" / "velmora", "user copy");
    testsupport::LogCapture log;
    // The flag is given twice on purpose, and the count of log lines below must still be one.
    EXPECT_EQ(run({"corvana-installer", "-u", "-u"}), 0);
    EXPECT_FALSE(fs::exists(opt / "Velmora"));
    EXPECT_FALSE(fs::exists(home / ".local" / "opt" / "Velmora"));
    EXPECT_TRUE(flag("launchedAfterUpdateFromOstrel"));
    int starts = 0;
    // The comparison counts as 1 or 0, so this adds up the matching messages.
    for (const auto& message : log.messages(foundation::LogLevel::info))
        starts += message == "Starting to uninstall Ostrel";
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(log.contains("Ostrel uninstalled"));

    // A link in the previous generation's place is not followed: what it leads to stays.
    foundation::UserDefaults::standard()->removeObject("launchedAfterUpdateFromOstrel");
    // The first run set the flag just cleared above, so finding it unset after the next run shows
    // that the run did not count as an uninstall.
    writeText(root / "precious" / "keep.txt", "keep");
    fs::create_directory_symlink(root / "precious", opt / "Velmora");
    EXPECT_EQ(run({"corvana-installer", "-u"}), 0);
    EXPECT_TRUE(fs::exists(root / "precious" / "keep.txt"));
    EXPECT_FALSE(flag("launchedAfterUpdateFromOstrel"));

    // Nor is a link on the way to it.
    fs::remove(opt / "Velmora");
    // The earlier runs left a real folder here, which has to go before a link can take its name.
    fs::remove_all(home / ".local" / "opt");
    writeText(root / "elsewhere" / "Velmora" / "keep.txt", "keep");
    // Now home/.local/opt/Velmora names a real folder, but only by way of a link one level up.
    // Checking the last part of the path alone would miss that.
    fs::create_directory_symlink(root / "elsewhere", home / ".local" / "opt");
    EXPECT_EQ(run({"corvana-installer", "-u"}), 0);
    EXPECT_TRUE(fs::exists(root / "elsewhere" / "Velmora" / "keep.txt"));
    EXPECT_FALSE(flag("launchedAfterUpdateFromOstrel"));
}

TEST_F(InstallerTest, theDesktopEntryQuotesAProgramPathThatNeedsIt)
{
    makeRelease(root / "release");
    // Changed after the release is made but before run(), which reads opt when it builds the
    // environment.
    opt = root / "opt with 100% $pace";
    fs::create_directories(opt);
    EXPECT_EQ(run(), 0);
    const auto entry = readText(home / ".local" / "share" / "applications" / "corvana.desktop");
    // The spaces call for the quotes, and the percent sign is doubled because a single one begins
    // a placeholder. The dollar sign gets two backslashes in the file, four in this literal: the
    // entry's string rules take one away, and the remaining one escapes the dollar inside the
    // quotes. So "100% $pace" is written as 100%% \\$pace.
    EXPECT_NE(entry.find("Exec=\"" + root.string() + "/opt with 100%% \\\\$pace/Corvana/bin/corvana\" %u\n"),
              std::string::npos)
        << entry;
}

TEST_F(InstallerTest, onlyItsOwnMountIsEjectedByADetachedGioWithThePathAsArgument)
{
    // A number may follow the installer's name, as when a second volume of the same name is
    // mounted; any other ending makes it a stranger's folder.
    for (const auto& [name, ejected] :
         {std::pair{"Corvana Installer 2", true}, std::pair{"Corvana Installer", true},
          std::pair{"Corvana Installer Extra", false}, std::pair{"Corvana Installer 2; rm -rf ~", false}}) {
        SCOPED_TRACE(name);
        // The release folder itself plays the mount, since the installer's own folder is what may
        // be ejected.
        const auto mount = root / "media" / name;
        makeRelease(mount);
        started.clear();
        testsupport::LogCapture log;
        EXPECT_EQ(run(), 0);
        // An assertion, not an expectation, because started[1] is read next and must exist. The
        // first start is the application, the second the unmounting.
        ASSERT_EQ(started.size(), ejected ? 2u : 1u);
        if (ejected) {
            // After -c and the script, sh becomes $0 and the path becomes $1. The path is never
            // part of the script's text, so spaces or semicolons in it are not read as shell code.
            EXPECT_EQ(started[1],
                      "/bin/sh | -c | sleep 2; exec gio mount -u \"$1\" | sh | " + mount.string());
            EXPECT_TRUE(log.contains("Attemping to unmount DMG at " + mount.string()));
        }
    }
}

TEST(InstallerLogTest, filesAreNamedOnTheTwentyFourHourClockAndOnlyTheirsCount)
{
    // std::tm counts years from 1900 and months from 0, so 119 and 2 mean March 2019. The two
    // times are twelve hours apart: 01:05 and 13:05 would get the same name on a twelve-hour
    // clock.
    std::tm early{};
    early.tm_year = 119;
    early.tm_mon = 2;
    early.tm_mday = 4;
    early.tm_hour = 1;
    early.tm_min = 5;
    std::tm late = early;
    late.tm_hour = 13;
    EXPECT_EQ(installer::InstallerLogFileManager::logFileName(early),
              "CorvanaInstaller.2019-03-04_01-05.log");
    EXPECT_EQ(installer::InstallerLogFileManager::logFileName(late), "CorvanaInstaller.2019-03-04_13-05.log");

    // None of the files named below is created, so the answers rest on the names: the beginning
    // must match in case, the ending must be .log, and a date is not required.
    installer::InstallerLogFileManager manager(testsupport::temporaryHome() / "logs");
    for (const auto& [name, counts] :
         {std::pair{"CorvanaInstaller.2019-03-04_13-05.log", true}, std::pair{"CorvanaInstaller.log", true},
          std::pair{"corvanainstaller.x.log", false},
          std::pair{"CorvanaInstaller.2019-03-04_13-05.txt", false},
          std::pair{"Corvana.2019-03-04_13-05-09.log", false}})
        EXPECT_EQ(manager.isLogFile(name), counts) << name;
}

} // namespace
