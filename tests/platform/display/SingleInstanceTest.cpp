// One running instance over a private D-Bus bus of the test's own: later launches hand their URLs to
// the first, which gets them as get-URL events on the main thread. Skipped where dbus-daemon is absent.

#include "platform/display/SingleInstance.h"
#include "platform/foundation/Thread.h"
#include "platform/kit/app/Application.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using display::SingleInstance;
using Role = SingleInstance::Role;

class RecordingDelegate final : public kit::ApplicationDelegate {
public:
    void applicationOpenURLs(const std::vector<std::string>& urls) override
    {
        onMainThread = onMainThread && foundation::isMainThread();
        received.insert(received.end(), urls.begin(), urls.end());
    }
    std::vector<std::string> received;
    bool onMainThread = true;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gchar* path = g_find_program_in_path("dbus-daemon");
        g_free(path);
        if (!path)
            GTEST_SKIP() << "dbus-daemon is not installed";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        _daemon = fork();
        if (_daemon == 0) {
            dup2(fds[1], STDOUT_FILENO);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            _options.busAddress += c;
        close(fds[0]);
        ASSERT_FALSE(_options.busAddress.empty()) << "dbus-daemon did not start";
        _options.busName = "app.corvana.Test";
        auto& application = kit::Application::shared();
        application.resetForTesting();
        application.setDelegate(_delegate);
    }

    void TearDown() override
    {
        kit::Application::shared().resetForTesting();
        kit::Application::shared().setDelegate(nullptr);
        if (_daemon > 0) {
            kill(_daemon, SIGTERM);
            waitpid(_daemon, nullptr, 0);
        }
    }

    // A later launch that finds the name taken, from another thread (as from another process: its own
    // connection), while this thread serves the main context as the running app's loop does.
    Role launchAgain(const std::vector<std::string>& urls, const std::string& token)
    {
        std::atomic<bool> done{false};
        Role role = Role::standalone;
        std::unique_ptr<SingleInstance> kept;
        std::thread launch([&] {
            kept = SingleInstance::claim(urls, token, _options, &role);
            done = true;
            g_main_context_wakeup(nullptr);
        });
        while (!done)
            g_main_context_iteration(nullptr, TRUE);
        launch.join();
        // What the call left on the main context (the delivery) runs too.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        EXPECT_EQ(kept, nullptr);
        return role;
    }

    SingleInstance::Options _options;
    std::shared_ptr<RecordingDelegate> _delegate = std::make_shared<RecordingDelegate>();
    pid_t _daemon = -1;
};

TEST_F(SingleInstanceTest, laterLaunchesHandTheirURLsToTheRunningInstance)
{
    Role role = Role::failed;
    auto primary = SingleInstance::claim({"qvxb://meet/id/first"}, "", _options, &role);
    ASSERT_EQ(role, Role::primary);
    ASSERT_NE(primary, nullptr);
    // A URL handed over before launching finished waits with the command line's own.
    EXPECT_EQ(launchAgain({"qvxb://meet/id/early"}, ""), Role::handedOver);
    EXPECT_TRUE(_delegate->received.empty());
    kit::Application::shared().finishLaunching();
    EXPECT_EQ(_delegate->received,
              (std::vector<std::string>{"qvxb://meet/id/first", "qvxb://meet/id/early"}));

    // Once running: delivered on the main thread, in order; a hidden app comes back for the launch.
    kit::Application::shared().hide();
    _delegate->received.clear();
    EXPECT_EQ(launchAgain({"qvxb://meet/id/a", "qvxb://join?x=1"}, "token_TIME1234"), Role::handedOver);
    EXPECT_EQ(_delegate->received, (std::vector<std::string>{"qvxb://meet/id/a", "qvxb://join?x=1"}));
    EXPECT_TRUE(_delegate->onMainThread);
    EXPECT_FALSE(kit::Application::shared().isHidden());

    // A launch with no URL only brings the app forward.
    _delegate->received.clear();
    EXPECT_EQ(launchAgain({}, ""), Role::handedOver);
    EXPECT_TRUE(_delegate->received.empty());

    // The running app ends: the next launch runs the app itself.
    primary.reset();
    _delegate->received.clear();
    auto next = SingleInstance::claim({"qvxb://meet/id/b"}, "", _options, &role);
    EXPECT_EQ(role, Role::primary);
    EXPECT_EQ(_delegate->received, (std::vector<std::string>{"qvxb://meet/id/b"}));
}

TEST_F(SingleInstanceTest, anOwnerThatDoesNotAnswerStopsTheLaunch)
{
    // Someone holds the name but serves no launcher under it.
    GDBusConnection* squatter = g_dbus_connection_new_for_address_sync(
        _options.busAddress.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    ASSERT_NE(squatter, nullptr);
    GVariant* reply = g_dbus_connection_call_sync(
        squatter, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", _options.busName.c_str(), 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
        -1, nullptr, nullptr);
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);

    EXPECT_EQ(launchAgain({"qvxb://meet/id/c"}, ""), Role::failed);
    kit::Application::shared().finishLaunching();
    EXPECT_TRUE(_delegate->received.empty()); // not run here either
    g_object_unref(squatter);
}

TEST_F(SingleInstanceTest, withoutABusTheAppRunsOnItsOwn)
{
    _options.busAddress = "unix:path=/nonexistent/corvana-bus";
    Role role = Role::failed;
    auto instance = SingleInstance::claim({"qvxb://meet/id/d"}, "", _options, &role);
    EXPECT_EQ(role, Role::standalone);
    ASSERT_NE(instance, nullptr);
    kit::Application::shared().finishLaunching();
    EXPECT_EQ(_delegate->received, (std::vector<std::string>{"qvxb://meet/id/d"}));
}

} // namespace
