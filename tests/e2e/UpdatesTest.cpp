// Corvana updates itself: laid out in a prefix of its own, in the update test world, it is offered
// 0.2.0, installs it when the user says so and comes back as 0.2.0; a payload tampered with on its way
// leaves 0.1.0 in place and the user is told.

#include "tests/e2e/CorvanaTest.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string textOf(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Updates : public CorvanaTest {
protected:
    // Corvana as an installation lays it out: bin/ with the program, its menu-bar helper and its
    // privileged helper, and share/corvana/resources, whose information file names `version`.
    static void layOut(const fs::path& prefix, const std::string& version)
    {
        const char* resources = std::getenv("CORVANA_RESOURCES");
        ASSERT_TRUE(resources && *resources) << "the roads run with the source tree's resources";
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "share" / "corvana");
        const fs::path programs = fs::path(CORVANA_PROGRAM).parent_path();
        for (const char* program : {"corvana", "corvana-menu", "com.corvananet.PrivilegedHelper",
                                    "com.corvananet.PrivilegedHelper.version"})
            fs::copy_file(programs / program, prefix / "bin" / program);
        fs::copy(resources, prefix / "share" / "corvana" / "resources", fs::copy_options::recursive);
        const auto info = prefix / "share" / "corvana" / "resources" / "Info.json";
        auto values = nlohmann::json::parse(textOf(info));
        values["CFBundleShortVersionString"] = version;
        values["CFBundleVersion"] = version;
        std::ofstream(info) << values.dump(2);
    }

    // The update test world with its ga feed offering a payload made from a 0.2.0 layout, tampered
    // with or not.
    void useUpdateWorld(bool tampered)
    {
        const auto payload = _desktop->folder() / "payload-0.2.0";
        layOut(payload, "0.2.0");
        auto world = nlohmann::json::parse(textOf(std::string(CORVANA_E2E_DIR) + "/update-world.json"));
        world["updateSigningKey"] = CORVANA_TEST_SIGNING_KEY;
        for (auto& [channel, releases] : world["updateFeeds"].items()) {
            for (auto& release : releases) {
                release["payload"] = payload.string();
                release["tampered"] = tampered ? "true" : "false";
            }
        }
        const auto path = _desktop->folder() / "update-world.json";
        std::ofstream(path) << world.dump(2);
        _desktop->setEnvironment("CORVANA_WORLD", path.string());
    }

    // Starts the Corvana of the prefix (not the build's), which finds its resources beside it.
    void startFromPrefix()
    {
        _prefix = _desktop->folder() / "prefix";
        layOut(_prefix, "0.1.0");
        if (HasFatalFailure())
            return;
        _desktop->setEnvironment("CORVANA_RESOURCES", "");
        _corvana = std::make_unique<Program>(*_desktop);
        ASSERT_TRUE(_corvana->start((_prefix / "bin" / "corvana").string()));
        ASSERT_TRUE(_corvana->application()) << "Corvana did not appear on the accessibility bus\n"
                                             << _corvana->log();
    }

    // What the Corvanas of this desktop logged so far, all runs.
    std::string logs() const
    {
        std::string text;
        const auto folder = _desktop->home() / ".local" / "state" / "corvana" / "logs";
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            text += textOf(entry.path());
        return text;
    }

    // Signed in as Alice, whose owner reads the beta feed, checks for updates from the main menu and
    // installs the update it offers with its notes.
    void installTheOfferedUpdate()
    {
        signInAsAlice();
        if (HasFatalFailure())
            return;
        auto button = corvana().waitFor("push button", "Main Menu");
        ASSERT_TRUE(button) << corvana().dump();
        corvana().click(button);
        auto application = corvana().waitFor("menu item", "Corvana", 10s);
        ASSERT_TRUE(application) << corvana().dump();
        input().moveTo(application.extents().centerX(), application.extents().centerY());
        auto check = corvana().waitFor("menu item", "Check for updates...", 10s);
        ASSERT_TRUE(check) << corvana().dump();
        const auto row = application.extents();
        input().moveTo(row.x + row.width - 4, row.centerY());
        input().moveTo(check.extents().x + 10, row.centerY());
        corvana().click(check);
        auto install = corvana().waitFor("push button", "Install Update", 60s);
        ASSERT_TRUE(install) << "the update confirmation\n" << corvana().dump() << "\n" << logs();
        shoot("update-confirmation");
        corvana().click(install);
    }

    fs::path _prefix;
};

// The desktop as every road has it, but no Corvana of the build: the road starts the prefix's own.
class UpdatesFromAPrefix : public Updates {
protected:
    void SetUp() override
    {
        _desktop = std::make_unique<Desktop>(desktopOptions());
        if (_desktop->problem() && _desktop->missingPrograms())
            GTEST_SKIP() << *_desktop->problem();
        ASSERT_FALSE(_desktop->problem()) << *_desktop->problem();
        _opened = _desktop->folder() / "opened.txt";
        _desktop->setEnvironment("CORVANA_URL_OPENER", std::string(CORVANA_E2E_DIR) + "/programs/browser.py");
        _desktop->setEnvironment("CORVANA_E2E_OPENED", _opened.string());
        putFirstRunBehind();
    }
};

