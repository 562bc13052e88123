#include "app/maintenance/HelperApplicationMananger.h"

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

namespace {

using common::HelperApplicationType;

// Records every call in order ("configure menuBarHelper", ...); a helper counts as configured while it
// is in `configured`, which configure and deconfigure change as the real service's entries would.
class RecordingHelperService final : public common::HelperApplicationServiceProtocol {
public:
    // The expected lists below spell these raw values out ("daemon", "menuBarHelper"), so a
    // changed raw value fails the tests even when the manager behaves as before.
    static std::string name(HelperApplicationType type)
    {
        return std::string(common::kHelperApplicationTypes.rawValue(type));
    }
    bool isHelperConfigured(HelperApplicationType type) const override
    {
        // Queries are recorded as well, so a test can tell a manager that asked first from one
        // that went ahead without asking.
        calls.push_back("query " + name(type));
        return configured.count(type) > 0;
    }
    bool configureHelper(HelperApplicationType type) override
    {
        calls.push_back("configure " + name(type));
        configured.insert(type);
        return true;
    }
    bool deconfigureHelper(HelperApplicationType type) override
    {
        calls.push_back("deconfigure " + name(type));
        configured.erase(type);
        return true;
    }
    // Leaves `configured` alone. No expected list contains "reconfigure", so a manager that used
    // this in place of configure followed by start would fail.
    bool reconfigureHelper(HelperApplicationType type) override
    {
        calls.push_back("reconfigure " + name(type));
        return true;
    }
    bool startHelper(HelperApplicationType type) override
    {
        calls.push_back("start " + name(type));
        return false; // a failure the manager does not look at
    }
    bool stopHelper(HelperApplicationType type) override
    {
        calls.push_back("stop " + name(type));
        return true;
    }
    bool restartHelper(HelperApplicationType type) override
    {
        calls.push_back("restart " + name(type));
        return true;
    }
    bool isHelperRunning(HelperApplicationType type) const override
    {
        calls.push_back("running " + name(type));
        return false;
    }
    void removeOldMenuBarHelper() override { calls.push_back("removeOldMenuBarHelper"); }
    void removeOldDaemon() override { calls.push_back("removeOldDaemon"); }
    void removeOldLaunchAgents() override { calls.push_back("removeOldLaunchAgents"); }
    void removeOldLoginItems() override { calls.push_back("removeOldLoginItems"); }
    // Answers at once with false and leaves no entry in `calls`, so the expected lists can't show
    // whether it was asked.
    void isDaemonReachable(std::function<void(bool)> completion) override { completion(false); }

    // Mutable because the const queries append to it.
    mutable std::vector<std::string> calls;
    // Tests fill this directly to set the starting state, which adds nothing to `calls`.
    std::set<HelperApplicationType> configured;
};

std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    // Gives each store in the process its own suite name: the first ends in 1, the next in 2.
    // Tests therefore don't see each other's hideMenu.
    static std::atomic<int> counter{0};
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.helpertest" + std::to_string(++counter));
    // The counter starts again in every process, so the same suite name comes back on the next
    // run. Emptying the domain keeps a hideMenu stored by an earlier run from changing the case
    // with empty defaults.
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

struct Fixture {
    // With nullopt the key is not written at all, which is a different starting state from a
    // stored false. The table below has a case for each.
    explicit Fixture(std::optional<bool> hideMenu = std::nullopt)
    {
        if (hideMenu)
            defaults->set(foundation::PropertyValue(*hideMenu), "hideMenu");
        // Built in the body, not in a member initializer: the store and the service exist by then,
        // and hideMenu is already written when the manager reads it.
        manager = std::make_shared<app::HelperApplicationMananger>(defaults, service);
    }
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<RecordingHelperService> service = std::make_shared<RecordingHelperService>();
    std::shared_ptr<app::HelperApplicationMananger> manager;
};

using Calls = std::vector<std::string>;

} // namespace

