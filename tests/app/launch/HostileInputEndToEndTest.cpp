// Bad input from outside, against the real `corvana`: a D-Bus hand-over that carries a million URLs,
// a later launch when the running one does not answer, and starts with a prepared home whose settings
// or world file is hostile (a FIFO, a device, a huge or corrupt frame, the leftovers of a crash). Each
// start must reach the screen, log what it refused, and quit cleanly.

#include "tests/app/launch/LaunchFixture.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <ostream>

namespace {

using namespace launchtest;
using namespace std::chrono_literals;

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A world of the shipped one's accounts with one change made to its text.
std::string shippedWorldWith(const std::string& from, const std::string& to)
{
    auto world = contents(fs::path(CORVANA_SOURCE_DIR) / "resources/simservice/default-world.json");
    auto at = world.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        world.replace(at, from.size(), to);
    return world;
}

// Resident memory of a process, in MiB.
long residentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return -1;
}

class HostileInput : public LaunchEndToEnd {
protected:
    GDBusConnection* connectToBus()
    {
        GError* error = nullptr;
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            busAddress().c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        EXPECT_TRUE(connection) << (error ? error->message : "");
        g_clear_error(&error);
        return connection;
    }
};

TEST_F(HostileInput, aMillionURLsInOneCallAreTrimmedAtTheDoorAndTheNextLaunchIsHandedOverAtOnce)
{
    const fs::path firstLog = _dir / "first.log";
    ASSERT_TRUE(startCorvana(firstLog)) << contents(firstLog);

    GDBusConnection* connection = connectToBus();
    ASSERT_TRUE(connection);
    constexpr int kURLs = 1'000'000;
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
    for (int index = 0; index < kURLs; ++index)
        g_variant_builder_add(&builder, "s", ("https://flood.example/" + std::to_string(index)).c_str());
    GVariant* arguments = g_variant_ref_sink(g_variant_new("(ass)", &builder, ""));
    auto call = [&](const char* method, bool expectAnswer) {
        auto sent = std::chrono::steady_clock::now();
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "app.corvana.Corvana", "/app/corvana/Corvana", "app.corvana.Launcher", method,
            arguments, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 30000, nullptr, &error);
        auto answeredAfter = std::chrono::steady_clock::now() - sent;
        EXPECT_EQ(reply != nullptr, expectAnswer) << method << ": " << (error ? error->message : "");
        g_clear_error(&error);
        if (reply)
            g_variant_unref(reply);
        return answeredAfter;
    };
    // The same message to a method the app does not have: what carrying a million strings there and back
    // costs on this machine now, without any handling of them.
    auto carried = call("NoSuchMethod", false);
    auto answeredAfter = call("OpenURLs", true);
    g_variant_unref(arguments);
    g_object_unref(connection);
    // Trimmed at the door, the flood costs about what carrying it costs; handling each of the URLs (the
    // fault) took many seconds more. The bound is relative, so a loaded machine slows both alike.
    EXPECT_LT(answeredAfter, 2 * carried + 3s)
        << "carrying the message took "
        << std::chrono::duration_cast<std::chrono::milliseconds>(carried).count() << " ms, the hand-over "
        << std::chrono::duration_cast<std::chrono::milliseconds>(answeredAfter).count() << " ms";

    // A link opened right after reaches the running one, which is not busy with the flood.
    const fs::path secondLog = _dir / "second.log";
    EXPECT_EQ(runToEnd({CORVANA_PROGRAM, "qvxb://meet/id/100200300"}, secondLog, 20s), 0)
        << contents(secondLog);
    // At once, or (on a loaded machine) queued in the running one, which takes it when its loop turns.
    EXPECT_TRUE(contents(secondLog).find("handed 1 URL(s) to it") != std::string::npos ||
                contents(secondLog).find("once it answers") != std::string::npos)
        << contents(secondLog);
    EXPECT_TRUE(waitFor([&] {
        return contents(firstLog).find("Join manager: joining meeting 100200300") != std::string::npos;
    })) << contents(firstLog);

    const auto log = contents(firstLog);
    EXPECT_NE(log.find("A launch carried 1000000 URLs; only the first 16 are opened"), std::string::npos);
    EXPECT_EQ(occurrences(log, "Got protocol URL launch"), 16u + 1u) << "the kept 16 and the link";
    EXPECT_TRUE(quitCorvana(firstLog)) << contents(firstLog);
}

