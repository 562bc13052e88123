// The privileged helper's answers, request by request, and its server's hold on connections.

#include "tools/privileged-helper/HelperRequests.h"

#include "tests/support/TemporaryHome.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using privilegedhelper::answerLine;

// Creates the parent folders first, because opening an output stream does not create them.
void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// expectation on its content.
std::string readText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls the request code directly in this process, against a folder tree with one driver bundle
// inside the application folder and one beside it. The tree is rebuilt for each test, so an
// installed driver or a log from one test does not reach the next.
class HelperRequests : public ::testing::Test {
protected:
    HelperRequests()
    {
        fs::remove_all(root);
        // The file ends with a line break, while the version answer expected below is "1.2.3"
        // without it.
        writeText(configuration.folder / (std::string(privilegedhelper::kLabel) + ".version"), "1.2.3\n");
        writeText(driver / "Contents" / "Info.plist", "<plist/>");
        writeText(outside / "Corvana Audio.driver" / "Contents" / "Info.plist", "<plist/>");
        fs::create_directories(configuration.applicationFolder / "link");
        // The link sits inside the application folder but leads to a real bundle outside it, so a
        // check of the path's text alone would accept it.
        fs::create_directory_symlink(outside / "Corvana Audio.driver",
                                     configuration.applicationFolder / "link" / "Corvana Audio.driver");
    }

    std::string request(const nlohmann::json& value) { return answerLine(configuration, value.dump()); }

    // Members are initialized in the order they are declared: the paths below are built from root,
    // and driver also from configuration, so root has to stay first.
    fs::path root = testsupport::temporaryHome() / "helper-requests";
    privilegedhelper::Configuration configuration{root / "helper", getuid(), root / "application",
                                                  root / "drivers"};
    fs::path driver = configuration.applicationFolder / "resources" / "Corvana Audio.driver";
    fs::path outside = root / "unreadable";
};

// Sends the requests of a table through one configuration and compares whole answer lines. The
// order matters near the end: the case named "the driver" really installs the bundle, and the
// checks after the loop look for it, uninstall it, and then try a bundle that must be refused.
TEST_F(HelperRequests, EveryRequestGetsItsAnswerAndAnythingElseAnError)
{
    const auto installed = configuration.driversFolder / "Corvana Audio.driver";
    const std::string noPath = R"({"error":"no path given"})";
    const std::string outsideAnswer =
        R"({"error":"drivers are installed only from the installed application"})";
    struct Case {
        const char* name;
        std::string line;
        std::string answer;
    };
    const auto lineOf = [](const nlohmann::json& value) { return value.dump(); };
    // The path cases separate where a path leads from how it is written. For example,
    // application/../unreadable/Corvana Audio.driver begins with the application folder's path but
    // resolves to its sibling, so it gets the same answer as a plain outside path. A missing
    // bundle inside the folder gets a different error, since that location is allowed.
    const std::vector<Case> cases = {
        {"the version", R"({"message":"getVersion"})", R"({"version":"1.2.3"})"},
        {"a number for a message", R"({"message":5})", R"({"error":"no message given"})"},
        {"null for a message", R"({"message":null})", R"({"error":"no message given"})"},
        {"a list for a message", R"({"message":["getVersion"]})", R"({"error":"no message given"})"},
        {"an object for a message", R"({"message":{"a":1}})", R"({"error":"no message given"})"},
        {"no message", R"({})", R"({"error":"no message given"})"},
        {"an unknown message", R"({"message":"format the disk"})", R"({"error":"unknown message"})"},
        {"a list", R"([1,2])", R"({"error":"not a request"})"},
        {"a string", R"("getVersion")", R"({"error":"not a request"})"},
        {"no JSON", "getVersion", R"({"error":"not a request"})"},
        {"nothing", "", R"({"error":"not a request"})"},
        {"bytes that are no text", "\xff\xfe{\x01", R"({"error":"not a request"})"},
        {"a driver without a path", R"({"message":"installAudioDriver"})", noPath},
        {"a number for a path", R"({"message":"installAudioDriver","path":7})", noPath},
        {"a relative path", lineOf({{"message", "installAudioDriver"}, {"path", "Corvana Audio.driver"}}),
         outsideAnswer},
        // The same answer whether the path outside exists or not: nothing is looked at.
        {"an existing driver outside",
         lineOf({{"message", "installAudioDriver"}, {"path", (outside / "Corvana Audio.driver").string()}}),
         outsideAnswer},
        {"a missing driver outside",
         lineOf({{"message", "installAudioDriver"},
                 {"path", (outside / "none" / "Corvana Audio.driver").string()}}),
         outsideAnswer},
        {"a path that climbs out",
         lineOf(
             {{"message", "installAudioDriver"},
              {"path",
               (configuration.applicationFolder / ".." / "unreadable" / "Corvana Audio.driver").string()}}),
         outsideAnswer},
        {"a link inside leading out",
         lineOf({{"message", "installAudioDriver"},
                 {"path", (configuration.applicationFolder / "link" / "Corvana Audio.driver").string()}}),
         outsideAnswer},
        {"another name inside",
         lineOf({{"message", "installAudioDriver"},
                 {"path", (configuration.applicationFolder / "resources").string()}}),
         outsideAnswer},
        {"a missing driver inside",
         lineOf({{"message", "installAudioDriver"},
                 {"path", (configuration.applicationFolder / "gone" / "Corvana Audio.driver").string()}}),
         R"({"error":"no driver bundle at the path given"})"},
        {"the driver", lineOf({{"message", "installAudioDriver"}, {"path", driver.string()}}),
         R"({"error":null})"},
        {"an audio restart", R"({"message":"restartCoreAudio"})", R"({"error":null})"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, since every case fails at the same statement.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answerLine(configuration, c.line), c.answer);
    }
    EXPECT_TRUE(fs::exists(installed / "Contents" / "Info.plist"));
    EXPECT_EQ(request({{"message", "uninstallAudioDriver"}}), R"({"error":null})");
    EXPECT_FALSE(fs::exists(installed));

    // Plants a link among the bundle's files. This comes after the uninstall, so the final check
    // that nothing is installed shows that the refused request left no partial copy.
    fs::create_symlink("/etc/passwd", driver / "Contents" / "stolen");
    EXPECT_EQ(request({{"message", "installAudioDriver"}, {"path", driver.string()}}),
              R"({"error":"the driver bundle is not plain folders and files"})");
    EXPECT_FALSE(fs::exists(installed));
}

