/*
 * Drives the update manager through its decisions with fakes around it and a clock the test
 * controls. make() builds a manager from the fixture's current fields, so a test sets the version,
 * stored defaults and file access first. checkAndFind() then plays the updater's part, because the
 * fakes send no reports: it starts a check, reports the loaded feed and then the update found.
 * Results are read from the manager's properties, from the events counted by the fixture, from the
 * updater's recorded calls and from the stored defaults.
 */
#include "app/maintenance/UpdateManager.h"

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/ErrorValue.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/maintenance/UpdateFakes.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using app::UpdateStatuses;
using namespace maintenancetest;

// The counter gives every call in this process its own suite. It starts again at 1 in the next
// process, so the suite is emptied to drop what an earlier run stored under the same name.
std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    static std::atomic<int> counter{0};
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.updatetest" + std::to_string(++counter));
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

// Builds a feed entry. Without a minimum the property is left out altogether, not set to an empty
// text. Notes are always included, so whether the manager keeps them is its own decision and not a
// matter of the feed.
update::AppcastItem item(std::string version, std::optional<std::string> minimum = std::nullopt)
{
    update::AppcastItem found;
    found.versionString = std::move(version);
    found.itemDescription = "<p>What is new</p>";
    if (minimum)
        found.propertiesDictionary["qvx:minVersion"] = *minimum;
    return found;
}

// The three events, counted.
struct EventCounts {
    int failed = 0;
    int noUpdate = 0;
    int administrator = 0;
    // Lets a table state all three counts at once, in the order failed, no update, administrator:
    // {1, 0, 0} means one failure and nothing else.
    bool operator==(const EventCounts&) const = default;
};

class UpdateManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The daily check is due at 18:00 local time, so the zone is fixed to keep the expected
        // dates the same on every machine.
        setenv("TZ", "UTC", 1);
        clock.setWallClock(wallTime(2026, 6, 15, 10, 0, 0));
    }
    void TearDown() override { unsetenv("TZ"); }

    // Computes in UTC explicitly and does not rely on TZ. The parts must form a date the calendar
    // accepts, as the result is dereferenced unchecked.
    static foundation::WallTime wallTime(int year, int month, int day, int hour, int minute, int second)
    {
        foundation::Calendar calendar(foundation::TimeZone::utc());
        auto date = calendar.date(foundation::DateComponents{
            .year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second});
        return foundation::toDuration(date->timeIntervalSince1970());
    }
    static foundation::Date date(int year, int month, int day, int hour, int minute, int second)
    {
        return foundation::Date::fromWallTime(wallTime(year, month, day, hour, minute, second));
    }

    // The channel provider and the subscriptions are added after create() returns, so events
    // raised during construction are not counted. All managers built in one test add to the same
    // `events`, which is why loops over cases reset it.
    std::shared_ptr<app::UpdateManager> make()
    {
        auto made = app::UpdateManager::create(defaults, updater, applicationState, bundle, features, files);
        made->setReleaseChannelProvider(channels);
        made->events().notifyUserUpdateFailed.subscribe(lifetime,
                                                        [this](const foundation::ErrorValue& error) {
                                                            ++events.failed;
                                                            // Keeps the text of the latest failure only.
                                                            lastError = error.localizedDescription();
                                                        });
        made->events().notifyUserNoUpdateAvailable.subscribe(lifetime, [this] { ++events.noUpdate; });
        made->events().notifyUserUpdateRequiredByAdministrator.subscribe(lifetime,
                                                                         [this] { ++events.administrator; });
        return made;
    }

    // A check that reaches the feed, which then offers `offered`.
    void checkAndFind(app::UpdateManager& manager, bool userInitiated, const update::AppcastItem& offered)
    {
        manager.checkForUpdate(userInitiated);
        // The feed has to be reported before the update: the minimum version is taken from the
        // feed, and it decides whether the update found next is a forced one.
        manager.updaterDidFinishLoadingAppcast(update::Appcast{{offered}});
        manager.updaterDidFindValidUpdate(offered);
    }

    // Constructed before the other members, so the test clock exists by the time they are created.
    foundation::TestClock clock;
    talvo::Lifetime lifetime;
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<FakeUpdaterWrapper> updater = std::make_shared<FakeUpdaterWrapper>();
    std::shared_ptr<apptest::FakeApplicationState> applicationState =
        std::make_shared<apptest::FakeApplicationState>();
    std::shared_ptr<FakeBundle> bundle = std::make_shared<FakeBundle>();
    std::shared_ptr<FakeOwnerFeatures> features = std::make_shared<FakeOwnerFeatures>();
    std::shared_ptr<FakeFileManager> files = std::make_shared<FakeFileManager>();
    std::shared_ptr<FakeChannelProvider> channels = std::make_shared<FakeChannelProvider>();
    EventCounts events;
    std::string lastError;
};

