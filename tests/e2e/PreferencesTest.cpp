// The preferences window as a user meets it: opened by the qvxb link, the menu-bar helper switched off
// in General, a camera dragged to the top of its priority list in Devices and found there after a
// restart, B held down for five seconds to reveal the Debug tab, and a state dump written from it that
// names the signed-in user, the meeting's state and the chosen devices and holds no token in clear. And a
// crash, whose report the next start points to.

#include "tests/e2e/CorvanaTest.h"

#include <dirent.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class Preferences : public CorvanaTest {
protected:
    std::vector<std::string> launchArguments() const override { return {"qvxb://preferences"}; }

    std::filesystem::path autostartEntry() const
    {
        return _desktop->home() / ".config" / "autostart" / "com.corvananet.ZelkMenu.desktop";
    }
    std::filesystem::path logsFolder() const
    {
        return _desktop->home() / ".local" / "state" / "corvana" / "logs";
    }

    // Whether a corvana-menu of this desktop (its HOME) runs: helpers of other tests on the machine do not
    // count.
    bool menuHelperRuns() const
    {
        const std::string home = "HOME=" + _desktop->home().string();
        DIR* proc = ::opendir("/proc");
        if (!proc)
            return false;
        bool found = false;
        while (dirent* entry = ::readdir(proc)) {
            if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
                continue;
            const std::string folder = std::string("/proc/") + entry->d_name;
            std::ifstream cmdline(folder + "/cmdline");
            std::string argument0;
            std::getline(cmdline, argument0, '\0');
            if (std::filesystem::path(argument0).filename() != "corvana-menu")
                continue;
            std::string stat;
            std::getline(std::ifstream(folder + "/stat"), stat);
            const auto close = stat.rfind(')');
            if (close != std::string::npos && stat.compare(close + 2, 1, "Z") == 0)
                continue; // ended, not yet reaped
            std::ifstream environ(folder + "/environ");
            for (std::string variable; std::getline(environ, variable, '\0');)
                if (variable == home)
                    found = true;
        }
        ::closedir(proc);
        return found;
    }

    // Quits Corvana as the session does and starts it again, this time without a link.
    void restart()
    {
        ASSERT_EQ(corvana().terminate(), 0) << "Corvana did not quit on SIGTERM";
        _corvana = std::make_unique<Program>(*_desktop);
        ASSERT_TRUE(_corvana->start(CORVANA_PROGRAM));
        ASSERT_TRUE(_corvana->application()) << "Corvana did not come back\n" << _corvana->log();
    }

    // The link opened as the desktop opens one: a second Corvana hands it to the running one and ends.
    void openPreferencesLink()
    {
        const pid_t pid =
            _desktop->spawn({CORVANA_PROGRAM, "qvxb://preferences"}, _desktop->folder() / "link.log");
        ASSERT_EQ(Desktop::waitForExit(pid, 60s), 0) << "the second Corvana handed the link over";
    }

    // What another program finds in the keyring: `secret-tool lookup service … account …`.
    std::string keyringItem(const std::string& account)
    {
        const auto out = _desktop->folder() / "secret-tool.out";
        std::filesystem::remove(out);
        const pid_t pid = _desktop->spawn(
            {"secret-tool", "lookup", "service", "com.corvananet.zelk", "account", account}, out);
        if (Desktop::waitForExit(pid, 10s) != 0)
            return "<no item>";
        std::stringstream text;
        text << std::ifstream(out).rdbuf();
        return text.str();
    }

    void showTab(const std::string& label)
    {
        auto tab = corvana().waitFor("toggle button", label + " Tab");
        ASSERT_TRUE(tab) << corvana().dump();
        corvana().click(tab);
    }

    // The camera page's rows, top to bottom, by the cameras' names (a row also says which is in use).
    std::vector<std::string> cameraRows()
    {
        std::vector<std::pair<int, std::string>> rows;
        for (const auto& cell : corvana().application().findAll("table cell")) {
            auto name = cell.name();
            if (name.find("Camera") == std::string::npos)
                continue;
            if (const auto mark = name.find(" (In use)"); mark != std::string::npos)
                name.erase(mark);
            rows.emplace_back(cell.extents().y, name);
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (const auto& row : rows)
            names.push_back(row.second);
        return names;
    }

    std::optional<std::filesystem::path> stateDump() const
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(logsFolder(), error))
            if (entry.path().filename().string().starts_with("stateDump-"))
                return entry.path();
        return std::nullopt;
    }
};