TEST(HelperApplicationManangerTest, OrdinaryLaunchConfiguresAndStartsWhatIsNotConfigured)
{
    struct Case {
        const char* name;
        std::optional<bool> hideMenu;
        std::set<HelperApplicationType> configured;
        Calls expected;
        // A null pointer asks for more than "no line to look for": the test then requires that
        // nothing at all was logged at info level.
        const char* line; // a line that must be logged, or none
    };
    const std::vector<Case> cases = {
        {"first launch, empty defaults",
         std::nullopt,
         {},
         {"query daemon", "configure daemon", "start daemon", "query menuBarHelper",
          "configure menuBarHelper", "start menuBarHelper"},
         "Menulet not installed and enabled, installing"},
        {"hideMenu true: the menu-bar helper is only queried",
         true,
         {},
         {"query daemon", "configure daemon", "start daemon", "query menuBarHelper"},
         "Daemon not configured to run, configuring and starting"},
        {"hideMenu false, both configured: only the queries",
         false,
         {HelperApplicationType::daemon, HelperApplicationType::menuBarHelper},
         {"query daemon", "query menuBarHelper"},
         nullptr},
        {"daemon configured, menu-bar helper not",
         std::nullopt,
         {HelperApplicationType::daemon},
         {"query daemon", "query menuBarHelper", "configure menuBarHelper", "start menuBarHelper"},
         "Menulet not installed and enabled, installing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Captures from before the fixture is built, so info lines logged during the manager's
        // construction would count too.
        testsupport::LogCapture log;
        Fixture f(c.hideMenu);
        f.service->configured = c.configured;
        // Comparing an optional with true makes an unset key and a stored false both come out as
        // enabled: nullopt != true and false != true hold, while true != true does not.
        EXPECT_EQ(f.manager->menuletEnabled()->value(), c.hideMenu != true);
        f.manager->configureAndStartHelpersIfNeeded();
        EXPECT_EQ(f.service->calls, c.expected);
        if (c.line)
            EXPECT_TRUE(log.contains(foundation::LogLevel::info, c.line));
        else
            EXPECT_TRUE(log.messages(foundation::LogLevel::info).empty());
    }
}

// Unlike an ordinary launch, this path has no "query" entries: both helpers are marked as
// configured, and those that are enabled are configured and started all the same. With hideMenu
// true, the menu-bar helper is neither configured nor started, and one info line says so.
TEST(HelperApplicationManangerTest, LaunchAfterAnUpdateCleansUpThenRestartsWithoutAsking)
{
    {
        testsupport::LogCapture log;
        Fixture f(true);
        f.service->configured = {HelperApplicationType::daemon, HelperApplicationType::menuBarHelper};
        f.manager->removeOldHelpers();
        f.manager->reconfigureAndRestartHelpers();
        EXPECT_EQ(f.service->calls,
                  (Calls{"removeOldMenuBarHelper", "removeOldDaemon", "removeOldLaunchAgents",
                         "removeOldLoginItems", "configure daemon", "start daemon"}));
        // The whole info log is compared, so removeOldHelpers, which ran just before, must add no
        // info line of its own.
        EXPECT_EQ(
            log.messages(foundation::LogLevel::info),
            (Calls{"Reconfiguring and restarting daemon", "Did not reconfigure menulet as it was disabled"}));
    }
    {
        testsupport::LogCapture log;
        Fixture f;
        f.service->configured = {HelperApplicationType::daemon, HelperApplicationType::menuBarHelper};
        f.manager->reconfigureAndRestartHelpers();
        EXPECT_EQ(f.service->calls, (Calls{"configure daemon", "start daemon", "configure menuBarHelper",
                                           "start menuBarHelper"}));
        EXPECT_EQ(log.messages(foundation::LogLevel::info),
                  (Calls{"Reconfiguring and restarting daemon", "Reconfiguring and restarting menulet"}));
    }
}

// Follows the switch off, on, on again and off. The stored key has the opposite sense to the
// switch: updateMenuletEnabled(false) stores hideMenu as true.
TEST(HelperApplicationManangerTest, TheSwitchStoresTheNegatedChoiceFirstAndActsOnEveryCall)
{
    Fixture f;
    std::vector<bool> seen;
    // Declared after `f` and `seen`, so it is destroyed before the two objects the observer
    // captures by reference.
    talvo::Lifetime lifetime;
    f.manager->menuletEnabled()->onChange(lifetime,
                                          [&] { seen.push_back(f.manager->menuletEnabled()->value()); });

    f.manager->updateMenuletEnabled(false);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_TRUE(f.defaults->boolForKey("hideMenu"));
    // Switching off stops the helper before it removes its configuration; switching on configures
    // before it starts.
    EXPECT_EQ(f.service->calls, (Calls{"stop menuBarHelper", "deconfigure menuBarHelper"}));

    f.service->calls.clear();
    f.manager->updateMenuletEnabled(true);
    f.manager->updateMenuletEnabled(true); // unchanged: acts again, observers hear nothing new
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // Reads the stored object, not just a bool, so that a false really written to the store is
    // told apart from a key that is not there.
    EXPECT_EQ(f.defaults->object("hideMenu"), std::optional(foundation::PropertyValue(false)));
    EXPECT_EQ(f.service->calls, (Calls{"configure menuBarHelper", "start menuBarHelper",
                                       "configure menuBarHelper", "start menuBarHelper"}));

    // The key is read at construction only: a new manager sees the stored choice.
    f.manager->updateMenuletEnabled(false);
    EXPECT_FALSE(app::HelperApplicationMananger(f.defaults, f.service).menuletEnabled()->value());
}