TEST_F(UpdateManagerTest, ConstructionSetsTheUpdaterUpAndDecidesForcedUpdatesFromTheStoredMinimum)
{
    struct Case {
        std::string running;
        std::optional<std::string> minimum;
        bool forced;
    };
    // A running version below the minimum forces an update: 2.12.0 against 2.12.1. An equal or
    // higher version does not, and neither does an absent minimum, one with a part that is no
    // number, or the two-part version 2.12 against 2.12.1.
    const std::vector<Case> cases = {
        {"2.12.0", "2.12.1", true},      {"2.12.1", "2.12.1", false}, {"2.13.0", "2.12.1", false},
        {"2.12.0", std::nullopt, false}, {"2.12.0", "2.x.1", false},  {"2.12", "2.12.1", false},
    };
    // The cases share one defaults store, so a case without a minimum must remove the key or it
    // would inherit the one before it.
    for (const auto& c : cases) {
        bundle->version = c.running;
        if (c.minimum)
            defaults->set(foundation::PropertyValue(*c.minimum), "minimumApplicationVersion");
        else
            defaults->removeObject("minimumApplicationVersion");
        updater->calls.clear();
        auto manager = make();
        EXPECT_EQ(manager->forcedUpdateAvailable()->value(), c.forced)
            << c.running << " / " << c.minimum.value_or("-");
        // The exact list also fixes the order: the updater is set up first, then given its
        // delegate, then told not to download by itself.
        EXPECT_EQ(updater->calls,
                  (std::vector<std::string>{"setUpUpdater", "setDelegateDelegate", "automatic off"}));
    }
}

