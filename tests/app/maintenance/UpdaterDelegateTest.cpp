/*
 * Checks the two layers between a software updater and the app: a bridge that passes the updater's
 * reports to a delegate, and a wrapper that connects an updater to such a bridge and starts its
 * checks. A recording delegate turns the reports it gets into short strings, so one comparison
 * covers their content and their order. The first two tests call the bridge directly, with a
 * delegate and after it has gone. The last one sends a report through the fake updater's own
 * delegate pointer, which proves the whole chain, and then repeats the calls with no updater at
 * all.
 */
#include "app/maintenance/UpdaterDelegate.h"
#include "app/maintenance/SoftwareUpdaterWrapper.h"

#include "platform/foundation/ErrorValue.h"
#include "tests/app/maintenance/UpdateFakes.h"

#include <gtest/gtest.h>

namespace {

using maintenancetest::FakeSoftwareUpdater;

// Records what the bridge hands on; answers the immediate-installation question as told.
class RecordingDelegate final : public app::UpdaterDelegateDelegate {
public:
    void downloadFinished() override { calls.push_back("downloadFinished"); }
    // The question is recorded like a report, so a test can see that it was asked and at which
    // point.
    bool shouldImmediatelyInstallUpdateByRestarting() override
    {
        calls.push_back("shouldImmediatelyInstall");
        return installNow;
    }
    void updaterWillInstallUpdate() override { calls.push_back("willInstall"); }
    void updaterDidCancelInstallUpdateOnQuit() override { calls.push_back("cancelled"); }
    void updaterDidFinishLoadingAppcast(const update::Appcast& appcast) override
    {
        calls.push_back("appcast " + std::to_string(appcast.items.size()));
    }
    void updaterDidAbortWithError(const foundation::ErrorValue& error) override
    {
        calls.push_back("abort " + error.localizedDescription());
    }
    void updaterFailedToDownloadUpdate(const foundation::ErrorValue& error) override
    {
        calls.push_back("download failed " + error.localizedDescription());
    }
    void updaterDidNotFindUpdate() override { calls.push_back("none"); }
    void updaterDidFindValidUpdate(const update::AppcastItem& item) override
    {
        calls.push_back("found " + item.versionString);
    }
    void updaterWillDownloadUpdate() override { calls.push_back("willDownload"); }
    // Leaves no entry in calls, so asking for the feed does not alter a recorded sequence.
    std::optional<std::string> feedURLString() override { return "https://updates.test/ga.appcast"; }

    bool installNow = false;
    std::vector<std::string> calls;
};

TEST(UpdaterDelegate, TheInstallOnQuitReportRunsTheImmediateInstallationOnlyWhenAskedAndOnce)
{
    // Both answers get a fresh bridge and recorder, so neither the count nor the calls carry over
    // from the first pass to the second.
    for (bool installNow : {true, false}) {
        app::UpdaterDelegate bridge;
        auto delegate = std::make_shared<RecordingDelegate>();
        delegate->installNow = installNow;
        bridge.setDelegate(delegate);
        int installs = 0;
        // The handler counts its runs through a reference. The count is read right after the call,
        // so the bridge has to ask the delegate and run the handler before it returns.
        bridge.updaterWillInstallUpdateOnQuit(update::AppcastItem{}, [&installs] { ++installs; });
        EXPECT_EQ(installs, installNow ? 1 : 0);
        // The sequence is the same for both answers: the finished download is reported first, then
        // the question is asked once. The answer changes only whether the handler runs.
        EXPECT_EQ(delegate->calls,
                  (std::vector<std::string>{"downloadFinished", "shouldImmediatelyInstall"}));
    }
}

TEST(UpdaterDelegate, ReportsAreHandedOnAndDroppedWithoutADelegate)
{
    app::UpdaterDelegate bridge;
    auto delegate = std::make_shared<RecordingDelegate>();
    // Stays true so that the last part means something: a recorder still reachable after the reset
    // would agree to the installation and raise the count to 1.
    delegate->installNow = true;
    bridge.setDelegate(delegate);
    bridge.updaterDidFinishLoadingAppcast(update::Appcast{{update::AppcastItem{}}});
    update::AppcastItem found;
    found.versionString = "0.2.0";
    bridge.updaterDidFindValidUpdate(found);
    // The item and the address stop at the bridge, because the delegate's method takes no
    // arguments; the record is plain "willDownload".
    bridge.updaterWillDownloadUpdate(found, "https://updates.test/p.tar");
    bridge.updaterFailedToDownloadUpdate(found, foundation::ErrorValue("update", 1, "lost"));
    bridge.updaterDidAbortWithError(foundation::ErrorValue("update", 2, "bad signature"));
    bridge.updaterDidNotFindUpdate();
    bridge.updaterWillInstallUpdate(found);
    bridge.updaterDidCancelInstallUpdateOnQuit();
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"appcast 1", "found 0.2.0", "willDownload", "download failed lost",
                                        "abort bad signature", "none", "willInstall", "cancelled"}));
    EXPECT_EQ(bridge.feedURLStringForUpdater(), "https://updates.test/ga.appcast");
    EXPECT_FALSE(bridge.updaterShouldPromptForPermissionToCheckForUpdates());
    EXPECT_FALSE(bridge.updaterShouldPostponeRelaunch());

    // Drops the only strong reference the test holds. The bridge must not keep the delegate alive:
    // from here the handler is not run and the feed address is empty.
    delegate.reset();
    int installs = 0;
    bridge.updaterWillInstallUpdateOnQuit(update::AppcastItem{}, [&installs] { ++installs; });
    EXPECT_EQ(installs, 0);
    EXPECT_FALSE(bridge.feedURLStringForUpdater());
    EXPECT_FALSE(bridge.updaterShouldPromptForPermissionToCheckForUpdates());
}

TEST(SoftwareUpdaterWrapper, DrivesTheUpdaterAndDoesNothingWithoutOne)
{
    auto updater = std::make_shared<FakeSoftwareUpdater>();
    app::SoftwareUpdaterWrapper wrapper(updater);
    // Constructing the wrapper attaches nothing to the updater; its delegate appears with
    // setUpUpdater().
    EXPECT_FALSE(updater->delegate.lock());
    wrapper.setUpUpdater();
    auto delegate = std::make_shared<RecordingDelegate>();
    // The recorder may be set after the set-up, since reports find it through the bridge that is
    // already attached.
    wrapper.setDelegateDelegate(delegate);
    ASSERT_TRUE(updater->delegate.lock());
    updater->delegate.lock()->updaterDidNotFindUpdate();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"none"});

    wrapper.setAutomaticallyDownloadsUpdates(false);
    wrapper.checkForUpdatesInBackground();
    wrapper.checkForUpdatesInForeground();
    wrapper.checkForUpdateInformation();
    // Both kinds of check reach the same fake method, told apart by a flag: true for background,
    // false for foreground. The information check has its own counter and adds nothing here.
    EXPECT_EQ(updater->backgroundChecks, (std::vector<bool>{true, false}));
    EXPECT_FALSE(updater->automatic);
    EXPECT_EQ(updater->informationChecks, 1);

    // With a null updater the calls have no effect, and the automatic setting reads false even
    // though true was just set.
    app::SoftwareUpdaterWrapper none(nullptr);
    none.setUpUpdater();
    none.setAutomaticallyDownloadsUpdates(true);
    none.checkForUpdatesInBackground();
    EXPECT_FALSE(none.automaticallyDownloadsUpdates());
}

} // namespace
