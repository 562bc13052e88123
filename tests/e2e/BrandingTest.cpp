// An account whose enterprise brands the app: its logo stands in the title bar, the window's title
// gives way to it, and the images come back from the cache after a restart when the service no longer
// hands them out.

#include "tests/e2e/CorvanaTest.h"

#include <filesystem>
#include <fstream>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Brandwell's logo is orange; nothing else in the title bar is.
constexpr std::uint32_t kBrandwellOrange = 0xF28C28;
// Corvana Demo Corp's mark is its primary colour.
constexpr std::uint32_t kDemoBlue = 0x2F6FEB;
constexpr int kTitlebarHeight = 28;

class Branding : public CorvanaTest {
protected:
    // The test world with Brandwell Studio and its account, whose images the service hands out only
    // when `serveImages`.
    std::filesystem::path writeWorld(bool serveImages, const std::string& name)
    {
        auto world = nlohmann::json::parse(std::ifstream(std::string(CORVANA_E2E_DIR) + "/world.json"));
        const std::string images = "https://api.corvana.example/branding/";
        world["enterprises"].push_back({{"id", 40},
                                        {"name", "Brandwell Studio"},
                                        {"features", {"chat"}},
                                        {"branding",
                                         {{"logoURL", images + "brandwell-logo.png"},
                                          {"customBranding",
                                           {{"welcomeLogoURL", images + "brandwell-welcome.png"},
                                            {"signInLogoURL", images + "brandwell-sign-in.png"},
                                            {"appIconURL", images + "brandwell-icon.png"}}}}}});
        nlohmann::json alice;
        for (const auto& account : world["accounts"])
            if (account["userName"] == "alice@corvana.example")
                alice = account;
        world["accounts"].push_back({{"id", 1040},
                                     {"userName", "bruno@brandwell.example"},
                                     {"displayName", "Bruno Brandt"},
                                     {"passwordHash", alice["passwordHash"]},
                                     {"enterpriseID", 40}});
        world["brandingImages"] = nlohmann::json::object();
        if (serveImages) {
            const std::string folder = std::string(CORVANA_SOURCE_DIR) + "/resources/simservice/branding/";
            for (const char* file : {"brandwell-logo.png", "brandwell-welcome.png", "brandwell-sign-in.png",
                                     "brandwell-icon.png", "demo-logo.png"})
                world["brandingImages"][file] = folder + file;
        }
        const auto path = _desktop->folder() / name;
        std::ofstream(path) << world.dump(2);
        return path;
    }

    void prepareHome() override
    {
        _desktop->setEnvironment("CORVANA_WORLD", writeWorld(true, "branded-world.json").string());
    }

    // Whether Brandwell's orange shows in the band of the main window's title bar.
    bool logoInTitleBar()
    {
        const auto window = corvana().application().find("frame", "").extents();
        if (window.empty())
            return false;
        for (int y = window.y; y < window.y + 40; y += 2)
            for (int x = window.x; x < window.x + window.width; x += 2)
                if (input().pixel(x, y) == kBrandwellOrange)
                    return true;
        return false;
    }

    // Whether Corvana Demo Corp's logo stands in the title bar as its blue mark with its name in dark
    // letters beside it.
    bool demoLogoInTitleBar()
    {
        const auto window = corvana().application().find("frame", "").extents();
        if (window.empty())
            return false;
        for (int y = window.y; y < window.y + 40; ++y)
            for (int x = window.x; x < window.x + 80; ++x) {
                if (input().pixel(x, y) != kDemoBlue)
                    continue;
                // The name: dark ink on the mark's rows (the first blue one is its top), within a hundred
                // pixels right of it.
                for (int dy = 2; dy <= 12 && y + dy < window.y + kTitlebarHeight; ++dy)
                    for (int dx = 20; dx < 110; ++dx) {
                        const std::uint32_t p = input().pixel(x + dx, y + dy);
                        if (((p >> 16) & 0xFF) < 0x70 && ((p >> 8) & 0xFF) < 0x70 && (p & 0xFF) < 0x70)
                            return true;
                    }
                return false;
            }
        return false;
    }

    std::filesystem::path cachedLogo() const
    {
        return _desktop->home() / ".local/share/velmora/zelk/images/customTitlebarLogo";
    }
};

TEST_F(Branding, brunosLogoStandsInTheTitleBarAndComesBackFromTheCacheAfterARestart)
{
    EXPECT_FALSE(logoInTitleBar()) << "nobody's branding before a sign-in";
    signIn("bruno@brandwell.example", "alice-demo-pass", "Bruno Brandt");
    EXPECT_TRUE(waitUntil([&] { return logoInTitleBar(); }, 30s)) << "Brandwell's logo in the title bar";
    EXPECT_TRUE(waitUntil([&] { return !corvana().application().find("frame", "Corvana"); }))
        << "a branded window gives its title to the logo\n"
        << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(cachedLogo()); })) << "the logo is kept";

    // The service no longer hands the images out: the cached ones show at once all the same.
    ASSERT_EQ(corvana().terminate(), 0) << "Corvana did not quit on SIGTERM";
    _desktop->setEnvironment("CORVANA_WORLD", writeWorld(false, "unserved-world.json").string());
    _corvana = std::make_unique<Program>(*_desktop);
    ASSERT_TRUE(_corvana->start(CORVANA_PROGRAM));
    ASSERT_TRUE(_corvana->application()) << "Corvana did not come back\n" << _corvana->log();
    EXPECT_TRUE(corvana().waitFor("label", "Bruno Brandt", 60s)) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return logoInTitleBar(); }, 30s)) << "the cached logo after the restart";
    EXPECT_TRUE(std::filesystem::exists(cachedLogo())) << "a failed download keeps the cache";
}

// Alice's enterprise has a logo of its own but no custom branding: its mark and name stand in the title
// bar in place of Corvana's.
TEST_F(Branding, alicesEnterpriseLogoShowsItsMarkAndName)
{
    signInAsAlice();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(waitUntil([&] { return demoLogoInTitleBar(); }, 30s)) << "Corvana Demo Corp's logo";
    shoot("demo-logo-title-bar");
}

} // namespace
} // namespace e2e