TEST_F(UpdateManagerTest, ThePolicyDecidesBetweenSilentInstallationAndAskingTheUser)
{
    struct Case {
        const char* name;
        bool userInitiated;
        std::string found;
        // The minimum carried by the feed entry. 2.12.6 lies above the running 2.12.5 and so
        // forces the update.
        std::optional<std::string> minimum;
        bool ownerWantsMajorInForeground;
        bool writable;
        // Stored as the "allowUpdates" default before the manager is built.
        bool allowUpdates;
        UpdateStatuses status;
        // Whether the status is meant for the user's eyes. A background check turns it on only
        // once it needs an answer.
        bool displayed;
        EventCounts events;
        bool downloads;
        // Whether the release notes are held after the decision. The table expects this only where
        // the owner wants major updates in the foreground, even for a minor one that downloads
        // silently.
        bool keepsNotes;
    };
    // With 2.12.5 running, a background check downloads 2.12.6 or 2.13.0 silently. The user is
    // asked when they started the check, when the update is forced, or when the owner wants it for
    // a major one such as 3.0.0. Without write access nothing is downloaded: a watching user gets
    // the failure event, or the administrator event if the update is forced, and a background
    // check raises none.
    const std::vector<Case> cases = {
        {"minor",
         false,
         "2.12.6",
         {},
         false,
         true,
         true,
         UpdateStatuses::updateDownloading,
         false,
         {},
         true,
         false},
        {"major",
         false,
         "2.13.0",
         {},
         false,
         true,
         true,
         UpdateStatuses::updateDownloading,
         false,
         {},
         true,
         false},
        {"major, owner asks",
         false,
         "3.0.0",
         {},
         true,
         true,
         true,
         UpdateStatuses::confirmingUpdate,
         true,
         {},
         false,
         true},
        {"minor, owner asks",
         false,
         "2.12.6",
         {},
         true,
         true,
         true,
         UpdateStatuses::updateDownloading,
         false,
         {},
         true,
         true},
        {"user started",
         true,
         "2.12.6",
         {},
         false,
         true,
         true,
         UpdateStatuses::confirmingUpdate,
         true,
         {},
         false,
         false},
        {"forced",
         false,
         "2.12.6",
         "2.12.6",
         false,
         true,
         true,
         UpdateStatuses::confirmingUpdate,
         true,
         {},
         false,
         false},
        {"not writable",
         true,
         "2.12.6",
         {},
         false,
         false,
         true,
         UpdateStatuses::updateUnavailable,
         true,
         {1, 0, 0},
         false,
         false},
        {"not writable, background",
         false,
         "2.12.6",
         {},
         false,
         false,
         true,
         UpdateStatuses::updateUnavailable,
         false,
         {},
         false,
         false},
        {"forced, not writable",
         true,
         "2.12.6",
         "2.12.6",
         false,
         false,
         true,
         UpdateStatuses::updateUnavailable,
         true,
         {0, 0, 1},
         false,
         false},
        {"downloads off",
         false,
         "2.12.6",
         {},
         false,
         true,
         false,
         UpdateStatuses::noUpdate,
         false,
         {},
         false,
         false},
    };
    // The defaults are shared by the cases, so a stored minimum outlives its own. After "forced",
    // the manager for "not writable" starts with 2.12.6 as its minimum; the feed in that case
    // names none, which lifts it before the decision is made.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->set(foundation::PropertyValue(c.allowUpdates), "allowUpdates");
        files->writable = c.writable;
        // Replaced for each case, because a trigger stays in the event's history and would
        // otherwise reach the cases that follow.
        features = std::make_shared<FakeOwnerFeatures>();
        // Triggered before the manager exists; the history is what lets a later subscriber learn
        // of it.
        if (c.ownerWantsMajorInForeground)
            features->foregroundMajorUpdates.trigger(true);
        updater->calls.clear();
        events = {};
        auto manager = make();
        checkAndFind(*manager, c.userInitiated, item(c.found, c.minimum));
        EXPECT_EQ(manager->updateStatus()->value(), c.status);
        EXPECT_EQ(manager->displayStatusToUser()->value(), c.displayed);
        EXPECT_EQ(events, c.events);
        // Exactly one background check counts as a download; a second would be as wrong as none.
        const bool downloaded =
            std::count(updater->calls.begin(), updater->calls.end(), "checkForUpdatesInBackground") == 1;
        EXPECT_EQ(downloaded, c.downloads);
        EXPECT_EQ(manager->releaseNotes()->value().has_value(), c.keepsNotes);
        if (c.writable) {
            EXPECT_EQ(manager->latestApplicationVersion()->value(), c.found);
        }
    }
}

