// Corvana updates itself: laid out in a prefix of its own, in the update test world, it is offered
// 0.2.0, installs it when the user says so and comes back as 0.2.0; a payload tampered with on its way
// leaves 0.1.0 in place and the user is told.

#include "tests/e2e/CorvanaTest.h"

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
    // Corvana as an installation lays it out: bin/corvana and share/corvana/resources, whose
    // information file names `version`.
    static void layOut(const fs::path& prefix, const std::string& version)
    {
        const char* resources = std::getenv("CORVANA_RESOURCES");
        ASSERT_TRUE(resources && *resources) << "the roads run with the source tree's resources";
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "share" / "corvana");
        fs::copy_file(CORVANA_PROGRAM, prefix / "bin" / "corvana");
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
    EXPECT_FALSE(fs::exists(_desktop->folder() / "prefix.incoming")) << "nothing is left half installed";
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