TEST_F(Preferences, theHelperGoesADeviceMovesUpAndTheDebugTabDumpsNoToken)
{
    ASSERT_TRUE(corvana().waitFor("check box", "Show Menulet Checkbox", 30s))
        << "the link opened Preferences\n"
        << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return menuHelperRuns(); }, 30s)) << "Corvana started corvana-menu";
    ASSERT_TRUE(std::filesystem::exists(autostartEntry()));

    // General: the helper switched off ends it and takes its autostart entry away.
    auto menulet = corvana().waitFor("check box", "Show Menulet Checkbox");
    ASSERT_TRUE(menulet.hasState("checked"));
    corvana().click(menulet);
    EXPECT_TRUE(waitUntil([&] { return !menuHelperRuns(); }, 30s)) << "corvana-menu ended";
    EXPECT_TRUE(waitUntil([&] { return !std::filesystem::exists(autostartEntry()); }, 10s));

    // Devices: the second camera dragged above the first.
    showTab("Devices");
    ASSERT_TRUE(waitUntil([&] { return cameraRows().size() >= 2; }, 20s)) << corvana().dump();
    const auto before = cameraRows();
    std::vector<ScreenRect> cells;
    for (const auto& cell : corvana().application().findAll("table cell"))
        if (cell.name().find("Camera") != std::string::npos)
            cells.push_back(cell.extents());
    std::sort(cells.begin(), cells.end(), [](const ScreenRect& a, const ScreenRect& b) { return a.y < b.y; });
    ASSERT_GE(cells.size(), 2u);
    const auto from = cells.back();
    const auto to = cells.front();
    input().drag(from.x + 40, from.centerY(), to.x + 40, to.y + 2, 20);
    ASSERT_TRUE(waitUntil([&] { return cameraRows().front() == before.back(); }, 10s))
        << "the dragged camera leads\n"
        << corvana().dump();

    // After a restart Alice signs in, so that the dump has her session to leave out, and opens the link
    // again.
    restart();
    if (HasFatalFailure())
        return;
    signInAsAlice();
    if (HasFatalFailure())
        return;
    openPreferencesLink();
    ASSERT_TRUE(corvana().waitFor("check box", "Show Menulet Checkbox", 30s)) << corvana().dump();
    EXPECT_FALSE(corvana().waitFor("check box", "Show Menulet Checkbox").hasState("checked"))
        << "the helper stays off";
    EXPECT_FALSE(menuHelperRuns()) << "and is not started again";
    showTab("Devices");
    ASSERT_TRUE(waitUntil([&] { return cameraRows().size() >= 2; }, 20s)) << corvana().dump();
    EXPECT_EQ(cameraRows().front(), before.back()) << "the order outlived the restart";

    // General again: B held for five seconds adds Debug.
    showTab("General");
    ASSERT_TRUE(corvana().waitFor("check box", "Show Menulet Checkbox")) << corvana().dump();
    ASSERT_FALSE(corvana().application().find("toggle button", "Debug Tab"));
    input().holdKey("b", true);
    std::this_thread::sleep_for(5500ms);
    input().holdKey("b", false);
    ASSERT_TRUE(corvana().waitFor("toggle button", "Debug Tab", 10s)) << corvana().dump();

    showTab("Debug");
    auto dump = corvana().waitFor("push button", "Create State Dump Button");
    ASSERT_TRUE(dump) << corvana().dump();
    corvana().click(dump);
    ASSERT_TRUE(corvana().waitFor("label", "State Dump Saved Label", 20s)) << corvana().dump();
    std::optional<std::filesystem::path> path;
    ASSERT_TRUE(waitUntil([&] { return (path = stateDump()).has_value(); }, 10s)) << logsFolder();
    std::stringstream text;
    text << std::ifstream(*path).rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << text.str();
    // Alice's session as the keyring holds it: its secrets are the long runs of letters and digits.
    const auto session = keyringItem("userToken");
    const std::regex secret("[A-Za-z0-9_.~+/=-]{20,}");
    std::vector<std::string> secrets;
    for (std::sregex_iterator it(session.begin(), session.end(), secret), end; it != end; ++it)
        if (std::regex_search(it->str(), std::regex("[0-9]")) &&
            std::regex_search(it->str(), std::regex("[A-Za-z]")))
            secrets.push_back(it->str());
    ASSERT_FALSE(secrets.empty()) << "the keyring holds Alice's session\n" << session;
    for (const auto& value : secrets) {
        EXPECT_EQ(text.str().find(value), std::string::npos) << "the dump holds " << value;
    }
    // What a diagnosis asks first: who is signed in, where the meeting stands, which devices are chosen
    // (the camera that leads the priority list among them).
    auto valueOf = [&](const char* object, const char* property) -> std::string {
        if (!json.contains(object) || !json[object].contains(property) || !json[object][property].is_string())
            return "<absent>";
        return json[object][property].get<std::string>();
    };
    EXPECT_EQ(valueOf("UserSession", "fullName"), "Alice Andersen") << text.str();
    EXPECT_EQ(valueOf("MeetingJoinManager", "meetingState"), "idle") << text.str();
    EXPECT_EQ(valueOf("AVDeviceManager", "selectedCamera"), before.back()) << text.str();
    for (const char* device : {"selectedMicrophone", "selectedSpeaker"}) {
        EXPECT_NE(valueOf("AVDeviceManager", device), "<absent>") << device << "\n" << text.str();
        EXPECT_FALSE(valueOf("AVDeviceManager", device).empty()) << device;
    }
    // Most objects hold state: a dump of empty objects tells nothing.
    std::size_t filled = 0;
    for (const auto& [object, properties] : json.items())
        filled += properties.empty() ? 0 : 1;
    EXPECT_GE(filled * 2, json.size()) << text.str();
    // Whatever the dump names a token, password or passcode, it shows no value of.
    for (const auto& [object, properties] : json.items()) {
        for (const auto& [name, value] : properties.items()) {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (lower.find("token") != std::string::npos || lower.find("password") != std::string::npos ||
                lower.find("passcode") != std::string::npos) {
                EXPECT_TRUE(value == "<redacted>" || value == "") << object << "." << name << " = " << value;
            }
        }
    }
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