TEST_F(UpdateManagerTest, ChannelsThatEndTheCheckTellAWatchingUserWhy)
{
    struct Case {
        const char* name;
        std::optional<app::ReleaseChannel> channel;
        bool fails;
        std::optional<std::string> minimum;
        EventCounts events;
    };
    // Having no channel and having the "noupdate" channel look the same to the user: no update is
    // available. If a stored minimum forces an update that the channel withholds, the
    // administrator event takes its place; here 9.0 is required while 2.12.5 runs. A failed
    // request is reported as a failure.
    const std::vector<Case> cases = {
        {"no channel", std::nullopt, false, {}, {0, 1, 0}},
        {"noupdate", app::ReleaseChannel{"noupdate", "https://u.test/noupdate"}, false, {}, {0, 1, 0}},
        {"noupdate, forced",
         app::ReleaseChannel{"noupdate", "https://u.test/noupdate"},
         false,
         "9.0",
         {0, 0, 1}},
        {"failure", std::nullopt, true, {}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        channels->channel = c.channel;
        channels->fails = c.fails;
        if (c.minimum)
            defaults->set(foundation::PropertyValue(*c.minimum), "minimumApplicationVersion");
        else
            defaults->removeObject("minimumApplicationVersion");
        events = {};
        updater->calls.clear();
        auto manager = make();
        // The entry point for a check the user asks for, so its outcome is announced.
        manager->checkForOrInstallUpdate();
        EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::noUpdate);
        EXPECT_EQ(events, c.events);
        // The check ended at the channel, so the updater was never asked to read a feed.
        EXPECT_EQ(std::count(updater->calls.begin(), updater->calls.end(), "checkForUpdateInformation"), 0);
        // A background check stays silent whatever happens.
        events = {};
        // Without an argument the check counts as a background one; the same channel answer must
        // now raise no event.
        manager->checkForUpdate();
        EXPECT_EQ(events, EventCounts{});
    }
    // Can be checked after the loop because the failing case alone sets the text.
    EXPECT_EQ(lastError, "Failed to fetch update configuration");
}

TEST_F(UpdateManagerTest, TheFeedsMinimumIsKeptAndAFeedWithoutOneLiftsIt)
{
    auto manager = make();
    manager->checkForUpdate();
    // The feed address is the channel's address with ".appcast" added.
    EXPECT_EQ(*manager->feedURLString(), "https://updates.test/ga.appcast");
    // The minimum 2.13.0 is above the running 2.12.5, so the update is forced at once and the
    // minimum is stored, where a later manager would find it.
    manager->updaterDidFinishLoadingAppcast(update::Appcast{{item("2.13.0", "2.13.0")}});
    EXPECT_TRUE(manager->forcedUpdateAvailable()->value());
    EXPECT_EQ(defaults->string("minimumApplicationVersion"), "2.13.0");
    manager->updaterDidFinishLoadingAppcast(update::Appcast{});
    EXPECT_FALSE(manager->forcedUpdateAvailable()->value());
    // The key itself must be gone, not just emptied.
    EXPECT_FALSE(defaults->object("minimumApplicationVersion"));
}

TEST_F(UpdateManagerTest, AnUpdateFoundWhileDeferredWaitsUntilTheDeferralEnds)
{
    auto manager = make();
    auto deferring = std::make_shared<talvo::StoredProperty<bool>>(true);
    // The manager follows the connected property, so the test can end the deferral later by
    // setting `deferring`.
    manager->deferUpdates()->connect(std::shared_ptr<const talvo::Property<bool>>(deferring));
    checkAndFind(*manager, false, item("2.12.6"));
    // The update found is not acted on while updates are deferred, and the status returns to
    // noUpdate.
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::noUpdate);
    EXPECT_EQ(channels->requests, 1);
    deferring->setValue(false);
    // The end of the deferral starts a new check from the channel request onwards instead of
    // reusing the update found earlier. The status stays at searching because no feed report
    // follows, and nothing is displayed since the check is a background one.
    EXPECT_EQ(channels->requests, 2);
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::searchingForUpdate);
    EXPECT_FALSE(manager->displayStatusToUser()->value());
}