// A launch whose running instance owns the name but does not answer (here: the test holds the name
// and keeps the call unanswered) ends without starting a second app, says that the link waits, and
// sends it exactly once: it is in the running one's queue, taken when that one answers.
TEST_F(HostileInput, aLaunchTheRunningOneDoesNotAnswerLeavesItsLinkQueuedOnceAndSaysSo)
{
    GDBusConnection* connection = connectToBus();
    ASSERT_TRUE(connection);
    std::vector<std::string> received;
    std::vector<GDBusMethodInvocation*> unanswered;
    static const char* kInterfaceXML = R"(<node><interface name="app.corvana.Launcher">
        <method name="OpenURLs"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
        </interface></node>)";
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterfaceXML, nullptr);
    struct Owner {
        std::vector<std::string>* received;
        std::vector<GDBusMethodInvocation*>* unanswered;
    } owner{&received, &unanswered};
    static const GDBusInterfaceVTable vtable = {
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
           GDBusMethodInvocation* invocation, gpointer data) {
            auto* self = static_cast<Owner*>(data);
            GVariantIter* urls = nullptr;
            const gchar* token = nullptr;
            g_variant_get(parameters, "(as&s)", &urls, &token);
            const gchar* url = nullptr;
            while (g_variant_iter_next(urls, "&s", &url))
                self->received->emplace_back(url);
            g_variant_iter_free(urls);
            self->unanswered->push_back(invocation); // a busy app: no answer yet
        },
        nullptr,
        nullptr,
        {}};
    guint registration = g_dbus_connection_register_object(
        connection, "/app/corvana/Corvana", info->interfaces[0], &vtable, &owner, nullptr, nullptr);
    ASSERT_NE(registration, 0u);
    GVariant* owned = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "app.corvana.Corvana", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
        nullptr, nullptr);
    ASSERT_TRUE(owned);
    g_variant_unref(owned);

    const fs::path log = _dir / "second.log";
    pid_t launch = spawn({CORVANA_PROGRAM, "qvxb://meet/id/100200300"}, log);
    int status = 0;
    bool ended = waitFor(
        [&] {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            return waitpid(launch, &status, WNOHANG) == launch;
        },
        40s);
    if (!ended) {
        kill(-launch, SIGKILL);
        waitpid(launch, nullptr, 0);
    }
    ASSERT_TRUE(ended) << contents(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << contents(log);
    EXPECT_NE(contents(log).find("it opens the 1 URL(s) of this launch once it answers"), std::string::npos)
        << contents(log);
    EXPECT_EQ(contents(log).find("Corvana owns app.corvana.Corvana"), std::string::npos) << "no second app";
    EXPECT_EQ(received, std::vector<std::string>{"qvxb://meet/id/100200300"})
        << "queued once, never sent twice";

    for (auto* invocation : unanswered)
        g_dbus_method_invocation_return_value(invocation, nullptr);
    g_dbus_connection_unregister_object(connection, registration);
    g_dbus_node_info_unref(info);
    g_object_unref(connection);
}

// A start with a prepared home: what is put there before `corvana` starts, and what its log must say.
struct PreparedStart {
    const char* name;
    std::function<void(HostileInput&)> prepare;
    std::vector<std::string> logged;
    // Checked once the window is on the screen.
    std::function<void(HostileInput&, const std::string& firstFrame)> check;
};

void PrintTo(const PreparedStart& start, std::ostream* out)
{
    *out << start.name;
}

class PreparedHome : public HostileInput, public ::testing::WithParamInterface<PreparedStart> {
protected:
    // Starts `corvana` with the first-frame report on a pipe; the report ("first-frame WxH"), or
    // empty when no frame reached the screen in time.
    std::string startAndAwaitFirstFrame(const fs::path& log)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return {};
        _environment.push_back("CORVANA_FIRST_FRAME_FD=" + std::to_string(fds[1]));
        _app = spawn({CORVANA_PROGRAM}, log);
        _environment.pop_back();
        close(fds[1]);
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + 60s;
        pollfd poller{fds[0], POLLIN, 0};
        while (std::chrono::steady_clock::now() < deadline && line.find('\n') == std::string::npos) {
            if (poll(&poller, 1, 200) <= 0)
                continue;
            char buffer[64];
            ssize_t count = read(fds[0], buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            line.append(buffer, static_cast<std::size_t>(count));
        }
        close(fds[0]);
        return line.substr(0, line.find('\n'));
    }

public:
    void useWorld(const std::string& path) { _environment.push_back("CORVANA_WORLD=" + path); }
    fs::path dir() const { return _dir; }
    pid_t app() const { return _app; }
};

std::string savedFrame(const std::string& frame)
{
    return R"({"NSWindow Frame Zelk": ")" + frame + R"( 0 0 1024 768 "})";
}

