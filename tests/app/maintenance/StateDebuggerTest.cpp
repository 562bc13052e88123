// The state dump over a container of reflected services, with a meeting container and view models on
// screen: keys, replacement, redaction, the logs folder made when missing, the file's mode and a failed
// write.

#include "app/maintenance/StateDebugger.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/WindowController.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The type the service is registered and resolved under. The dump does not use it as a key: the
// entry is expected under the concrete class name, AccountManager.
class AccountManagerProtocol {
public:
    virtual ~AccountManagerProtocol() = default;
};

// A service as the dump sees it: plain values, a reactive flag, secrets and things without a text.
class AccountManager final : public AccountManagerProtocol {
public:
    // Registration sits in the constructor, so a class is known as soon as one instance exists.
    // The registries are shared by the process while the tests build several instances, such as
    // "app" and "meeting", so call_once keeps the registration to a single run.
    explicit AccountManager(std::string name)
        : name(std::move(name))
    {
        static std::once_flag once;
        std::call_once(once, [] {
            foundation::ClassRegistry::shared().registerClass<AccountManager>("AccountManager");
            // The registered names become the keys in the dump, and they may differ from the
            // member names: the passcode member is reported as "meetingPasscode". The callback is
            // registered on purpose as well. A function has no text form, so the first test
            // expects no entry for it.
            foundation::Reflection::registerStoredProperties(
                foundation::StoredProperties<AccountManager>()
                    .add("name", &AccountManager::name)
                    .addReactive("signedIn", [](const AccountManager& m) { return m.signedIn->value(); })
                    .add("userToken", &AccountManager::userToken)
                    .add("meetingPasscode", &AccountManager::passcode)
                    .add("callback", &AccountManager::callback));
        });
    }
    std::string name;
    // Held by pointer and registered through a getter, so the dump has to read the current value
    // out of the property. The expected result is the text "true", not a JSON boolean.
    std::shared_ptr<talvo::StoredProperty<bool>> signedIn =
        std::make_shared<talvo::StoredProperty<bool>>(true);
    // The first test searches the raw file for this literal and for the passcode below. Change a
    // value here and its search must change too, or that check passes without testing anything.
    std::string userToken = "tok-3f9a-secret";
    std::string passcode = "481516";
    std::function<void()> callback = [] {};
};

class EmptyServiceProtocol {
public:
    virtual ~EmptyServiceProtocol() = default;
};
// Registers neither a class name nor properties, yet the dump must still list it, as an empty
// object under "EmptyService".
class EmptyService final : public EmptyServiceProtocol {};

// Does no registration of its own; the constructor of ScreenController registers its name and its
// title property.
class ScreenModel {
public:
    std::string title = "Dashboard";
};

// A controller whose only reported property is an object. The dump is expected to show that object
// as a top-level entry named ScreenModel.
class ScreenController final : public kit::ViewController {
public:
    ScreenController()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            foundation::ClassRegistry::shared().registerClass<ScreenController>("ScreenController");
            foundation::ClassRegistry::shared().registerClass<ScreenModel>("ScreenModel");
            foundation::Reflection::registerStoredProperties(
                foundation::StoredProperties<ScreenController>().add("model", &ScreenController::model));
            foundation::Reflection::registerStoredProperties(
                foundation::StoredProperties<ScreenModel>().add("title", &ScreenModel::title));
        });
        setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {100, 100}}));
    }
    std::shared_ptr<ScreenModel> model = std::make_shared<ScreenModel>();
};

// Gives each test its own container and its own logs path. The application object is shared by the
// process, so it is reset on both sides of a test to keep windows from carrying over.
class StateDebuggerTest : public ::testing::Test {
protected:
    StateDebuggerTest()
    {
        kit::Application::shared().resetForTesting();
        basecore::addService<AccountManagerProtocol>(
            *container, basecore::ObjectScope::container,
            [](basecore::Resolver&) { return std::make_shared<AccountManager>("app"); });
        basecore::addService<EmptyServiceProtocol>(
            *container, basecore::ObjectScope::container,
            [](basecore::Resolver&) { return std::make_shared<EmptyService>(); });
        // The factory holds a copy of the shared pointer, so the container hands out the same fake
        // that the test keeps. Setting joins->container later is therefore visible to a debugger
        // that already exists.
        container->registerService<clientcore::MeetingJoinManagerProtocol>(
            [joins = joins](basecore::Resolver&) { return joins; });
        // Both services are resolved here so that their instances exist before a test takes its
        // first dump.
        container->resolveRequired<AccountManagerProtocol>();
        container->resolveRequired<EmptyServiceProtocol>();
        // Clears what an interrupted earlier run may have left, be it a folder or the plain file
        // that the failure test puts there. A path that does not exist is no error for remove_all.
        std::filesystem::remove_all(logs);
    }
    ~StateDebuggerTest() override
    {
        std::filesystem::remove_all(logs);
        kit::Application::shared().resetForTesting();
    }

    // The lambda captures a local copy of the container pointer instead of the fixture. It holds a
    // strong reference, which makes no cycle because this debugger is not registered in the
    // container.
    app::StateDebugger debugger() const
    {
        auto c = container;
        return app::StateDebugger([c] { return c; }, logs);
    }
    // A file that cannot be opened or holds malformed JSON makes parse throw, which fails the test
    // at this point.
    nlohmann::json read(const std::string& path) const
    {
        std::ifstream file(path);
        return nlohmann::json::parse(file);
    }

