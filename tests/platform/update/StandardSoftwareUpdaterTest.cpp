/*
 * Drives update::StandardSoftwareUpdater from feed to installed folder without a network. The
 * fixture builds an installed prefix in a scratch folder and answers requests for updates.test
 * from a map of paths to bytes. A recording delegate keeps the updater's reports in order, and the
 * tests compare that list or wait on its last entry. A usual test calls serveFeed, then runCheck,
 * then installPendingUpdate, and reads the version back from the program file. Change the payload
 * with usePayload before serveFeed, which copies the payload and its signature into what is
 * served.
 */
#include "platform/update/StandardSoftwareUpdater.h"

#include "platform/foundation/ErrorValue.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/foundation/URLSession.h"
#include "tests/platform/update/UpdatePackageFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using updatetest::Entry;
namespace fs = std::filesystem;

// Records the reports; the feed is the test's to name.
class RecordingDelegate final : public update::SoftwareUpdaterDelegate {
public:
    bool updaterShouldPromptForPermissionToCheckForUpdates() override { return false; }
    void updaterWillInstallUpdate(const update::AppcastItem&) override { calls.push_back("willInstall"); }
    void updaterWillInstallUpdateOnQuit(const update::AppcastItem& item,
                                        std::function<void()> install) override
    {
        calls.push_back("installOnQuit " + item.versionString);
        // Kept and not called, so a test decides when the installation is asked for, or calls it
        // twice.
        installNow = std::move(install);
    }
    void updaterDidFinishLoadingAppcast(const update::Appcast& appcast) override
    {
        calls.push_back("appcast " + std::to_string(appcast.items.size()));
    }
    void updaterDidCancelInstallUpdateOnQuit() override { calls.push_back("cancelled"); }
    void updaterDidAbortWithError(const foundation::ErrorValue& error) override
    {
        calls.push_back("abort");
        lastError = error.localizedDescription();
    }
    void updaterFailedToDownloadUpdate(const update::AppcastItem&, const foundation::ErrorValue&) override
    {
        calls.push_back("downloadFailed");
    }
    bool updaterShouldPostponeRelaunch() override { return false; }
    void updaterDidNotFindUpdate() override { calls.push_back("none"); }
    void updaterDidFindValidUpdate(const update::AppcastItem& item) override
    {
        calls.push_back("found " + item.versionString);
        // The hook runs inside the report and after it is recorded, so "found" stands in the list
        // before whatever the hook sets off.
        if (onFound)
            onFound();
    }
    void updaterWillDownloadUpdate(const update::AppcastItem&, const std::string&) override
    {
        calls.push_back("willDownload");
    }
    // Read from the field at each call, so a test can point the same updater at another feed
    // between two checks.
    std::optional<std::string> feedURLStringForUpdater() override { return feed; }

    std::string feed = "https://updates.test/ga.appcast";
    std::vector<std::string> calls;
    std::string lastError;
    std::function<void()> installNow;
    std::function<void()> onFound;
};

class StandardSoftwareUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An installed prefix of Corvana's own: its programs, the privileged helper it installs with its
        // side file, and its resources.
        fs::create_directories(installed / "bin");
        fs::create_directories(installed / "share" / "corvana" / "resources");
        // The program's contents are its version. installedVersion reads them back, which shows
        // whether the folder was swapped.
        std::ofstream(installed / "bin" / "corvana") << "0.1.0";
        fs::permissions(installed / "bin" / "corvana", static_cast<fs::perms>(0755));
        std::ofstream(installed / "bin" / "corvana-menu") << "menu";
        std::ofstream(installed / "bin" / "com.corvananet.PrivilegedHelper") << "helper";
        std::ofstream(installed / "bin" / "com.corvananet.PrivilegedHelper.version") << "1.0.0";
        // The default payload has what the updater asks of a new folder: bin/corvana as a plain
        // file with execute bits, and the resources folder. Tests for refusals replace it.
        usePayload({{Entry::Kind::folder, "Corvana", ""},
                    {Entry::Kind::folder, "Corvana/bin", ""},
                    {Entry::Kind::file, "Corvana/bin/corvana", "0.2.0", 0755},
                    {Entry::Kind::folder, "Corvana/share", ""},
                    {Entry::Kind::folder, "Corvana/share/corvana", ""},
                    {Entry::Kind::folder, "Corvana/share/corvana/resources", ""}});
        // The map is searched when a request arrives, so entries served or altered after SetUp
        // take effect. The lookup uses the path alone, and a path that is not in the map gets 404.
        registration = foundation::URLProtocol::registerHandler(
            std::nullopt, std::string("updates.test"),
            [this](const std::shared_ptr<foundation::URLProtocolResponder>& r) {
                auto found = served.find(r->request().url().path());
                if (found == served.end())
                    r->respond(404);
                else
                    r->respond(200, {}, found->second);
            });
        // "0.1.0" is the running version that the feed's 0.2.0 is measured against. The two
        // callbacks count instead of restarting or ending the test process.
        updater = update::StandardSoftwareUpdater::create(
            update::UpdaterConfiguration{installed, scratch.path() / "cache", "0.1.0", key.publicKey(),
                                         [this] { ++relaunches; }, [this] { ++quits; }},
            foundation::URLSession::shared());
        updater->setDelegate(delegate);
    }

    // The payload served from now on, signed with the test's key.
    void usePayload(const std::vector<Entry>& entries)
    {
        // The signature is made over the archive on disk, and the same bytes are kept in
        // `payload`. Nothing is served yet: a feed written earlier would still carry the old
        // signature and the old bytes.
        const auto archive = scratch.path() / "corvana-0.2.0.tar.gz";
        updatetest::writeArchive(archive, entries);
        const auto bytes = updatetest::bytesOf(archive);
        payload.assign(bytes.begin(), bytes.end());
        signature = key.sign(archive);
    }

    // The length is taken from the caller and not from the payload, so a test can announce a wrong
    // one.
    void serveFeed(const std::string& enclosureURL, std::int64_t length)
    {
        const std::string feed = R"(<rss><channel><item><qvx:version>0.2.0</qvx:version>)"
                                 R"(<enclosure url=")" +
                                 enclosureURL + R"(" length=")" + std::to_string(length) +
                                 R"(" qvx:edSignature=")" + signature + R"("/></item></channel></rss>)";
        served["/ga.appcast"] = foundation::Data(feed.begin(), feed.end());
        // A copy, so a test can tamper with the served bytes while `payload` stays intact. The
        // next call puts the good bytes back.
        served["/corvana-0.2.0.tar.gz"] = payload;
    }
    // Runs one background check with downloading switched on, until the last report is an abort or
    // an update ready to install on quit. Clear the delegate's calls before a second run: an old
    // final entry would satisfy the condition at once, before the new check has reported anything.
    void runCheck()
    {
        updater->setAutomaticallyDownloadsUpdates(true);
        updater->checkForUpdatesInBackground();
        clock.runUntil([this] {
            return !delegate->calls.empty() &&
                   (delegate->calls.back() == "abort" || delegate->calls.back().starts_with("installOnQuit"));
        });
    }
    // Gives an empty string when the program file is missing, which equals neither version in the
    // tests.
    std::string installedVersion()
    {
        std::ifstream in(installed / "bin" / "corvana");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Order counts in these fields. They are built from top to bottom, and `installed` takes its
    // path from `scratch`. They are destroyed from bottom to top, so the fixture lets go of the
    // updater and the registration before the map, the folder and the clock they work with.
    foundation::TestClock clock;
    updatetest::ScratchFolder scratch;
    updatetest::SigningKey key;
    fs::path installed = scratch.path() / "prefix" / "Corvana";
    foundation::Data payload;
    std::string signature;
    std::map<std::string, foundation::Data> served;
    foundation::URLProtocol::Registration registration;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<update::StandardSoftwareUpdater> updater;
    int relaunches = 0;
    int quits = 0;
};

TEST_F(StandardSoftwareUpdaterTest, ASignedUpdateIsUnpackedAndInstalledOnQuit)
{
    serveFeed("https://updates.test/corvana-0.2.0.tar.gz", static_cast<std::int64_t>(payload.size()));
    runCheck();
    // The whole sequence is compared, so an extra or repeated report fails too. The delegate would
    // record "willInstall" as well, and it must not appear at this stage.
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"appcast 1", "found 0.2.0", "willDownload", "installOnQuit 0.2.0"}));
    // Downloading and unpacking leave the installed folder alone; the update waits until
    // installPendingUpdate is called.
    ASSERT_TRUE(updater->hasPendingUpdate());
    EXPECT_EQ(installedVersion(), "0.1.0");

    ASSERT_TRUE(delegate->installNow);
    // The second call must do nothing: one relaunch and one quit are counted for the two.
    delegate->installNow();
    delegate->installNow();
    EXPECT_EQ(relaunches, 1);
    EXPECT_EQ(quits, 1);
    // No value means no refusal here. An updater with nothing pending gives the same answer, so
    // the version has to be checked as well.
    EXPECT_EQ(updater->installPendingUpdate(), std::nullopt);
    EXPECT_EQ(installedVersion(), "0.2.0");
    // Neither helper folder of the swap may stay beside the installed one, and the cache is
    // emptied but kept, since is_empty throws on a missing folder.
    EXPECT_FALSE(fs::exists(update::StandardSoftwareUpdater::previousFolderFor(installed)));
    EXPECT_FALSE(fs::exists(update::StandardSoftwareUpdater::incomingFolderFor(installed)));
    EXPECT_TRUE(fs::is_empty(scratch.path() / "cache"));
}

