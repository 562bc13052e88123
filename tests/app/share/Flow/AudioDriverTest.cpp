#include "app/share/Flow/AudioCapturerManager.h"
#include "app/share/Flow/LocalPrivilegedHelperClient.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/TestClock.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using app::AudioDriverInstallationStatus;

namespace {

void writeDriver(const fs::path& bundle, const std::optional<std::string>& version)
{
    fs::create_directories(bundle / "Contents");
    std::ofstream info(bundle / "Contents" / "Info.plist");
    info << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    if (version)
        info << "<key>CFBundleShortVersionString</key><string>" << *version << "</string>";
    info << "</dict></plist>\n";
}

// The helper's copy, synchronous and on the test's thread.
class CopyingHelper final : public app::PrivilegedHelperXPCClientProtocol {
public:
    explicit CopyingHelper(std::shared_ptr<app::LocalPrivilegedHelperClient> local)
        : _local(std::move(local))
    {
    }
    int installs = 0, updates = 0;
    void installAudioDriver(const fs::path& path, InstallationReply reply) override
    {
        ++installs;
        reply(_local->install(path));
    }
    void updateAudioDriver(const fs::path& path, InstallationReply reply) override
    {
        ++updates;
        reply(_local->install(path));
    }
    void restartCoreAudio(std::function<void(bool)> reply) override { reply(false); }

private:
    std::shared_ptr<app::LocalPrivilegedHelperClient> _local;
};

class AudioDriverTest : public ::testing::Test {
protected:
    fs::path root =
        testsupport::temporaryHome() /
        ("driver-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path resources = root / "resources";
    fs::path installed = root / "HAL";
    fs::path embedded = resources / app::AudioDriver::bundleName;
    void SetUp() override { fs::remove_all(root); }

    std::shared_ptr<app::AudioDriver> driver()
    {
        return std::make_shared<app::AudioDriver>(std::make_shared<common::DefaultFileManager>(), resources,
                                                  installed);
    }
    std::shared_ptr<app::LocalPrivilegedHelperClient> local()
    {
        return std::make_shared<app::LocalPrivilegedHelperClient>(embedded, installed, nullptr);
    }
    foundation::TestClock clock;
};

TEST_F(AudioDriverTest, UpdatesRunExactlyWhenTheEmbeddedDriverIsNewerOrTheInstalledOneUnreadable)
{
    struct Case {
        std::optional<std::string> embeddedVersion, installedVersion;
        bool updates;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"2.1", "2.0", true, "performing installation of the latest version 2.1."},
        {"2.0", "2.1", false, "Audio driver up to date with the latest version 2.1, skipping installation."},
        {"2.0", std::nullopt, true, "Unable to find the version of the installed audio driver"},
        {std::nullopt, "2.0", false, "Unable to find the version of the embeded audio driver"},
    };
    for (const auto& c : cases) {
        fs::remove_all(root);
        writeDriver(embedded, c.embeddedVersion);
        writeDriver(installed / app::AudioDriver::bundleName, c.installedVersion);
        testsupport::LogCapture log;
        auto helper = std::make_shared<CopyingHelper>(local());
        auto manager = std::make_shared<app::AudioCapturerManager>(helper, driver());
        std::optional<AudioDriverInstallationStatus> status;
        manager->updateAudioCapturerIfNecessary([&](AudioDriverInstallationStatus s) { status = s; });
        clock.runUntilIdle();
        EXPECT_EQ(helper->updates, c.updates ? 1 : 0) << c.logged;
        ASSERT_TRUE(status) << c.logged;
        EXPECT_EQ(*status, c.updates ? AudioDriverInstallationStatus::success()
                                     : AudioDriverInstallationStatus::noInstallRequired())
            << c.logged;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
}

TEST_F(AudioDriverTest, WithoutAnInstalledDriverNoUpdateAnswers)
{
    writeDriver(embedded, "1.0");
    auto helper = std::make_shared<CopyingHelper>(local());
    auto manager = std::make_shared<app::AudioCapturerManager>(helper, driver());
    bool answered = false;
    manager->updateAudioCapturerIfNecessary([&](AudioDriverInstallationStatus) { answered = true; });
    clock.runUntilIdle();
    EXPECT_FALSE(answered);
    EXPECT_EQ(helper->updates, 0);
}

TEST_F(AudioDriverTest, AnInstallationCopiesTheBundleAndTurnsInstalledTrue)
{
    writeDriver(embedded, "1.0");
    auto helper = std::make_shared<CopyingHelper>(local());
    auto manager = std::make_shared<app::AudioCapturerManager>(helper, driver());
    EXPECT_FALSE(manager->audioCapturerInstalled()->value());
    std::optional<AudioDriverInstallationStatus> status;
    manager->installAudioCapturer([&](AudioDriverInstallationStatus s) { status = s; });
    clock.runUntilIdle();
    EXPECT_EQ(status, AudioDriverInstallationStatus::success());
    EXPECT_TRUE(manager->audioCapturerInstalled()->value());
    EXPECT_EQ(driver()->installedAudioDriverVersion(), "1.0");
}

TEST_F(AudioDriverTest, WithoutResourcesThereIsNoDriverToInstall)
{
    auto helper = std::make_shared<CopyingHelper>(local());
    auto noResources = std::make_shared<app::AudioDriver>(std::make_shared<common::DefaultFileManager>(),
                                                          std::nullopt, installed);
    EXPECT_EQ(noResources->embeddedAudioDriverVersion(), std::nullopt);
    auto manager = std::make_shared<app::AudioCapturerManager>(helper, noResources);
    std::optional<AudioDriverInstallationStatus> status;
    manager->installAudioCapturer([&](AudioDriverInstallationStatus s) { status = s; });
    EXPECT_EQ(status, AudioDriverInstallationStatus::failure(
                          app::AudioDriverInstallationError::noAudioDriverInMainBundle));
    EXPECT_EQ(helper->installs, 0);
}

TEST_F(AudioDriverTest, TheHelperInstallsOnlyTheApplicationsOwnWellFormedBundle)
{
    writeDriver(embedded, "1.0");
    fs::path elsewhere = root / "elsewhere" / app::AudioDriver::bundleName;
    writeDriver(elsewhere, "9.0");
    auto helper = local();
    EXPECT_EQ(helper->install(elsewhere).kind, AudioDriverInstallationStatus::Kind::failure)
        << "another bundle";
    fs::create_directories(root / "link");
    fs::create_directory_symlink(elsewhere, root / "link" / app::AudioDriver::bundleName);
    EXPECT_EQ(helper->install(root / "link" / app::AudioDriver::bundleName).kind,
              AudioDriverInstallationStatus::Kind::failure)
        << "a link to another bundle is judged by where it leads";
    EXPECT_FALSE(fs::exists(installed / app::AudioDriver::bundleName));

    fs::create_symlink("/etc/passwd", embedded / "Contents" / "stolen");
    EXPECT_EQ(helper->install(embedded).kind, AudioDriverInstallationStatus::Kind::failure)
        << "a bundle with links could copy files from elsewhere";
    fs::remove(embedded / "Contents" / "stolen");
    EXPECT_EQ(helper->install(embedded), AudioDriverInstallationStatus::success());
    EXPECT_TRUE(fs::exists(installed / app::AudioDriver::bundleName / "Contents" / "Info.plist"));
}

} // namespace
