#pragma once

// What every end-to-end test of Corvana starts from: a private desktop, the test's own world of the
// simulated service, a browser's stand-in as the URL opener (programs/browser.py: it writes down what
// Corvana opens and follows single sign-on pages for CORVANA_E2E_SSO_USER), and Corvana itself, found
// on the accessibility bus.

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

class CorvanaTest : public ::testing::Test {
protected:
    virtual DesktopOptions desktopOptions() const { return {}; }
    // Runs before Corvana starts: a test puts its settings into the home here.
    virtual void prepareHome() {}
    // False for a road that starts from a fresh home: the first-run dialogs (welcome, audio-connection
    // prompt, mute hint, preference reminder) then show as for a new user. Otherwise the home starts with
    // them behind it, and with the audio preference "ask", which joins as an unanswered one does: seeded
    // because such a road goes through a later state, which the first-run dialogs would cover (the
    // first-run roads, FirstStartTest.cpp and FirstRunTest.cpp, start from an untouched home).
    virtual bool firstRunDone() const { return true; }
    // What Corvana is started with (links to open, say).
    virtual std::vector<std::string> launchArguments() const { return {}; }

    // Starts Corvana on a copy of the test world in which nobody in `meetingID` shares or asks to control
    // this desktop (the rest of their scripts stays), so that a road sharing from here is not raced by
    // them on a busy machine.
    void useWorldWhereNobodyShares(const std::string& meetingID)
    {
        useWorldWithout(meetingID,
                        {"startSharing", "stopSharing", "requestRemoteControl", "remoteControlInput"},
                        "nobody-shares-");
    }

    // Starts Corvana on a copy of the test world in which the scripts of `meetingID`'s participants leave
    // out the steps whose action is one of `actions`.
    void useWorldWithout(const std::string& meetingID, const std::vector<std::string>& actions,
                         const std::string& prefix = "without-")
    {
        auto world = nlohmann::json::parse(std::ifstream(std::string(CORVANA_E2E_DIR) + "/world.json"));
        bool found = false;
        for (auto& meeting : world["meetings"]) {
            if (meeting["meetingID"] != meetingID)
                continue;
            for (auto& participant : meeting["participants"]) {
                auto script = nlohmann::json::array();
                for (const auto& step : participant.value("script", nlohmann::json::array())) {
                    const auto action = step["action"].get<std::string>();
                    if (std::find(actions.begin(), actions.end(), action) == actions.end())
                        script.push_back(step);
                }
                participant["script"] = script;
                found = true;
            }
        }
        ASSERT_TRUE(found) << meetingID << " is in the test world";
        const auto path = _desktop->folder() / (prefix + meetingID + ".json");
        std::ofstream(path) << world.dump(2);
        _desktop->setEnvironment("CORVANA_WORLD", path.string());
    }

    // Starts Corvana on a copy of the test world whose owner imports calendars (the shared world leaves
    // it off, so that the other roads' dashboards offer no calendar selection).
    void useWorldWithCalendarImport()
    {
        std::ifstream in(std::string(CORVANA_E2E_DIR) + "/world.json");
        std::stringstream text;
        text << in.rdbuf();
        auto world = text.str();
        const std::string off = "\"calendar_import\": false";
        const auto at = world.find(off);
        ASSERT_NE(at, std::string::npos) << "the shared world names calendar import";
        world.replace(at, off.size(), "\"calendar_import\": true");
        const auto path = _desktop->folder() / "calendar-world.json";
        std::ofstream(path) << world;
        _desktop->setEnvironment("CORVANA_WORLD", path.string());
    }

    // Writes Corvana's settings file (the user defaults) as a JSON object; its keys replace those of
    // the same name already there, the others stay.
    void writeSettings(const std::string& json)
    {
        const auto folder = _desktop->home() / ".config" / "corvana";
        std::filesystem::create_directories(folder);
        const auto file = folder / "com.corvananet.Zelk.json";
        auto settings = nlohmann::json::object();
        if (std::filesystem::exists(file))
            settings = nlohmann::json::parse(std::ifstream(file));
        settings.update(nlohmann::json::parse(json));
        std::ofstream(file) << settings.dump(2);
    }