// A prefix holding other programs too (Corvana installed into /usr or ~/.local, say) is never swapped
// for the update's folder: the update waits, named as refused, and nothing is moved.
TEST_F(StandardSoftwareUpdaterTest, APrefixSharedWithOtherProgramsIsNeverReplaced)
{
    // A single foreign file in bin is enough. The programs set up by the fixture, the helper and
    // its version file among them, do not count as foreign, as the test before this one installs
    // over them.
    std::ofstream(installed / "bin" / "another-program") << "#!/bin/sh\n";
    serveFeed("https://updates.test/corvana-0.2.0.tar.gz", static_cast<std::int64_t>(payload.size()));
    runCheck();
    // The refusal comes at installation and not during the check, so the update is downloaded and
    // pending first.
    ASSERT_TRUE(updater->hasPendingUpdate());
    const auto refusal = updater->installPendingUpdate();
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("Corvana's own"), std::string::npos) << *refusal;
    EXPECT_EQ(installedVersion(), "0.1.0");
    EXPECT_TRUE(fs::exists(installed / "bin" / "another-program"));
    EXPECT_FALSE(fs::exists(update::StandardSoftwareUpdater::previousFolderFor(installed)));
    // Two folders that are not an installed prefix: the root of the file system, and the parent,
    // which holds nothing but the prefix itself.
    EXPECT_FALSE(update::StandardSoftwareUpdater::isOwnInstalledFolder("/"));
    EXPECT_FALSE(update::StandardSoftwareUpdater::isOwnInstalledFolder(installed.parent_path()));
}

TEST_F(StandardSoftwareUpdaterTest, AFailedCheckInstallsNothing)
{
    // `lengthChange` is added to the payload's true size in the feed, and `tamper` alters the
    // served bytes after signing.
    struct Case {
        const char* name;
        std::string feed;
        std::string enclosure;
        std::int64_t lengthChange;
        bool tamper;
    };
    // The handler's map knows nothing of schemes, and both http rows name paths that it holds, so
    // it is not a missing file that stops them. Only "missing payload" asks for a path that gets
    // 404.
    const std::vector<Case> cases = {
        {"http feed", "http://updates.test/ga.appcast", "https://updates.test/corvana-0.2.0.tar.gz", 0,
         false},
        {"http payload", "https://updates.test/ga.appcast", "http://updates.test/corvana-0.2.0.tar.gz", 0,
         false},
        {"wrong length", "https://updates.test/ga.appcast", "https://updates.test/corvana-0.2.0.tar.gz", 1,
         false},
        {"tampered", "https://updates.test/ga.appcast", "https://updates.test/corvana-0.2.0.tar.gz", 0, true},
        {"missing payload", "https://updates.test/ga.appcast", "https://updates.test/gone.tar.gz", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One updater goes through the whole table, so it must also be ready for a new check after
        // an abort. The list is emptied because runCheck looks at its last entry.
        delegate->calls.clear();
        delegate->feed = c.feed;
        serveFeed(c.enclosure, static_cast<std::int64_t>(payload.size()) + c.lengthChange);
        // One bit is flipped in the middle of the served copy. The size still matches the feed, so
        // the length can't give it away and the signature has to.
        if (c.tamper)
            served["/corvana-0.2.0.tar.gz"][payload.size() / 2] ^= 0x01;
        runCheck();
        ASSERT_FALSE(delegate->calls.empty());
        EXPECT_EQ(delegate->calls.back(), "abort");
        EXPECT_FALSE(updater->hasPendingUpdate());
        // With nothing pending there is nothing to refuse, so the call gives no reason and the
        // installed version stays.
        EXPECT_EQ(updater->installPendingUpdate(), std::nullopt);
        EXPECT_EQ(installedVersion(), "0.1.0");
    }
}

TEST_F(StandardSoftwareUpdaterTest, AFeedWithoutANewerVersionOffersNothing)
{
    serveFeed("https://updates.test/corvana-0.2.0.tar.gz", static_cast<std::int64_t>(payload.size()));
    // Same feed and folders, but the running version is now 0.2.0, equal to the one offered. An
    // equal version must not count as newer.
    updater = update::StandardSoftwareUpdater::create(
        update::UpdaterConfiguration{installed, scratch.path() / "cache", "0.2.0", key.publicKey(), {}, {}},
        foundation::URLSession::shared());
    updater->setDelegate(delegate);
    updater->checkForUpdateInformation();
    // Waits for two reports because the feed is reported as loaded before the verdict; stopping at
    // the first would miss "none".
    clock.runUntil([this] { return delegate->calls.size() == 2; });
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"appcast 1", "none"}));
}