TEST_F(UpdateManagerTest, AnswersAndTheMenuEntryActOnlyInTheirStatus)
{
    auto manager = make();
    // No question is open yet, so neither answer may change the status.
    manager->confirmUpdate();
    manager->rejectUpdate();
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::noUpdate);

    checkAndFind(*manager, true, item("2.12.6"));
    ASSERT_EQ(manager->updateStatus()->value(), UpdateStatuses::confirmingUpdate);
    manager->rejectUpdate();
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::noUpdate);

    checkAndFind(*manager, true, item("2.12.6"));
    manager->confirmUpdate();
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::updateDownloading);
    // The download has not been reported as finished, so the menu entry starts another check and
    // does not restart the application.
    manager->checkForOrInstallUpdate();
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::searchingForUpdate);
    EXPECT_EQ(applicationState->updateRestarts, 0);

    // Once the download is reported as finished, the same menu entry asks for the restart. The
    // status remains updateReady, since the fake only counts the request.
    manager->downloadFinished();
    EXPECT_TRUE(manager->shouldImmediatelyInstallUpdateByRestarting());
    manager->checkForOrInstallUpdate();
    EXPECT_EQ(applicationState->updateRestarts, 1);
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::updateReady);
}

TEST_F(UpdateManagerTest, TheUpdatersReportsMoveTheStatusAndTheRestartFlag)
{
    auto manager = make();
    // Started by the user, so that the failure and the missing update below are announced as
    // events.
    manager->checkForUpdate(true);
    manager->updaterWillInstallUpdate();
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::updateInstalling);
    // The flag is stored before the restart takes place, so an abort has to take it back, as
    // checked below.
    EXPECT_TRUE(defaults->boolForKey("restartedAfterUpdate"));
    manager->updaterDidAbortWithError(foundation::ErrorValue("update", 3, "The signature is not valid"));
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::updateError);
    EXPECT_FALSE(defaults->boolForKey("restartedAfterUpdate"));
    EXPECT_EQ(events.failed, 1);
    EXPECT_EQ(lastError, "The signature is not valid");
    // Sent straight after the error to show that a later report replaces the error status.
    manager->updaterDidNotFindUpdate();
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::updateUnavailable);
    EXPECT_EQ(events.noUpdate, 1);
    manager->updaterDidCancelInstallUpdateOnQuit();
    EXPECT_EQ(manager->updateStatus()->value(), UpdateStatuses::noUpdate);
}

TEST_F(UpdateManagerTest, AllowUpdatesStoredAsTextIsReadAndRewrittenAsABoolean)
{
    struct Case {
        std::optional<foundation::PropertyValue> stored;
        bool allowed;
    };
    // Text is read regardless of case and leading spaces, so "  yes" means true, while "NO" and
    // "0" mean false. With nothing stored, updates are allowed.
    const std::vector<Case> cases = {{foundation::PropertyValue("NO"), false},
                                     {foundation::PropertyValue("  yes"), true},
                                     {foundation::PropertyValue("0"), false},
                                     {foundation::PropertyValue(false), false},
                                     {std::nullopt, true}};
    for (const auto& c : cases) {
        defaults->set(c.stored, "allowUpdates");
        auto manager = make();
        EXPECT_EQ(manager->allowUpdates(), c.allowed);
        auto stored = defaults->object("allowUpdates");
        // Tests that a boolean is stored, not that it is true; its value is compared on the next
        // line. This holds for the unset case too, so building a manager writes the default back.
        ASSERT_TRUE(stored && stored->boolean());
        EXPECT_EQ(*stored->boolean(), c.allowed);
    }
}

TEST_F(UpdateManagerTest, TheCacheIsEmptiedByAChecksStartButNotWhileAnUpdateIsPending)
{
    // This is the application's cache folder and not one owned by the fixture, so the test removes
    // it itself at the end.
    const auto folder = foundation::StandardPaths::appCache() / "updates";
    auto fill = [&] {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "payload.tar") << "bytes";
    };
    auto manager = make();
    fill();
    manager->checkForUpdate();
    EXPECT_FALSE(std::filesystem::exists(folder / "payload.tar"));

    checkAndFind(*manager, false, item("2.12.6"));
    // The second half depends on this status: a downloading update still needs its payload, so the
    // next check must leave the folder alone.
    ASSERT_EQ(manager->updateStatus()->value(), UpdateStatuses::updateDownloading);
    fill();
    manager->checkForUpdate();
    EXPECT_TRUE(std::filesystem::exists(folder / "payload.tar"));
    std::filesystem::remove_all(folder);
}