    // Declared first, so it is constructed before the container and the services and destroyed
    // after them.
    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    // No meeting unless a test gives it one.
    std::shared_ptr<apptest::FakeMeetingJoinManager> joins =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    // The test's name is part of the path, so tests do not share a folder. Neither the "logs"
    // folder nor its parent is created here, which lets the first test show that the dump makes
    // them.
    std::filesystem::path logs =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("state-dump-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
        "logs";
};

TEST_F(StateDebuggerTest, ServicesAndModelsOnScreenAreWrittenWithSecretsRedacted)
{
    auto windowController = std::make_shared<kit::WindowController>(
        std::make_shared<kit::Window>(kit::Rect{{0, 0}, {100, 100}}, kit::WindowStyleMask::titled));
    // The window needs a content controller and has to be shown, since the model is looked for
    // among what is on screen.
    windowController->setContentViewController(std::make_shared<ScreenController>());
    windowController->showWindow();

    auto dumper = debugger();
    const auto path = dumper.dumpStateToFile(false);
    ASSERT_TRUE(path.has_value()) << "the missing logs folder is made";
    EXPECT_EQ(*path, (logs / "stateDump.json").string());
    const auto json = read(*path);
    // The comparison covers the whole object, so it also proves that no key was written for the
    // callback.
    EXPECT_EQ(json["AccountManager"], (nlohmann::json{{"name", "app"},
                                                      {"signedIn", "true"},
                                                      {"userToken", "<redacted>"},
                                                      {"meetingPasscode", "<redacted>"}}));
    EXPECT_EQ(json["EmptyService"], nlohmann::json::object()) << "an object with nothing to report is kept";
    EXPECT_EQ(json["ScreenModel"], (nlohmann::json{{"title", "Dashboard"}}));
    // The raw text is searched as well, because a secret that ended up under some other key would
    // get past the comparison above.
    std::ifstream raw(*path);
    const std::string text((std::istreambuf_iterator<char>(raw)), {});
    EXPECT_EQ(text.find("tok-3f9a-secret"), std::string::npos);
    EXPECT_EQ(text.find("481516"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(path->c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: a regular file with mode
    // 0100600 gives 0600, readable and writable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // Without a time stamp a second dump replaces the first; with one, files accumulate.
    ASSERT_TRUE(dumper.dumpStateToFile(false));
    const auto stamped = dumper.dumpStateToFile(true);
    ASSERT_TRUE(stamped);
    // With a start position of 0, rfind returns 0 only if the name begins with the prefix;
    // otherwise it returns npos.
    EXPECT_EQ(std::filesystem::path(*stamped).filename().string().rfind("stateDump-", 0), 0u);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(logs))
        ++files;
    // Three dumps leave two files: the first two share stateDump.json and the third has its own
    // stamped name.
    EXPECT_EQ(files, 2);
    windowController->close();
}

TEST_F(StateDebuggerTest, DuringAMeetingItsServicesAreWrittenTooAndReplaceTheirAppScopeNamesakes)
{
    auto meeting = container->makeChildContainer();
    // The child container overrides the account service alone. EmptyService stays registered in
    // the parent only, so its presence further down shows that the app's entries are kept beside
    // those of the meeting.
    basecore::addService<AccountManagerProtocol>(
        *meeting, basecore::ObjectScope::container,
        [](basecore::Resolver&) { return std::make_shared<AccountManager>("meeting"); });
    meeting->resolveRequired<AccountManagerProtocol>();
    // The dump's own registration is never written.
    auto own =
        std::make_shared<app::StateDebugger>([c = std::weak_ptr(container)] { return c.lock(); }, logs);
    // The container now owns the debugger, so the debugger was given only a weak pointer back. A
    // strong one would form a cycle that keeps both alive.
    basecore::addService<app::StateDebuggerProtocol>(*container, basecore::ObjectScope::container,
                                                     [own](basecore::Resolver&) { return own; });
    container->resolveRequired<app::StateDebuggerProtocol>();

    auto outside = own->collectState();
    EXPECT_EQ(outside["AccountManager"]["name"], "app");
    EXPECT_FALSE(outside.contains("StateDebugger"));
    // The same debugger sees the meeting at its next call, so the meeting container must be looked
    // up on each collection and not once at construction.
    joins->container = meeting;
    auto inside = own->collectState();
    EXPECT_EQ(inside["AccountManager"]["name"], "meeting");
    EXPECT_EQ(inside["AccountManager"]["userToken"], "<redacted>");
    EXPECT_TRUE(inside.contains("EmptyService"));
    joins->container = nullptr;
}

TEST_F(StateDebuggerTest, AFailedWriteIsReportedAndLeavesNoFile)
{
    // The logs folder's place is taken by a file: neither the folder nor the dump can be made.
    std::filesystem::create_directories(logs.parent_path());
    // The temporary stream creates the file and closes it at the end of the statement, before the
    // dump runs.
    std::ofstream(logs.string()) << "not a folder";
    auto dumper = debugger();
    EXPECT_EQ(dumper.dumpStateToFile(true), std::nullopt);
    // The file has to go, or the folder for the second half could not be created in its place.
    std::filesystem::remove(logs);

    // A folder the user may not write to.
    std::filesystem::create_directories(logs);
    std::filesystem::permissions(logs,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The check asks the system instead of assuming that the permissions took effect; where the
    // folder is still writable, the expectation is skipped.
    if (::access(logs.c_str(), W_OK) != 0) { // root writes anywhere
        EXPECT_EQ(dumper.dumpStateToFile(false), std::nullopt);
    }
    // Write permission is given back so that the destructor could also delete entries inside the
    // folder.
    std::filesystem::permissions(logs, std::filesystem::perms::owner_all);
}

} // namespace