// A signed payload that holds no program that can start never replaces the installed one.
TEST_F(StandardSoftwareUpdaterTest, ASignedPayloadWithoutAProgramIsRefusedAndTheInstalledOneStays)
{
    struct Case {
        const char* name;
        std::vector<Entry> entries;
    };
    // These payloads carry a valid signature and the right length, so the refusal has to come from
    // looking into the unpacked folder. The link "../../corvana" leads from Corvana/bin to the top
    // of the unpacked tree, so it stays inside and is no reason for the extractor to refuse it; a
    // program that is a link must be refused afterwards. Mode 0644 lacks the execute bit, and the
    // last row has a program that could run but no resources.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"resources only", {{Entry::Kind::folder, "Corvana/share/corvana/resources", ""}}},
        {"a program that does not run",
         {{Entry::Kind::file, "Corvana/bin/corvana", "0.2.0", 0644},
          {Entry::Kind::folder, "Corvana/share/corvana/resources", ""}}},
        {"a link for the program",
         {{Entry::Kind::folder, "Corvana/bin", ""},
          {Entry::Kind::symlink, "Corvana/bin/corvana", "../../corvana"},
          {Entry::Kind::folder, "Corvana/share/corvana/resources", ""}}},
        {"no resources", {{Entry::Kind::file, "Corvana/bin/corvana", "0.2.0", 0755}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->calls.clear();
        usePayload(c.entries);
        serveFeed("https://updates.test/corvana-0.2.0.tar.gz", static_cast<std::int64_t>(payload.size()));
        runCheck();
        ASSERT_FALSE(delegate->calls.empty());
        EXPECT_EQ(delegate->calls.back(), "abort");
        EXPECT_FALSE(updater->hasPendingUpdate());
        EXPECT_EQ(installedVersion(), "0.1.0");
        // What was unpacked for the check must go too, or the next case would start with the
        // remains of this one.
        EXPECT_FALSE(fs::exists(scratch.path() / "cache" / "unpacked"));
    }
}

// The start-up check reads the feed without downloading; the update manager starts the download from the
// report of the update found, which must not be refused as a second check.
TEST_F(StandardSoftwareUpdaterTest, ADownloadStartedFromTheReportOfAFoundUpdateRuns)
{
    serveFeed("https://updates.test/corvana-0.2.0.tar.gz", static_cast<std::int64_t>(payload.size()));
    updater->setAutomaticallyDownloadsUpdates(true);
    delegate->onFound = [this] {
        delegate->onFound = nullptr;
        updater->checkForUpdatesInBackground();
    };
    // This check alone would end after the report; the download comes from the second check that
    // the hook starts inside it. The wait below therefore ends on the second check's outcome.
    updater->checkForUpdateInformation();
    clock.runUntil([this] {
        return !delegate->calls.empty() &&
               (delegate->calls.back() == "abort" || delegate->calls.back().starts_with("installOnQuit"));
    });
    EXPECT_EQ(delegate->calls.back(), "installOnQuit 0.2.0");
    EXPECT_TRUE(updater->hasPendingUpdate());
}

// An installation killed between its two renames is mended by the next: the previous folder goes back
// when the installed one is missing, and goes away when the new one is in place.
TEST_F(StandardSoftwareUpdaterTest, AnInstallationCutBetweenItsRenamesIsMended)
{
    const auto previous = update::StandardSoftwareUpdater::previousFolderFor(installed);
    // The state after the first rename: the old folder has been moved aside and nothing stands in
    // its place.
    fs::rename(installed, previous);
    EXPECT_TRUE(update::StandardSoftwareUpdater::finishInterruptedInstallation(installed));
    EXPECT_EQ(installedVersion(), "0.1.0");
    EXPECT_FALSE(fs::exists(previous));

    // The state after the second rename: both folders exist. The installed one counts as the
    // finished one, so the previous folder is deleted and not moved back.
    fs::copy(installed, previous, fs::copy_options::recursive);
    EXPECT_TRUE(update::StandardSoftwareUpdater::finishInterruptedInstallation(installed));
    EXPECT_FALSE(fs::exists(previous));
    EXPECT_EQ(installedVersion(), "0.1.0");
    // With no previous folder there is nothing to mend, and the answer is false.
    EXPECT_FALSE(update::StandardSoftwareUpdater::finishInterruptedInstallation(installed));

    // The update itself mends it too before it swaps.
    serveFeed("https://updates.test/corvana-0.2.0.tar.gz", static_cast<std::int64_t>(payload.size()));
    runCheck();
    // The cut is staged after the update has been downloaded. installPendingUpdate must first
    // bring the old folder back and then swap in the new one, ending at 0.2.0 with no previous
    // folder.
    fs::rename(installed, previous);
    EXPECT_EQ(updater->installPendingUpdate(), std::nullopt);
    EXPECT_EQ(installedVersion(), "0.2.0");
    EXPECT_FALSE(fs::exists(previous));
}

} // namespace
