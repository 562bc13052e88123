#include "platform/foundation/Workspace.h"

#include "platform/foundation/LogSinks.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URL.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <gio/gio.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using namespace foundation;

namespace {

const std::filesystem::path kHelper = CORVANA_FOUNDATION_TEST_HELPER;

std::string awaitFile(const std::filesystem::path& path)
{
    for (int attempt = 0; attempt < 1000 && !std::filesystem::exists(path); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(path);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

URL url(const std::string& text)
{
    auto parsed = URL::fromString(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(*URL::fromString("invalid:"));
}

class WorkspaceTest : public testing::Test {
protected:
    void SetUp() override { Log::addSink(log); }
    void TearDown() override { Log::removeSink(log); }

    // A workspace whose URL opener records the arguments it gets in a file of its own.
    Workspace recordingWorkspace(const std::filesystem::path& marker)
    {
        return Workspace({kHelper.string(), "write-arguments", marker.string()}, "qvxb");
    }

    TestClock clock;
    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
};

} // namespace

TEST_F(WorkspaceTest, OpensWebAndMailURLsAsOneArgumentOfTheOpener)
{
    const std::string texts[] = {
        "https://example.com/join?pwd=$(touch%20x)&a='b';c",
        "HTTP://example.com/",
        "mailto:support@example.com?subject=Hi",
    };
    int index = 0;
    for (const auto& text : texts) {
        const auto marker = testsupport::temporaryHome() / ("opened-" + std::to_string(index++));
        auto workspace = recordingWorkspace(marker);
        EXPECT_TRUE(workspace.open(url(text))) << text;
        EXPECT_EQ(awaitFile(marker), text + '\0' + "in its parent's session");
    }
    EXPECT_EQ(log->count(LogLevel::error), 0u);
}

TEST_F(WorkspaceTest, RefusesOtherSchemesUnlessTheyAreOurOwn)
{
    auto workspace = recordingWorkspace(testsupport::temporaryHome() / "never-written");
    const std::string refused[] = {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share",
                                   "ftp://example.com/file", "qvxb:///join?confno=1"};
    for (const auto& text : refused)
        EXPECT_FALSE(workspace.open(url(text))) << text;
    EXPECT_FALSE(workspace.openOwnURL(url("https://example.com/")))
        << "the own-scheme call opens only our scheme";
    EXPECT_EQ(log->count(LogLevel::error), std::size(refused) + 1);

    const auto marker = testsupport::temporaryHome() / "own-url";
    auto own = recordingWorkspace(marker);
    EXPECT_TRUE(own.openOwnURL(url("QVXB:///join?confno=123")));
    EXPECT_EQ(awaitFile(marker), std::string("QVXB:///join?confno=123") + '\0' + "in its parent's session");
}

TEST_F(WorkspaceTest, ALoggedURLNamesItsHostAndNotWhatItCarries)
{
    const auto page = url("https://live.example/start?mid=1&mat=meeting-access-token");
    Workspace failing({"/bin/false"}, "qvxb");
    EXPECT_TRUE(failing.open(page)) << "the opener started";
    ASSERT_TRUE(clock.runUntil([&] { return log->count(LogLevel::warning) == 1; }));
    Workspace none({}, "qvxb");
    EXPECT_FALSE(none.open(page));
    EXPECT_FALSE(failing.open(url("qvxb://join?confno=300400500&pwd=4321")));
    EXPECT_FALSE(failing.openOwnURL(url("https://corvana.example/j/300400500?pwd=4321")));

    const auto messages = log->messages();
    ASSERT_EQ(messages.size(), 4u);
    for (const auto& message : messages) {
        EXPECT_EQ(message.find("meeting-access-token"), std::string::npos) << message;
        EXPECT_EQ(message.find("4321"), std::string::npos) << message;
    }
    EXPECT_NE(messages[0].find("https://live.example/"), std::string::npos) << messages[0];
}

TEST_F(WorkspaceTest, LaunchesAnApplicationDetachedWithItsArguments)
{
    const auto marker = testsupport::temporaryHome() / "launched";
    auto error = Workspace::shared().launchApplication(
        kHelper, {"write-arguments", marker.string(), "-firstTimeMeetingLaunch", "with space"});
    ASSERT_FALSE(error);
    EXPECT_EQ(awaitFile(marker),
              std::string("-firstTimeMeetingLaunch") + '\0' + "with space" + '\0' + "leads its own session");

    auto missing = Workspace::shared().launchApplication("/nonexistent/app", {});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code, ENOENT);
}

TEST_F(WorkspaceTest, SetsAndRemovesAFileIconWhereTheDesktopKeepsMetadata)
{
    const auto file = testsupport::temporaryHome() / "Corvana";
    const auto image = testsupport::temporaryHome() / "icon.png";
    std::ofstream(file) << "program";
    std::ofstream(image) << "image";
    EXPECT_FALSE(Workspace::shared().setIcon(image, testsupport::temporaryHome() / "missing"));
    EXPECT_FALSE(Workspace::shared().setIcon(testsupport::temporaryHome() / "missing.png", file));

    if (!Workspace::shared().setIcon(image, file))
        GTEST_SKIP() << "this desktop keeps no file metadata (no GVfs metadata service)";
    auto readIcon = [&]() -> std::string {
        GFile* target = g_file_new_for_path(file.c_str());
        GFileInfo* info =
            g_file_query_info(target, "metadata::custom-icon", G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
        std::string value;
        if (info && g_file_info_get_attribute_string(info, "metadata::custom-icon"))
            value = g_file_info_get_attribute_string(info, "metadata::custom-icon");
        if (info)
            g_object_unref(info);
        g_object_unref(target);
        return value;
    };
    EXPECT_TRUE(readIcon().ends_with("icon.png"));
    EXPECT_TRUE(Workspace::shared().setIcon(std::nullopt, file));
    EXPECT_EQ(readIcon(), "");
}

TEST_F(WorkspaceTest, FindsARunningApplicationByItsBusName)
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        GTEST_SKIP() << "needs a session bus: scripts/test.sh runs the tests inside dbus-run-session";
    const std::string identifier = "com.corvananet.test.Running" + std::to_string(getpid());
    EXPECT_TRUE(Workspace::shared().runningApplications(identifier).empty());

    auto request = [&](const char* method) {
        GVariant* parameters = std::string(method) == "RequestName"
                                   ? g_variant_new("(su)", identifier.c_str(), 4u)
                                   : g_variant_new("(s)", identifier.c_str());
        GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", method, parameters, nullptr,
                                                      G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
        ASSERT_TRUE(reply) << method;
        g_variant_unref(reply);
    };
    request("RequestName");
    auto running = Workspace::shared().runningApplications(identifier);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].bundleIdentifier, identifier);
    EXPECT_EQ(running[0].processIdentifier, getpid());
    EXPECT_EQ(running[0].executablePath, std::filesystem::read_symlink("/proc/self/exe"));

    request("ReleaseName");
    EXPECT_TRUE(Workspace::shared().runningApplications(identifier).empty());
    EXPECT_TRUE(Workspace::shared().runningApplications("not a bus name").empty());
    g_object_unref(bus);
}
