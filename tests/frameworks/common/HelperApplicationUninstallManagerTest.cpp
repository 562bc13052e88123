#include "frameworks/common/HelperApplicationUninstallManager.h"

#include "frameworks/common/ApplicationControlProtocol.h"
#include "frameworks/common/FileManagerProtocol.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Counts the request instead of carrying it out, since really quitting would end the test process.
class CountingControl final : public common::ApplicationControlProtocol {
public:
    void quitApplication() override { ++quits; }
    int quits = 0;
};

// Records the deconfiguring; everything else is the real service's.
class RecordingService final : public common::HelperApplicationServiceProtocol {
public:
    bool isHelperConfigured(common::HelperApplicationType) const override { return true; }
    bool configureHelper(common::HelperApplicationType) override { return true; }
    // Keeps repeats and their order, so comparing with a list of one type also proves that there
    // was no second call.
    bool deconfigureHelper(common::HelperApplicationType type) override
    {
        deconfigured.push_back(type);
        return true;
    }
    bool reconfigureHelper(common::HelperApplicationType) override { return true; }
    bool startHelper(common::HelperApplicationType) override { return true; }
    bool stopHelper(common::HelperApplicationType) override { return true; }
    bool restartHelper(common::HelperApplicationType) override { return true; }
    bool isHelperRunning(common::HelperApplicationType) const override { return true; }
    void removeOldMenuBarHelper() override {}
    void removeOldDaemon() override {}
    void removeOldLaunchAgents() override {}
    void removeOldLoginItems() override {}
    void isDaemonReachable(std::function<void(bool)> completion) override { completion(false); }
    std::vector<common::HelperApplicationType> deconfigured;
};

} // namespace

// The helper quits once, and leaves the log-in start-up, when Corvana's program is gone from the folder
// it was installed in; other changes there leave it running.
TEST(HelperApplicationUninstallManagerTest, QuitsOnceWhenTheApplicationIsRemoved)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("corvana-uninstall-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would otherwise bring its files along.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is in place before the
    // manager is created.
    std::ofstream(folder / "corvana") << "program";
    auto control = std::make_shared<CountingControl>();
    auto service = std::make_shared<RecordingService>();
    auto manager = common::HelperApplicationUninstallManager::create(
        common::HelperApplicationType::menuBarHelper, folder, std::make_shared<common::DefaultFileManager>(),
        control, service);
    EXPECT_EQ(manager->watchedFolder(), folder);
    EXPECT_TRUE(manager->isApplicationInstalled());

    std::ofstream(folder / "other-file") << "x";
    manager->folderChanged();
    EXPECT_EQ(control->quits, 0) << "another file changed";

    std::filesystem::remove(folder / "corvana");
    manager->folderChanged();
    // The program is still missing on this second call, yet the count has to stay at 1.
    manager->folderChanged();
    EXPECT_FALSE(manager->isApplicationInstalled());
    EXPECT_EQ(control->quits, 1);
    EXPECT_EQ(service->deconfigured, std::vector{common::HelperApplicationType::menuBarHelper});
    std::filesystem::remove_all(folder);
}