TEST_F(UpdatesFromAPrefix, installsTheSignedUpdateAndComesBackAsIt)
{
    useUpdateWorld(false);
    startFromPrefix();
    if (HasFatalFailure())
        return;
    installTheOfferedUpdate();
    if (HasFatalFailure())
        return;
    // It quits, the prefix is swapped on the way out and Corvana starts again from it.
    ASSERT_TRUE(waitUntil([&] { return logs().find("Version: 0.2.0---") != std::string::npos; }, 120s))
        << logs();
    const auto info =
        nlohmann::json::parse(textOf(_prefix / "share" / "corvana" / "resources" / "Info.json"));
    EXPECT_EQ(info["CFBundleShortVersionString"], "0.2.0");
    EXPECT_NE(logs().find("Version: 0.1.0---"), std::string::npos) << "the first run was 0.1.0";
    EXPECT_FALSE(fs::exists(_desktop->folder() / ".prefix.incoming")) << "nothing is left half installed";
    EXPECT_FALSE(fs::exists(_desktop->folder() / ".prefix.previous"));
}

// The process whose program is `program`, once one runs.
pid_t processOf(const fs::path& program)
{
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        const auto exe = fs::read_symlink(entry.path() / "exe", error);
        if (!error && exe == program)
            return static_cast<pid_t>(std::stol(entry.path().filename().string()));
    }
    return -1;
}

// A process whose program lies in `folder` (or lay there before an update replaced it), if one runs.
pid_t processBelow(const std::string& folder)
{
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        const auto exe = fs::read_symlink(entry.path() / "exe", error).string();
        if (!error && exe.starts_with(folder + "/"))
            return static_cast<pid_t>(std::stol(entry.path().filename().string()));
    }
    return -1;
}

// Corvana as a user gets it: a release folder made by the project's script, its installer run from
// it, and the installed Corvana, with its menu-bar helper, updating itself.
class UpdatesFromARelease : public UpdatesFromAPrefix {
protected:
    void TearDown() override
    {
        // What the installer started runs in a session of its own, which the desktop does not end:
        // every program of the installation ends here.
        const auto opt = _desktop ? (_desktop->folder() / "opt").string() : std::string();
        for (pid_t pid; !opt.empty() && (pid = processBelow(opt)) > 0;) {
            kill(pid, SIGTERM);
            if (!waitUntil([&] { return !fs::exists("/proc/" + std::to_string(pid)); }, 10s))
                kill(pid, SIGKILL);
            waitUntil([&] { return !fs::exists("/proc/" + std::to_string(pid)); }, 10s);
        }
        UpdatesFromAPrefix::TearDown();
    }

    void quitInstalledCorvana()
    {
        const auto pid = processOf(_prefix / "bin" / "corvana");
        ASSERT_GT(pid, 0) << "no installed Corvana runs";
        kill(pid, SIGTERM);
        // One the road started is its child, to be reaped; the installer's has another parent.
        if (pid == _corvana->pid())
            Desktop::waitForExit(pid, 60s);
        ASSERT_TRUE(waitUntil([&] { return !fs::exists("/proc/" + std::to_string(pid)); }, 60s))
            << "Corvana did not quit\n"
            << logs();
    }

    void startInstalledCorvana()
    {
        _corvana = std::make_unique<Program>(*_desktop);
        ASSERT_TRUE(_corvana->start((_prefix / "bin" / "corvana").string()));
        ASSERT_TRUE(_corvana->application()) << "Corvana did not appear on the accessibility bus\n"
                                             << _corvana->log();
    }