// A line break in a requested path must not start a new log entry. The path used here holds a line
// break followed by text shaped like a restart entry, and ends in a backslash to check that the
// escape character is itself escaped.
TEST_F(HelperRequests, APathCannotForgeALineOfTheRequestLog)
{
    const auto forged = (driver.parent_path() / "x\n1700000000 restartCoreAudio\\").string();
    request({{"message", "installAudioDriver"}, {"path", forged}});
    request({{"message", "restartCoreAudio"}});
    std::istringstream log(readText(configuration.folder / "requests.log"));
    std::vector<std::string> lines;
    // Drops everything up to the first space, which is the part that varies between runs. A line
    // without a space is kept whole, because npos + 1 wraps to 0.
    for (std::string line; std::getline(log, line);)
        lines.push_back(line.substr(line.find(' ') + 1));
    // Two requests must give two lines; an unescaped line break in the path would make three.
    ASSERT_EQ(lines.size(), 2u);
    // The line break is written as the four characters \x0a and the single backslash as two, so
    // the logged text can be told apart from a path that really contains "\x0a".
    EXPECT_EQ(lines[0], "installAudioDriver " + driver.parent_path().string() +
                            "/x\\x0a1700000000 restartCoreAudio\\\\");
    EXPECT_EQ(lines[1], "restartCoreAudio");
    // Control characters and bytes outside ASCII are escaped one byte at a time, so the two-byte
    // UTF-8 letter at the end becomes \xc3\xa9, while the ordinary space stays.
    EXPECT_EQ(privilegedhelper::escapedForLog("tab\there \x7f\xc3\xa9"), "tab\\x09here \\x7f\\xc3\\xa9");
}