TEST_F(UpdateManagerTest, TheNextDailyCheckIsAt18LocalTime)
{
    foundation::Calendar utc(foundation::TimeZone::utc());
    struct Case {
        foundation::Date now;
        foundation::Date next;
    };
    // At 18:00:00 exactly, the next check is already tomorrow's. The seconds of the current time
    // are carried over, so 17:59:30 gives 18:00:30 on the same day. The later rows cross the end
    // of a month, of February in a common year, and of a year.
    const std::vector<Case> cases = {
        {date(2026, 6, 15, 17, 59, 30), date(2026, 6, 15, 18, 0, 30)},
        {date(2026, 6, 15, 18, 0, 0), date(2026, 6, 16, 18, 0, 0)},
        {date(2026, 6, 15, 10, 0, 0), date(2026, 6, 15, 18, 0, 0)},
        {date(2026, 6, 30, 23, 0, 0), date(2026, 7, 1, 18, 0, 0)},
        {date(2026, 2, 28, 19, 0, 0), date(2026, 3, 1, 18, 0, 0)},
        {date(2026, 12, 31, 23, 0, 0), date(2027, 1, 1, 18, 0, 0)},
    };
    for (const auto& c : cases) {
        auto components = app::UpdateManager::nextDefaultScheduleTime(utc, c.now);
        auto next = utc.date(components);
        ASSERT_TRUE(next);
        EXPECT_DOUBLE_EQ(next->timeIntervalSince1970(), c.next.timeIntervalSince1970())
            << c.now.timeIntervalSince1970();
    }
}

TEST_F(UpdateManagerTest, TheDailyTimerChecksAndIsArmedAgainOnlyByACheckThatReachesTheFeed)
{
    // Set one hour before the check is due, on the last day of the year, so that arming the timer
    // again must also cross into the new year.
    clock.setWallClock(wallTime(2026, 12, 31, 17, 0, 0));
    auto manager = make();
    // Armed when the start-up asks, not by the construction.
    EXPECT_FALSE(manager->scheduledFireDate());
    manager->scheduleUpdateCheck();
    ASSERT_TRUE(manager->scheduledFireDate());
    EXPECT_DOUBLE_EQ(manager->scheduledFireDate()->timeIntervalSince1970(),
                     date(2026, 12, 31, 18, 0, 0).timeIntervalSince1970());

    testsupport::LogCapture log;
    // Brings the clock to 18:00, which fires the timer. The channel answers, the check reaches the
    // feed, and the timer is armed for 18:00 the next day.
    clock.advance(std::chrono::hours(1));
    EXPECT_TRUE(log.contains("Checking for update after timer has fired"));
    EXPECT_EQ(channels->requests, 1);
    ASSERT_TRUE(manager->scheduledFireDate());
    EXPECT_DOUBLE_EQ(manager->scheduledFireDate()->timeIntervalSince1970(),
                     date(2027, 1, 1, 18, 0, 0).timeIntervalSince1970());

    // From here the channel request fails, so the check due 24 hours later ends before the feed
    // and does not arm the timer again.
    channels->fails = true;
    clock.advance(std::chrono::hours(24));
    EXPECT_EQ(channels->requests, 2);
    EXPECT_FALSE(manager->scheduledFireDate());
    clock.advance(std::chrono::hours(48));
    // Two more days pass without a request, which shows that no timer was left running after the
    // failed check.
    EXPECT_EQ(channels->requests, 2);
}

} // namespace