void makeFifo(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

TEST_P(PreparedHome, corvanaStartsToItsWindowRefusesWhatIsHostileAndQuitsCleanly)
{
    const auto& start = GetParam();
    start.prepare(*this);
    const fs::path log = _dir / "corvana.log";
    auto firstFrame = startAndAwaitFirstFrame(log);
    ASSERT_NE(firstFrame.rfind("first-frame ", 0), std::string::npos) << "no window reached the screen\n"
                                                                      << contents(log);
    for (const auto& line : start.logged)
        EXPECT_TRUE(waitFor([&] { return contents(log).find(line) != std::string::npos; }, 10s))
            << "not logged: " << line << "\n"
            << contents(log);
    if (start.check)
        start.check(*this, firstFrame);
    EXPECT_TRUE(quitCorvana(log)) << contents(log);
}

// The main window's frame on the 1024 x 768 screen, whatever the defaults said.
void fitsTheScreen(HostileInput& test, const std::string& firstFrame)
{
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(firstFrame.c_str(), "first-frame %dx%d", &width, &height), 2) << firstFrame;
    EXPECT_LE(width, 1024);
    EXPECT_LE(height, 768);
    auto& prepared = static_cast<PreparedHome&>(test);
    // A window surface of the saved size would take gigabytes.
    EXPECT_LT(residentMiB(prepared.app()), 1500);
}

const PreparedStart kPreparedStarts[] = {
    {"defaultsFileIsAFifo",
     [](HostileInput& t) { makeFifo(static_cast<PreparedHome&>(t).defaultsFile()); },
     {"is not a regular file; it was moved to"},
     nullptr},
    {"savedFrameOf40000x40000",
     [](HostileInput& t) {
         writeFile(static_cast<PreparedHome&>(t).defaultsFile(), savedFrame("0 0 40000 40000"));
     },
     {"is larger than its screen; it is made to fit"},
     fitsTheScreen},
    {"savedFrameTwoBillionWide",
     [](HostileInput& t) {
         writeFile(static_cast<PreparedHome&>(t).defaultsFile(), savedFrame("100 100 2000000000 600"));
     },
     {"is larger than its screen; it is made to fit"},
     fitsTheScreen},
    {"staleTemporariesOfACrashedWrite",
     [](HostileInput& t) {
         auto file = static_cast<PreparedHome&>(t).defaultsFile();
         writeFile(file, R"({"kept": "yes"})");
         writeFile(file.string() + ".Ab3dE9", std::string(1 << 20, '{'));
         writeFile(file.string() + ".zz99QQ", "{}");
     },
     {"Removed com.corvananet.Zelk.json.Ab3dE9", "Removed com.corvananet.Zelk.json.zz99QQ"},
     [](HostileInput& t, const std::string&) {
         auto file = static_cast<PreparedHome&>(t).defaultsFile();
         EXPECT_FALSE(fs::exists(file.string() + ".Ab3dE9"));
         EXPECT_FALSE(fs::exists(file.string() + ".zz99QQ"));
         EXPECT_NE(contents(file).find("\"kept\""), std::string::npos) << "what the user stored stays";
     }},
    {"worldIsDevZero",
     [](HostileInput& t) { static_cast<PreparedHome&>(t).useWorld("/dev/zero"); },
     {"the world file was refused", "/dev/zero: is not a regular file"},
     nullptr},
    {"worldIsAFifo",
     [](HostileInput& t) {
         auto& prepared = static_cast<PreparedHome&>(t);
         makeFifo(prepared.dir() / "world.fifo");
         prepared.useWorld((prepared.dir() / "world.fifo").string());
     },
     {"world.fifo: is not a regular file"},
     nullptr},
    {"worldOfMoreThan64MiB",
     [](HostileInput& t) {
         auto& prepared = static_cast<PreparedHome&>(t);
         auto path = prepared.dir() / "huge-world.json";
         std::ofstream(path) << "{}";
         fs::resize_file(path, 65 * 1024 * 1024); // sparse: no disk spent
         prepared.useWorld(path.string());
     },
     {"huge-world.json: is larger than 64 MiB, the most a world file may hold"},
     nullptr},
    {"worldWithoutClusters",
     [](HostileInput& t) {
         auto& prepared = static_cast<PreparedHome&>(t);
         auto path = prepared.dir() / "no-clusters.json";
         auto world = shippedWorldWith("\"clusters\"", "\"formerClusters\"");
         writeFile(path, world);
         prepared.useWorld(path.string());
     },
     {"clusters: a world needs at least one cluster"},
     nullptr},
    {"worldAskingForTenMillionIterations",
     [](HostileInput& t) {
         auto& prepared = static_cast<PreparedHome&>(t);
         auto path = prepared.dir() / "slow-hashes.json";
         writeFile(path, shippedWorldWith("pbkdf2-sha256$10000$", "pbkdf2-sha256$10000000$"));
         prepared.useWorld(path.string());
     },
     {"asks for 10000000 iterations; at most 1000000 are accepted"},
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Starts, PreparedHome, ::testing::ValuesIn(kPreparedStarts),
                         [](const ::testing::TestParamInfo<PreparedStart>& info) { return info.param.name; });

} // namespace