    // Makes a test release folder with the project's script, runs its installer into a root of the
    // desktop's own and follows the Corvana it starts, which alice signs in to from the guest's
    // dashboard the installer's launch opens on.
    void installFromReleaseAndSignIn()
    {
        useUpdateWorld(false);
        const auto release = _desktop->folder() / "release";
        const auto script = std::string(CORVANA_SOURCE_DIR) + "/scripts/make-release-folder.sh";
        const auto made =
            std::system(("'" + script + "' --test-release '" + CORVANA_BUILD_DIR + "' '" + release.string() +
                         "' > '" + (_desktop->folder() / "release.log").string() + "' 2>&1")
                            .c_str());
        ASSERT_EQ(made, 0) << textOf(_desktop->folder() / "release.log");
        for (const char* program : {"corvana", "corvana-menu", "com.corvananet.PrivilegedHelper"})
            EXPECT_TRUE(fs::exists(release / "toInstall" / "Corvana" / "bin" / program)) << program;

        const auto opt = _desktop->folder() / "opt";
        fs::create_directories(opt);
        _desktop->setEnvironment("CORVANA_OPT_DIR", opt.string());
        // The installed Corvana finds its resources beside it, not in the source tree.
        _desktop->setEnvironment("CORVANA_RESOURCES", "");
        Program installer(*_desktop);
        ASSERT_TRUE(installer.start((release / "corvana-installer").string()));
        ASSERT_EQ(Desktop::waitForExit(installer.pid(), 120s), 0) << installer.log();
        _prefix = opt / "Corvana";
        const auto program = _prefix / "bin" / "corvana";
        pid_t pid = -1;
        ASSERT_TRUE(waitUntil([&] { return (pid = processOf(program)) > 0; }, 30s))
            << "the installer started no Corvana\n"
            << installer.log();
        _corvana = std::make_unique<Program>(*_desktop);
        _corvana->follow(pid);
        ASSERT_TRUE(_corvana->application()) << "Corvana did not appear on the accessibility bus";
        EXPECT_TRUE(waitUntil([&] { return processOf(_prefix / "bin" / "corvana-menu") > 0; }, 60s))
            << "Corvana started its menu-bar helper from the installation\n"
            << logs();
        EXPECT_EQ(logs().find("The menuBarHelper is not installed"), std::string::npos) << logs();

        // The installer's launch opens on the guest's dashboard; alice signs in from there.
        auto signIn = _corvana->waitFor("push button", "Have an account? Sign in", 60s);
        ASSERT_TRUE(signIn) << _corvana->dump();
        _corvana->click(signIn);
    }
};

TEST_F(UpdatesFromARelease, theInstalledCorvanaRunsItsMenuBarHelperAndInstallsTheUpdate)
{
    installFromReleaseAndSignIn();
    if (HasFatalFailure())
        return;
    installTheOfferedUpdate();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return logs().find("Version: 0.2.0---") != std::string::npos; }, 120s))
        << logs();
    const auto info =
        nlohmann::json::parse(textOf(_prefix / "share" / "corvana" / "resources" / "Info.json"));
    EXPECT_EQ(info["CFBundleShortVersionString"], "0.2.0");
    EXPECT_TRUE(fs::exists(_prefix / "bin" / "corvana-menu"));
    EXPECT_TRUE(fs::exists(_prefix / "bin" / "com.corvananet.PrivilegedHelper"));
    EXPECT_FALSE(fs::exists(_prefix.parent_path() / ".Corvana.incoming"));
    EXPECT_FALSE(fs::exists(_prefix.parent_path() / ".Corvana.previous"));
    EXPECT_EQ(logs().find("unable to install due to permissions"), std::string::npos) << logs();
}

// Found by the check at start-up, the update downloads by itself, without a window, and is installed
// as Corvana quits: its next start is 0.2.0.
TEST_F(UpdatesFromARelease, theInstalledCorvanaDownloadsTheUpdateByItselfAndStartsNextAsIt)
{
    installFromReleaseAndSignIn();
    if (HasFatalFailure())
        return;
    signInAsAlice();
    if (HasFatalFailure())
        return;
    // Alice's start-up check reads her channel's feed.
    quitInstalledCorvana();
    startInstalledCorvana();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil(
        [&] { return logs().find("Updater has update it will install on quit") != std::string::npos; }, 120s))
        << logs();
    EXPECT_NE(logs().find("Background update"), std::string::npos) << logs();
    EXPECT_EQ(logs().find("An update check is already running"), std::string::npos) << logs();
    EXPECT_EQ(corvana().dump().find("Install Update"), std::string::npos) << "no window asked";
    quitInstalledCorvana();
    const auto info =
        nlohmann::json::parse(textOf(_prefix / "share" / "corvana" / "resources" / "Info.json"));
    EXPECT_EQ(info["CFBundleShortVersionString"], "0.2.0");
    startInstalledCorvana();
    EXPECT_TRUE(waitUntil([&] { return logs().find("Version: 0.2.0---") != std::string::npos; }, 60s))
        << logs();
}

TEST_F(UpdatesFromAPrefix, aTamperedPayloadLeavesTheRunningVersionAndSaysWhy)
{
    useUpdateWorld(true);
    startFromPrefix();
    if (HasFatalFailure())
        return;
    installTheOfferedUpdate();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(corvana().waitFor("label", "Update Error!", 60s)) << corvana().dump() << "\n" << logs();
    EXPECT_TRUE(corvana().waitFor("label", "The update's signature is not valid", 10s)) << corvana().dump();
    shoot("update-tampered");
    const auto info =
        nlohmann::json::parse(textOf(_prefix / "share" / "corvana" / "resources" / "Info.json"));
    EXPECT_EQ(info["CFBundleShortVersionString"], "0.1.0");
    EXPECT_EQ(logs().find("Version: 0.2.0---"), std::string::npos);
}

} // namespace
} // namespace e2e
