#pragma once

// What every end-to-end test of Corvana starts from: a private desktop, the test's own world of the
// simulated service, a browser's stand-in as the URL opener (programs/browser.py: it writes down what
// Corvana opens and follows single sign-on pages for CORVANA_E2E_SSO_USER), and Corvana itself, found
// on the accessibility bus.

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/Program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    // What Corvana is started with (links to open, say).
    virtual std::vector<std::string> launchArguments() const { return {}; }

    // Writes Corvana's settings file (the user defaults) as a JSON object.
    void writeSettings(const std::string& json)
    {
        const auto folder = _desktop->home() / ".config" / "corvana";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "com.corvananet.Zelk.json") << json;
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
            if (std::getenv("CORVANA_E2E_KEEP"))
                _corvana->input().saveScreen((_desktop->folder() / "screen.ppm").string());
        }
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

    std::unique_ptr<Desktop> _desktop;
    std::unique_ptr<Program> _corvana;
    std::filesystem::path _opened;
};

} // namespace e2e
