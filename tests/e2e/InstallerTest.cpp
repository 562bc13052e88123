// The installer as a user upgrading from the previous generation meets it: a release folder made from
// this build by the project's script, `corvana-installer -u` run from it, and Corvana coming up signed
// in as the user the previous generation had, in the meeting it was in. The home holds the previous
// generation's folder and its update-state file for alice, whose token the simulated service issued.

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/Program.h"

#include "platform/update/FileDigest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kAliceToken = "ostrel-alice-access-token";
constexpr const char* kAliceRefresh = "ostrel-alice-refresh-token";
constexpr std::int64_t kAlice = 1001;

std::string hashOf(const fs::path& scratch, const std::string& text)
{
    std::ofstream(scratch) << text;
    return update::sha256OfFile(scratch).value_or("");
}

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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

class InstallerRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        _desktop = std::make_unique<Desktop>();
        if (_desktop->problem() && _desktop->missingPrograms())
            GTEST_SKIP() << *_desktop->problem();
        ASSERT_FALSE(_desktop->problem()) << *_desktop->problem();
        _desktop->setEnvironment("CORVANA_URL_OPENER", std::string(CORVANA_E2E_DIR) + "/programs/browser.py");
        _desktop->setEnvironment("CORVANA_E2E_OPENED", (_desktop->folder() / "opened.txt").string());
        _desktop->setEnvironment("CORVANA_WORLD", std::string(CORVANA_E2E_DIR) + "/world.json");
        _desktop->setEnvironment("CORVANA_OPT_DIR", opt().string());
        fs::create_directories(opt());
    }

    void TearDown() override
    {
        if (HasFailure() && _installer)
            std::cerr << "The installer's and Corvana's output:\n" << _installer->log() << "\n";
        // Corvana runs in a session of its own, which the desktop does not end.
        if (_corvanaPid > 0) {
            kill(_corvanaPid, SIGTERM);
            if (!waitUntil([&] { return !fs::exists("/proc/" + std::to_string(_corvanaPid)); }, 10s))
                kill(_corvanaPid, SIGKILL);
        }
        if (HasFailure() && _desktop)
            _desktop->keep();
        _corvana.reset();
        _installer.reset();
        _desktop.reset();
    }

    fs::path opt() const { return _desktop->folder() / "opt"; }
    fs::path home() const { return _desktop->home(); }

    std::unique_ptr<Desktop> _desktop;
    std::unique_ptr<Program> _installer;
    std::unique_ptr<Program> _corvana;
    pid_t _corvanaPid = -1;
};