// A crash of Corvana leaves its report on the machine, and the next start says where it is.
class CrashReports : public CorvanaTest {};

TEST_F(CrashReports, theNextStartLogsWhereTheReportOfACrashIs)
{
    ASSERT_TRUE(corvana().waitFor("entry", "Username", 60s)) << corvana().dump();
    const pid_t crashed = corvana().pid();
    // A fault as the kernel would deliver it; the sanitizer of this build then ends the program its way.
    ASSERT_EQ(::kill(crashed, SIGSEGV), 0);
    EXPECT_NE(corvana().terminate(30s), std::optional<int>(0)) << "the crash ended Corvana";

    _corvana = std::make_unique<Program>(*_desktop);
    ASSERT_TRUE(_corvana->start(CORVANA_PROGRAM));
    ASSERT_TRUE(_corvana->application()) << _corvana->log();
    const std::string said = "The previous run of Corvana crashed; its crash report is kept at ";
    ASSERT_TRUE(waitUntil([&] { return corvana().log().find(said) != std::string::npos; }, 30s))
        << corvana().log();
    const auto log = corvana().log();
    const auto start = log.find(said) + said.size();
    const std::filesystem::path report = log.substr(start, log.find('\n', start) - start);
    EXPECT_EQ(report.parent_path(), _desktop->home() / ".local" / "state" / "corvana" / "crashes");
    EXPECT_NE(report.filename().string().find("-" + std::to_string(crashed) + ".crash"), std::string::npos)
        << report;
    std::stringstream text;
    text << std::ifstream(report).rdbuf();
    EXPECT_NE(text.str().find("\nreason: signal 11 (SIGSEGV)\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\nlog: "), std::string::npos) << "the last lines of the log\n" << text.str();
    EXPECT_NE(text.str().find("\nbacktrace:\n"), std::string::npos) << text.str();
    EXPECT_NE(log.find("Crash session identifier: "), std::string::npos);
    EXPECT_EQ(std::filesystem::status(report).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

} // namespace
} // namespace e2e