    // The home as a user's who went through the first run: the welcome dialog, the mute hint and the
    // preference reminder seen, the audio preference "ask". A road that makes its own desktop calls it
    // before it starts Corvana, unless it starts from a fresh home.
    void putFirstRunBehind()
    {
        writeSettings(R"({"ftueShown_upgradeWelcome": true, "ftueShown_dashboardMute": true,
                          "ftueShown_preferenceRemind": true, "AudioSelection": "ask"})");
    }

    void SetUp() override
    {
        _desktop = std::make_unique<Desktop>(desktopOptions());
        if (_desktop->problem() && _desktop->missingPrograms())
            GTEST_SKIP() << *_desktop->problem();
        ASSERT_FALSE(_desktop->problem()) << *_desktop->problem();
        // The browser's place: it writes down what it opens and follows single sign-on pages.
        _opened = _desktop->folder() / "opened.txt";
        _desktop->setEnvironment("CORVANA_URL_OPENER", std::string(CORVANA_E2E_DIR) + "/programs/browser.py");
        _desktop->setEnvironment("CORVANA_E2E_OPENED", _opened.string());
        _desktop->setEnvironment("CORVANA_PROGRAM", CORVANA_PROGRAM);
        _desktop->setEnvironment("CORVANA_E2E_SSO_USER", "bob@corvana.example");
        _desktop->setEnvironment("CORVANA_WORLD", std::string(CORVANA_E2E_DIR) + "/world.json");
        if (firstRunDone())
            putFirstRunBehind();
        prepareHome();
        _corvana = std::make_unique<Program>(*_desktop);
        ASSERT_TRUE(_corvana->start(CORVANA_PROGRAM, launchArguments()));
        ASSERT_TRUE(_corvana->application()) << "Corvana did not appear on the accessibility bus\n"
                                             << _corvana->log();
    }

    void TearDown() override
    {
        if (HasFailure() && _corvana) {
            std::cerr << "Corvana's views:\n"
                      << _corvana->dump() << "\nIts log:\n"
                      << _corvana->log() << "\n";
            _corvana->input().saveScreen((_desktop->folder() / "screen.ppm").string());
        }
        if (HasFailure() && _desktop)
            _desktop->keep();
        _corvana.reset();
        _desktop.reset();
    }

    // What Corvana asked the URL opener to open, one URL a line.
    std::string opened() const
    {
        std::ifstream in(_opened);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Program& corvana() { return *_corvana; }
    XInput& input() { return _corvana->input(); }

    // Clicks the named field, waits for its focus and types `text` into it as a user would.
    void typeInto(const std::string& field, const std::string& text)
    {
        auto entry = corvana().waitFor("entry", field);
        ASSERT_TRUE(entry) << corvana().dump();
        corvana().click(entry);
        ASSERT_TRUE(waitUntil([&] { return entry.hasState("focused"); })) << field << "\n"
                                                                          << corvana().dump();
        input().type(text);
        ASSERT_TRUE(waitUntil([&] { return entry.text() == text; })) << field << ": " << entry.text();
    }

    // From the sign-in screen with an e-mail address and password to the signed-in dashboard, which
    // shows the user's full name.
    void signIn(const std::string& email, const std::string& password, const std::string& fullName)
    {
        auto username = corvana().waitFor("entry", "Username");
        ASSERT_TRUE(username) << corvana().dump();
        corvana().click(username);
        input().type(email);
        corvana().click(corvana().waitFor("push button", "NEXT"));
        auto secret = corvana().waitFor("password text", "Password");
        ASSERT_TRUE(secret) << corvana().dump();
        corvana().click(secret);
        input().type(password);
        corvana().click(corvana().waitFor("push button", "SIGN IN"));
        ASSERT_TRUE(corvana().waitFor("label", fullName)) << corvana().dump();
    }
    void signInAsAlice() { signIn("alice@corvana.example", "alice-demo-pass", "Alice Andersen"); }

    // From the sign-in screen, as the guest "Gail Guest", through the join form to its Join button,
    // which is clicked. What comes next depends on the meeting and the devices.
    void enterAsGuest(const std::string& meetingID, const std::string& passcode = {})
    {
        auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
        ASSERT_TRUE(guest) << corvana().dump();
        corvana().click(guest);
        typeInto("Meeting ID", meetingID);
        if (!passcode.empty())
            typeInto("Passcode", passcode);
        typeInto("Participant Name", "Gail Guest");
        auto join = corvana().waitFor("push button", "Join View Join Button");
        ASSERT_TRUE(join) << corvana().dump();
        ASSERT_TRUE(waitUntil([&] { return join.hasState("enabled"); })) << corvana().dump();
        corvana().click(join);
    }

    // As `enterAsGuest`, then into the meeting window (not the joining screen, whose controls have a
    // Leave of their own).
    void joinAsGuest(const std::string& meetingID, const std::string& passcode = {})
    {
        enterAsGuest(meetingID, passcode);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(corvana().waitFor("panel", "Meeting", std::chrono::seconds(30))) << "the meeting window\n"
                                                                                     << corvana().dump();
        ASSERT_TRUE(corvana().waitFor("push button", "Leave", std::chrono::seconds(30))) << corvana().dump();
    }

    // Once the Share Screen control is enabled (the moderator is in, nobody else shares), shares this
    // screen through the call controls and the share picker.
    void shareTheScreen()
    {
        using namespace std::chrono_literals;
        auto share = wakeControls("Share Screen");
        ASSERT_TRUE(share) << corvana().dump();
        ASSERT_TRUE(waitUntil([&] { return share.hasState("enabled"); })) << corvana().dump();
        clickControl("Share Screen");
        auto start = corvana().waitFor("push button", "Click here to start sharing this screen", 20s);
        ASSERT_TRUE(start) << "the share picker\n" << corvana().dump();
        corvana().click(start);
    }

    // The call controls hide while the pointer rests: moving it over the meeting brings them back.
    // Returns the named control once it shows in the meeting window (empty if it never does).
    Accessible wakeControls(const std::string& name)
    {
        using namespace std::chrono_literals;
        Accessible control;
        keepControlsShownUntil(
            [&](const ScreenRect& window) {
                control = corvana().application().find("push button", name);
                return control && control.extents().y >= window.y;
            },
            30s);
        return control;
    }
    // Polls `seen` (given the meeting panel's extents) while keeping the call controls in view, as a
    // user moving the pointer would: the top bar and its controls fade out of reach while they hide.
    // The pointer moves again between looks (a move made while the bar slides away may come too early
    // to bring it back).
    bool keepControlsShownUntil(const std::function<bool(const ScreenRect&)>& seen,
                                std::chrono::milliseconds timeout)
    {
        using namespace std::chrono_literals;
        auto meeting = corvana().waitFor("panel", "Meeting", 30s);
        if (!meeting)
            return false;
        const auto window = meeting.extents();
        int step = 0;
        return waitUntil(
            [&] {
                if (seen(window))
                    return true;
                input().moveTo(window.centerX() + (step % 2) * 8, window.centerY() + (step % 2) * 8);
                ++step;
                return false;
            },
            timeout);
    }
    // Clicks the named control of the call controls as a user does: the pointer goes onto it while it
    // shows, and the click follows once the control rests there under the pointer, in the meeting panel
    // (hovered, the controls stay shown). A control already sliding away is not clicked where it went.
    void clickControl(const std::string& name)
    {
        clickControl(name, [&] { return corvana().application().find("push button", name); });
    }
    // The same for the control `find` gives, named `description` in a failure.
    void clickControl(const std::string& description, const std::function<Accessible()>& find)
    {
        using namespace std::chrono_literals;
        Accessible control;
        const bool underThePointer = keepControlsShownUntil(
            [&](const ScreenRect& window) {
                control = find();
                if (!control)
                    return false;
                const auto at = control.extents();
                if (at.empty() || at.y < window.y)
                    return false;
                input().moveTo(at.centerX(), at.centerY());
                std::this_thread::sleep_for(100ms);
                return control.extents() == at;
            },
            30s);
        ASSERT_TRUE(underThePointer) << description << "\n" << corvana().dump();
        corvana().click(control);
    }

    // A picture of the screen under CORVANA_E2E_SHOTS, when it is set, to look at.
    void shoot(const std::string& name)
    {
        if (const char* folder = std::getenv("CORVANA_E2E_SHOTS"))
            input().saveScreen(std::string(folder) + "/" + name + ".ppm");
    }

    // What another program on the desktop reads from the clipboard.
    std::string clipboard()
    {
        const auto out = _desktop->folder() / "xclip.out";
        std::filesystem::remove(out);
        const pid_t pid = _desktop->spawn({"xclip", "-o", "-selection", "clipboard"}, out);
        if (Desktop::waitForExit(pid, std::chrono::seconds(10)) != 0)
            return "<xclip failed>";
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The desktop has no settings window of its own: the user goes to another program's window and
    // comes back by a click on the named node (`role`, `name`), as the window manager focuses a window
    // clicked into. Needs `DesktopOptions::windowManager`.
    void awayAndBack(const std::string& role, const std::string& name)
    {
        const auto log = _desktop->folder() / "other-program.log";
        const pid_t other = _desktop->spawn({"xlogo", "-geometry", "120x120+0+0"}, log);
        ASSERT_GT(other, 0);
        // The application's own word says where the focus went.
        auto logsAfter = [&](std::size_t from, const std::string& line) {
            return waitUntil([&] { return corvana().log().find(line, from) != std::string::npos; },
                             std::chrono::seconds(10));
        };
        auto before = corvana().log().size();
        const pid_t activate = _desktop->spawn(
            {"xdotool", "search", "--sync", "--onlyvisible", "--name", "^xlogo$", "windowactivate", "--sync"},
            log);
        Desktop::waitForExit(activate, std::chrono::seconds(10));
        EXPECT_TRUE(logsAfter(before, "Application: no longer active")) << "the other program";
        before = corvana().log().size();
        corvana().click(corvana().waitFor(role, name));
        EXPECT_TRUE(logsAfter(before, "Application: active")) << "back to Corvana";
        Desktop::stop(other);
    }

    std::unique_ptr<Desktop> _desktop;
    std::unique_ptr<Program> _corvana;
    std::filesystem::path _opened;
};

} // namespace e2e