TEST_F(InstallerRoad, anUpgradeFromThePreviousGenerationComesBackSignedInAndInItsMeeting)
{
    // The release folder, as the project's script makes it. The debug test run has no release build:
    // the script packs the programs of this build.
    const auto release = _desktop->folder() / "release";
    const auto script = std::string(CORVANA_SOURCE_DIR) + "/scripts/make-release-folder.sh";
    const auto made =
        std::system(("'" + script + "' --test-release '" + CORVANA_BUILD_DIR + "' '" + release.string() +
                     "' > '" + (_desktop->folder() / "release.log").string() + "' 2>&1")
                        .c_str());
    ASSERT_EQ(made, 0) << readText(_desktop->folder() / "release.log");

    // The previous generation: its program folder, its update-state file, and the session the service
    // issued to it.
    writeText(home() / ".local" / "opt" / "Velmora" / "bin" / "velmora", "#!/bin/sh\n");
    const auto stateFile =
        home() / ".local" / "share" / "velmora" / "desktop" / "ostrel_zelk_update_state.json";
    writeText(stateFile, nlohmann::json{{"userId", std::to_string(kAlice)},
                                        {"userToken", kAliceToken},
                                        {"refreshToken", kAliceRefresh},
                                        {"userCluster", "https://corvana.example"},
                                        {"meetingId", "100200300"},
                                        {"meetingApi", "https://corvana.example"},
                                        {"join_mode", "join_computer_phone"}}
                             .dump());
    const auto scratch = _desktop->folder() / "scratch";
    const auto accessHash = hashOf(scratch, kAliceToken);
    writeText(home() / ".local" / "share" / "corvana" / "simservice" / "issued-tokens.json",
              nlohmann::json{{"version", 1},
                             {"accessTokens", {{{"hash", accessHash}, {"accountID", kAlice}}}},
                             {"refreshGrants",
                              {{{"hash", hashOf(scratch, kAliceRefresh)},
                                {"accessTokenHash", accessHash},
                                {"accountID", kAlice}}}}}
                  .dump());
    fs::permissions(home() / ".local" / "share" / "corvana" / "simservice" / "issued-tokens.json",
                    fs::perms::owner_read | fs::perms::owner_write);

    // Corvana's own first run is behind this user, as in the other roads' homes: its welcome and audio
    // prompt would hold the meeting (the first-run roads go through them).
    writeText(home() / ".config" / "corvana" / "com.corvananet.Zelk.json",
              nlohmann::json{{"ftueShown_upgradeWelcome", true},
                             {"ftueShown_dashboardMute", true},
                             {"ftueShown_preferenceRemind", true},
                             {"AudioSelection", "ask"}}
                  .dump());

    _installer = std::make_unique<Program>(*_desktop);
    ASSERT_TRUE(_installer->start((release / "corvana-installer").string(), {"-u"}));
    ASSERT_EQ(Desktop::waitForExit(_installer->pid(), 120s), 0) << _installer->log();

    const auto installed = opt() / "Corvana" / "bin" / "corvana";
    EXPECT_TRUE(fs::exists(installed));
    EXPECT_FALSE(fs::exists(home() / ".local" / "opt" / "Velmora")) << "the previous generation is gone";
    const auto entry = readText(home() / ".local" / "share" / "applications" / "corvana.desktop");
    EXPECT_NE(entry.find("MimeType=x-scheme-handler/qvxb;"), std::string::npos) << entry;
    EXPECT_NE(_installer->log().find("App launched"), std::string::npos);

    ASSERT_TRUE(waitUntil([&] { return (_corvanaPid = processOf(installed)) > 0; }, 30s))
        << "the installer started no Corvana\n"
        << _installer->log();
    _corvana = std::make_unique<Program>(*_desktop);
    _corvana->follow(_corvanaPid);
    ASSERT_TRUE(_corvana->application()) << "Corvana did not appear on the accessibility bus";

    // Signed in as alice, whose session the service confirmed, and in the meeting she was in.
    EXPECT_TRUE(waitUntil([&] {
        return _installer->log().find("Updated user session from Ostrel update json") != std::string::npos;
    })) << _installer->log();
    EXPECT_TRUE(_corvana->waitFor("panel", "Meeting", 60s)) << "the meeting window\n" << _corvana->dump();
    EXPECT_TRUE(_corvana->waitFor("push button", "Leave", 30s)) << _corvana->dump();
    EXPECT_TRUE(_corvana->waitFor("frame", "Team stand-up — ID: 100 200 300", 30s)) << _corvana->dump();
    // The meeting was joined from the signed-in dashboard, and the service answers the restored
    // session's requests. (The meeting window shows no user name until the roster opens, behind the
    // audio choice.)
    const auto log = _installer->log();
    EXPECT_NE(log.find("Switching from <app::SignedInDashboardViewController"), std::string::npos) << log;
    EXPECT_NE(log.find("Got the signed-in user's enterprise ID"), std::string::npos) << log;
    EXPECT_EQ(log.find(kAliceToken), std::string::npos) << "a token was logged";
    EXPECT_FALSE(fs::exists(stateFile)) << "the update-state file held tokens: it is gone";
}

} // namespace
} // namespace e2e
