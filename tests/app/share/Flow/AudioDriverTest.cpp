/*
 * Checks when the audio capturer manager installs or updates its driver and what it answers. Small
 * driver bundles are written to a temporary folder, one as the embedded copy and one as the
 * installed copy, and their version texts drive the decision. The manager reaches the disk through
 * a helper double that really copies the bundle, so a later version check reads what was
 * installed. Results come back through a callback, in some tests after the clock has run.
 */
#include "app/share/Flow/AudioCapturerManager.h"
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

// Writes the smallest bundle a version can be read from. Without a version the property list still
// exists but lacks the key, which gives a driver that is present but whose version cannot be
// found. The version goes into the XML unescaped, so it has to be plain text such as "2.1".
void writeDriver(const fs::path& bundle, const std::optional<std::string>& version)
{
    fs::create_directories(bundle / "Contents");
    std::ofstream info(bundle / "Contents" / "Info.plist");
    info << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    if (version)
        info << "<key>CFBundleShortVersionString</key><string>" << *version << "</string>";
    info << "</dict></plist>\n";
}

// The helper's copy of the driver bundle into the drivers' folder, synchronous and on the test's thread.
class CopyingHelper final : public app::PrivilegedHelperXPCClientProtocol {
public:
    explicit CopyingHelper(fs::path installFolder)
        : _installFolder(std::move(installFolder))
    {
    }
    // Separate counters let a test tell an installation from an update, although both do the same
    // copying.
    int installs = 0, updates = 0;
    void installAudioDriver(const fs::path& path, InstallationReply reply) override
    {
        ++installs;
        // Replies before returning, so the manager's callback may run inside its own call to the
        // helper.
        reply(copy(path));
    }
    void updateAudioDriver(const fs::path& path, InstallationReply reply) override
    {
        ++updates;
        reply(copy(path));
    }
    void restartCoreAudio(std::function<void(bool)> reply) override { reply(false); }

private:
    AudioDriverInstallationStatus copy(const fs::path& path) const
    {
        std::error_code error;
        fs::create_directories(_installFolder, error);
        // The old bundle has to go first: a recursive copy without an overwrite option fails on
        // files that exist already. A missing bundle is no error here.
        fs::remove_all(_installFolder / path.filename(), error);
        fs::copy(path, _installFolder / path.filename(), fs::copy_options::recursive, error);
        // Each of the calls above sets or clears the same error code, so the status reports the
        // outcome of the copy, the last of them.
        return error ? AudioDriverInstallationStatus::failure(app::AudioDriverInstallationError::unknown)
                     : AudioDriverInstallationStatus::success();
    }
    fs::path _installFolder;
};

class AudioDriverTest : public ::testing::Test {
protected:
    // The test's name in the path keeps tests from sharing files. The order of these members
    // matters, because the later paths are built from the earlier ones.
    fs::path root =
        testsupport::temporaryHome() /
        ("driver-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path resources = root / "resources";
    fs::path installed = root / "HAL";
    fs::path embedded = resources / app::AudioDriver::bundleName;
    // Clears what an earlier run may have left, so a test begins with neither an embedded nor an
    // installed driver.
    void SetUp() override { fs::remove_all(root); }

    // Makes a new driver on each call, with nothing remembered from one used before.
    std::shared_ptr<app::AudioDriver> driver()
    {
        return std::make_shared<app::AudioDriver>(std::make_shared<common::DefaultFileManager>(), resources,
                                                  installed);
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
    // The embedded 2.1 replaces 2.0, but an embedded 2.0 does not replace 2.1. An unreadable
    // installed version counts as a reason to update, while an unreadable embedded one does not,
    // as there is nothing known to be newer.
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
        // A capture of its own for each case keeps a message of an earlier case from satisfying
        // the check.
        testsupport::LogCapture log;
        auto helper = std::make_shared<CopyingHelper>(installed);
        auto manager = std::make_shared<app::AudioCapturerManager>(helper, driver());
        std::optional<AudioDriverInstallationStatus> status;
        manager->updateAudioCapturerIfNecessary([&](AudioDriverInstallationStatus s) { status = s; });
        clock.runUntilIdle();
        EXPECT_EQ(helper->updates, c.updates ? 1 : 0) << c.logged;
        ASSERT_TRUE(status) << c.logged;
        // A skipped update still answers, with noInstallRequired, so callers can tell it from a
        // completed one.
        EXPECT_EQ(*status, c.updates ? AudioDriverInstallationStatus::success()
                                     : AudioDriverInstallationStatus::noInstallRequired())
            << c.logged;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
}

TEST_F(AudioDriverTest, WithoutAnInstalledDriverNoUpdateAnswers)
{
    writeDriver(embedded, "1.0");
    auto helper = std::make_shared<CopyingHelper>(installed);
    auto manager = std::make_shared<app::AudioCapturerManager>(helper, driver());
    bool answered = false;
    manager->updateAudioCapturerIfNecessary([&](AudioDriverInstallationStatus) { answered = true; });
    // Lets any waiting work run, so a late answer would be noticed. Unlike a skipped update, a
    // missing installation gives no answer at all, and a caller must not wait for one.
    clock.runUntilIdle();
    EXPECT_FALSE(answered);
    EXPECT_EQ(helper->updates, 0);
}

TEST_F(AudioDriverTest, AnInstallationCopiesTheBundleAndTurnsInstalledTrue)
{
    writeDriver(embedded, "1.0");
    auto helper = std::make_shared<CopyingHelper>(installed);
    auto manager = std::make_shared<app::AudioCapturerManager>(helper, driver());
    EXPECT_FALSE(manager->audioCapturerInstalled()->value());
    std::optional<AudioDriverInstallationStatus> status;
    manager->installAudioCapturer([&](AudioDriverInstallationStatus s) { status = s; });
    clock.runUntilIdle();
    // The status is still optional here: if no answer had come, the comparison would fail rather
    // than read an empty value.
    EXPECT_EQ(status, AudioDriverInstallationStatus::success());
    // The same manager said false before the installation, so the property follows the change
    // without a new manager.
    EXPECT_TRUE(manager->audioCapturerInstalled()->value());
    // A fresh driver reads the version from the copied bundle, which shows that its contents
    // arrived and not just the folder.
    EXPECT_EQ(driver()->installedAudioDriverVersion(), "1.0");
}

TEST_F(AudioDriverTest, WithoutResourcesThereIsNoDriverToInstall)
{
    auto helper = std::make_shared<CopyingHelper>(installed);
    auto noResources = std::make_shared<app::AudioDriver>(std::make_shared<common::DefaultFileManager>(),
                                                          std::nullopt, installed);
    EXPECT_EQ(noResources->embeddedAudioDriverVersion(), std::nullopt);
    auto manager = std::make_shared<app::AudioCapturerManager>(helper, noResources);
    std::optional<AudioDriverInstallationStatus> status;
    manager->installAudioCapturer([&](AudioDriverInstallationStatus s) { status = s; });
    // The clock has not been run, so this failure has to be answered before the call returns.
    EXPECT_EQ(status, AudioDriverInstallationStatus::failure(
                          app::AudioDriverInstallationError::noAudioDriverInMainBundle));
    // The missing driver is noticed before the helper is asked for anything.
    EXPECT_EQ(helper->installs, 0);
}

} // namespace