// The helper serving a socket: a request per line, a cap on the connections it holds at once.
class HelperServer : public ::testing::Test {
protected:
    // Installs the real helper program into the test's folder, then runs the installed copy as a
    // child process. The work is here and not in a constructor because the ASSERT macros return
    // from the function, which a constructor does not allow.
    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(root);
        // Single quotes keep a path with spaces as one shell argument; the paths must not contain
        // a single quote themselves.
        const std::string install = std::string("'") + CORVANA_PRIVILEGED_HELPER + "' --install '" +
                                    (root / "helper").string() + "' --application '" +
                                    (root / "application").string() + "' --drivers '" +
                                    (root / "drivers").string() + "'";
        ASSERT_EQ(std::system(install.c_str()), 0);
        _server = fork();
        ASSERT_GE(_server, 0);
        if (_server == 0) {
            const auto program = (root / "helper" / privilegedhelper::kLabel).string();
            execl(program.c_str(), program.c_str(), "--listen", socketPath().c_str(), nullptr);
            // Reached only if execl fails. _exit ends the child without running the exit handlers
            // it inherited from the test process.
            _exit(127);
        }
    }
    void TearDown() override
    {
        for (const int connection : _connections)
            close(connection);
        // If the install or the fork failed, _server is still -1, and kill(-1, ...) would signal
        // every process this user may signal.
        if (_server > 0) {
            kill(_server, SIGTERM);
            // Waits for the helper to end, so the folder is not deleted underneath it and no
            // zombie process is left.
            waitpid(_server, nullptr, 0);
        }
        fs::remove_all(root);
    }

    fs::path socketPath() const { return root / "helper.sock"; }

    // A connection, waiting for the socket to appear; -1 when none could be made.
    int connectToHelper()
    {
        // Tries for about 5 seconds, 500 attempts 10 ms apart, because the child may not be
        // listening yet when the test begins.
        for (int attempt = 0; attempt < 500; ++attempt) {
            // Each attempt uses a new socket, since the state of one whose connect failed is
            // unspecified.
            const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // Copies at most one byte less than the field holds; the zeroed structure supplies the
            // terminator.
            std::strncpy(address.sun_path, socketPath().c_str(), sizeof(address.sun_path) - 1);
            if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
                _connections.push_back(connection);
                return connection;
            }
            close(connection);
            // With no descriptors to watch, poll is simply a 10 ms sleep.
            poll(nullptr, 0, 10);
        }
        return -1;
    }

    // The answer line to `line`, or what the helper said before it closed (a "busy" helper may answer
    // and close before the request is even sent).
    static std::string ask(int connection, const std::string& line)
    {
        const auto text = line + "\n";
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the whole test process.
        send(connection, text.data(), text.size(), MSG_NOSIGNAL);
        std::string answer;
        char c = 0;
        // Reads byte by byte so that nothing after the line break is consumed and the connection
        // can be asked again. A closed connection ends the loop too, with whatever had arrived.
        while (read(connection, &c, 1) == 1 && c != '\n')
            answer += c;
        return answer;
    }

    fs::path root = testsupport::temporaryHome() / "helper-server";
    pid_t _server = -1;
    // The open connections, which TearDown closes. A test that closes one itself must also take it
    // out of this list, or the descriptor number would be closed twice.
    std::vector<int> _connections;
};

// Fills all eight places, checks that a ninth connection is turned away, then frees one place and
// checks that a new connection gets it.
TEST_F(HelperServer, ItHoldsAFewConnectionsAtOnceAndAnswersMoreAsBusy)
{
    // Eight held connections, each answered, so each has its own server.
    std::vector<int> held;
    for (int index = 0; index < 8; ++index) {
        const int connection = connectToHelper();
        ASSERT_GE(connection, 0);
        // The answer is awaited before the next connection is made, which proves that this one was
        // accepted and is being served. The version is the installed program's, not the "1.2.3"
        // the other fixture writes.
        ASSERT_EQ(ask(connection, R"({"message":"getVersion"})"), R"({"version":"1.0.0"})");
        held.push_back(connection);
    }
    const int extra = connectToHelper();
    ASSERT_GE(extra, 0);
    EXPECT_EQ(ask(extra, R"({"message":"getVersion"})"), R"({"error":"busy"})");
    // A request whose message is no string gets an error, and the connection goes on.
    EXPECT_EQ(ask(held.front(), R"({"message":5})"), R"({"error":"no message given"})");
    EXPECT_EQ(ask(held.front(), R"({"message":"getVersion"})"), R"({"version":"1.0.0"})");

    // Once one is closed, its place is free again.
    close(held.back());
    _connections.erase(std::find(_connections.begin(), _connections.end(), held.back()));
    std::string answer;
    // The helper notices a closed connection some time after close() returns, so a first new
    // connection may still be told it is busy. The loop repeats until the version arrives or 500
    // attempts are used up.
    for (int attempt = 0; attempt < 500 && answer != R"({"version":"1.0.0"})"; ++attempt) {
        const int again = connectToHelper();
        ASSERT_GE(again, 0);
        answer = ask(again, R"({"message":"getVersion"})");
        if (answer != R"({"version":"1.0.0"})") {
            close(again);
            // connectToHelper() appended this connection last, so removing the last entry matches
            // the close above. The connection that succeeds stays in the list for TearDown.
            _connections.pop_back();
            poll(nullptr, 0, 10);
        }
    }
    EXPECT_EQ(answer, R"({"version":"1.0.0"})");
}

} // namespace
