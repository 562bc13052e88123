// The privileged-helper client against the stand-in helper, run as a real process on a socket in a
// temporary folder. The authoriser is the test's: it refuses as told, or runs the installation command
// itself and then starts the installed helper on the socket, as the system's socket activation would.

#include "app/maintenance/PrivilegedHelperXPCClient.h"
#include "app/maintenance/PrivilegedHelperDigest.h"
#include "platform/foundation/Process.h"
#include "platform/update/FileDigest.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using app::AudioDriverInstallationError;
using app::AudioDriverInstallationStatus;

constexpr const char* kLabel = "com.corvananet.PrivilegedHelper";

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text << '\n';
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Starts programs and ends them with the test.
class Helpers {
public:
    ~Helpers() { stopAll(); }
    void start(const fs::path& program, const fs::path& socket)
    {
        stopAll();
        fs::remove(socket);
        const pid_t child = fork();
        if (child == 0) {
            execl(program.c_str(), program.c_str(), "--listen", socket.c_str(), nullptr);
            _exit(127);
        }
        _pids.push_back(child);
        // Until the socket is there; the helper makes it before it serves.
        for (int attempt = 0; attempt < 500 && !fs::exists(socket); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void stopAll()
    {
        for (const pid_t pid : _pids) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        _pids.clear();
    }

private:
    std::vector<pid_t> _pids;
};

class TestAuthoriser final : public app::PrivilegedHelperAuthoriser {
public:
    TestAuthoriser(Helpers& helpers, fs::path socket)
        : _helpers(helpers)
        , _socket(std::move(socket))
    {
    }
    std::optional<app::HelperInstallError> runAsAdministrator(const std::vector<std::string>& command,
                                                              const std::string& promptText) override
    {
        ++runs;
        prompts.push_back(promptText);
        if (refusal)
            return refusal;
        auto ran = foundation::Process::runAndWait(
            command.front(), std::vector<std::string>(command.begin() + 1, command.end()));
        if (!ran || ran->status != 0)
            return app::HelperInstallError{ran ? ran->status : 1, "the installation failed"};
        // The installed helper takes over the socket.
        const auto folder = command[2];
        _helpers.start(fs::path(folder) / kLabel, _socket);
        return std::nullopt;
    }
    std::optional<app::HelperInstallError> refusal;
    int runs = 0;
    std::vector<std::string> prompts;

private:
    Helpers& _helpers;
    fs::path _socket;
};

class PrivilegedHelperClientTest : public ::testing::Test {
protected:
    static fs::path freshRoot()
    {
        static int counter = 0;
        auto root = testsupport::temporaryHome() / ("ph" + std::to_string(++counter));
        fs::remove_all(root);
        return root;
    }
    PrivilegedHelperClientTest()
    {
        placeApplicationHelper("1.0");
        writeText(driver / "Contents" / "Info.plist", "<plist version=\"1.0\"><dict/></plist>");
    }

    void placeApplicationHelper(const std::string& version)
    {
        fs::create_directories(appHelper.parent_path());
        fs::copy_file(CORVANA_PRIVILEGED_HELPER, appHelper, fs::copy_options::overwrite_existing);
        writeText(appHelper.string() + ".version", version);
    }

    // An installed helper of `version`, as a previous run would have left it, and running.
    void installDirectly(const std::string& version)
    {
        const auto other = root / "other" / kLabel;
        fs::create_directories(other.parent_path());
        fs::copy_file(CORVANA_PRIVILEGED_HELPER, other, fs::copy_options::overwrite_existing);
        writeText(other.string() + ".version", version);
        auto ran = foundation::Process::runAndWait(other, {"--install", system.string(), "--application",
                                                           app.string(), "--drivers", drivers.string()});
        ASSERT_TRUE(ran && ran->status == 0) << (ran ? ran->standardError : std::string("not started"));
        helpers.start(system / kLabel, socket);
    }

    std::shared_ptr<app::PrivilegedHelperXPCClient> client()
    {
        app::PrivilegedHelperXPCClient::Configuration configuration;
        configuration.install.applicationHelper = appHelper;
        configuration.install.expectedDigest = std::string(app::builtPrivilegedHelperDigest());
        configuration.install.applicationFolder = app;
        configuration.install.driversFolder = drivers;
        configuration.install.locations.systemFolder = system;
        configuration.install.locations.socketPath = socket;
        configuration.install.locations.helperUser = getuid();
        configuration.install.locations.socketActivated = false;
        configuration.authoriser = authoriser;
        configuration.background = [](std::function<void()> block) { block(); };
        configuration.main = [](std::function<void()> block) { block(); };
        return app::PrivilegedHelperXPCClient::create(std::move(configuration));
    }

    std::optional<AudioDriverInstallationStatus> install(app::PrivilegedHelperXPCClient& helper,
                                                         const fs::path& path, bool update = false)
    {
        std::optional<AudioDriverInstallationStatus> status;
        int replies = 0;
        auto reply = [&](AudioDriverInstallationStatus s) {
            status = s;
            ++replies;
        };
        if (update)
            helper.updateAudioDriver(path, reply);
        else
            helper.installAudioDriver(path, reply);
        EXPECT_EQ(replies, 1) << "one reply a request";
        return status;
    }

    std::string installedVersion() const { return readText(system / (std::string(kLabel) + ".version")); }
    std::string requests() const { return readText(system / "requests.log"); }

    fs::path root = freshRoot();
    fs::path app = root / "app";
    fs::path appHelper = app / "bin" / kLabel;
    fs::path driver = app / "resources" / "Corvana Audio.driver";
    fs::path drivers = root / "drivers";
    fs::path system = root / "system";
    fs::path socket = root / "s";
    Helpers helpers;
    std::shared_ptr<TestAuthoriser> authoriser = std::make_shared<TestAuthoriser>(helpers, socket);
};

TEST_F(PrivilegedHelperClientTest, aMissingHelperIsInstalledThenTheDriverMessageGoesOut)
{
    testsupport::LogCapture log;
    auto helper = client();
    EXPECT_EQ(install(*helper, driver), AudioDriverInstallationStatus::success());
    EXPECT_EQ(authoriser->runs, 1);
    ASSERT_EQ(authoriser->prompts.size(), 1u);
    EXPECT_EQ(authoriser->prompts.front(),
              "To share audio from your computer, please install the Corvana audio driver.\n\n");
    EXPECT_EQ(installedVersion(), "1.0\n");
    EXPECT_TRUE(fs::exists(drivers / "Corvana Audio.driver" / "Contents" / "Info.plist"));
    EXPECT_NE(requests().find("installAudioDriver " + driver.string()), std::string::npos) << requests();
    EXPECT_TRUE(log.contains("Privileged Helper: com.corvananet.PrivilegedHelper installed successfully"));
    EXPECT_TRUE(log.contains("Installed Audio Driver"));
    EXPECT_TRUE(helper->hasConnection());

    // The same version now answers: no dialog, the message goes straight out. An update says so.
    EXPECT_EQ(install(*helper, driver, true), AudioDriverInstallationStatus::success());
    EXPECT_EQ(authoriser->runs, 1);
    EXPECT_TRUE(log.contains("Privileged Helper Installed Version => 1.0"));
    EXPECT_TRUE(log.contains("Updated Audio Driver"));
}

TEST_F(PrivilegedHelperClientTest, onlyANewerApplicationCopyReplacesTheInstalledHelper)
{
    struct Case {
        const char* installed;
        const char* application;
        int installs;
    };
    for (const auto& c :
         {Case{"1.0", "1.0", 0}, Case{"0.9", "1.0", 1}, Case{"2.0", "1.0", 0}, Case{"1.0.1", "1.0.2", 1}}) {
        SCOPED_TRACE(std::string(c.installed) + " installed, " + c.application + " in the application");
        authoriser->runs = 0;
        installDirectly(c.installed);
        placeApplicationHelper(c.application);
        auto helper = client();
        EXPECT_EQ(install(*helper, driver), AudioDriverInstallationStatus::success());
        EXPECT_EQ(authoriser->runs, c.installs);
        EXPECT_EQ(installedVersion(), std::string(c.installs ? c.application : c.installed) + "\n");
        helpers.stopAll();
    }
}

TEST_F(PrivilegedHelperClientTest, refusalsAndUntrustedCopiesReplyAtOnceWithoutTheHelper)
{
    struct Case {
        int code;
        AudioDriverInstallationError error;
        const char* logged;
    };
    for (const auto& c :
         {Case{app::kAuthorizationCanceled, AudioDriverInstallationError::userCanceled,
               "Privileged Helper: Couldn't obtain admin privileges: "},
          Case{app::kAuthorizationDenied, AudioDriverInstallationError::authorization,
               "Privileged Helper: Authorization error: "},
          Case{app::kAuthorizationInteractionNotAllowed, AudioDriverInstallationError::authorization,
               "Privileged Helper: Authorization error: "},
          Case{4, AudioDriverInstallationError::bless, "Privileged Helper: Bless Error: "}}) {
        SCOPED_TRACE(c.logged);
        testsupport::LogCapture log;
        authoriser->refusal = app::HelperInstallError{c.code, "refused"};
        auto helper = client();
        EXPECT_EQ(install(*helper, driver), AudioDriverInstallationStatus::failure(c.error));
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(helper->hasConnection());
        EXPECT_FALSE(fs::exists(system / kLabel));
    }

    // A copy that is not the one the application was built with is never handed to the authoriser.
    authoriser->refusal.reset();
    authoriser->runs = 0;
    {
        std::ofstream(appHelper, std::ios::app) << "tampered";
    }
    testsupport::LogCapture log;
    auto helper = client();
    EXPECT_EQ(install(*helper, driver),
              AudioDriverInstallationStatus::failure(AudioDriverInstallationError::bless));
    EXPECT_EQ(authoriser->runs, 0);
    EXPECT_TRUE(log.contains("not the one it was built with"));
}

TEST_F(PrivilegedHelperClientTest, theHelperRefusesDriversFromOutsideTheApplication)
{
    const auto elsewhere = root / "elsewhere" / "Corvana Audio.driver";
    writeText(elsewhere / "Contents" / "Info.plist", "<plist/>");
    fs::create_directories(app / "resources" / "link");
    fs::create_directory_symlink(elsewhere, app / "resources" / "link" / "Corvana Audio.driver");
    auto helper = client();
    testsupport::LogCapture log;
    for (const auto& path : {elsewhere, app / "resources" / "link" / "Corvana Audio.driver"}) {
        EXPECT_EQ(install(*helper, path),
                  AudioDriverInstallationStatus::failure(AudioDriverInstallationError::unknown))
            << path;
    }
    EXPECT_TRUE(
        log.contains("Error installing driver: drivers are installed only from the installed application"));
    fs::create_symlink("/etc/passwd", driver / "Contents" / "stolen");
    EXPECT_EQ(install(*helper, driver),
              AudioDriverInstallationStatus::failure(AudioDriverInstallationError::unknown));
    EXPECT_FALSE(fs::exists(drivers / "Corvana Audio.driver"));
    fs::remove(driver / "Contents" / "stolen");
    EXPECT_EQ(install(*helper, driver), AudioDriverInstallationStatus::success());
}

TEST_F(PrivilegedHelperClientTest, noConnectionFailsEveryRequestOnceAndNeverInstalls)
{
    installDirectly("1.0");
    helpers.stopAll();
    fs::remove(socket);
    auto helper = client();
    testsupport::LogCapture log;
    EXPECT_EQ(install(*helper, driver),
              AudioDriverInstallationStatus::failure(AudioDriverInstallationError::unknown))
        << "the version query failed at the connection";
    int restarts = 0;
    bool restarted = true;
    helper->restartCoreAudio([&](bool value) {
        restarted = value;
        ++restarts;
    });
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(restarted);
    EXPECT_EQ(authoriser->runs, 0);
    EXPECT_TRUE(log.contains("XPC error: "));
}

TEST_F(PrivilegedHelperClientTest, aReplacedHelperInvalidatesTheCachedConnection)
{
    installDirectly("1.0");
    auto helper = client();
    bool restarted = false;
    helper->restartCoreAudio([&](bool value) { restarted = value; });
    EXPECT_TRUE(restarted);
    EXPECT_TRUE(helper->hasConnection());

    // The helper ends and a new one takes the socket: the cached connection is dropped, a new one made.
    helpers.start(system / kLabel, socket);
    testsupport::LogCapture log;
    restarted = false;
    helper->restartCoreAudio([&](bool value) { restarted = value; });
    EXPECT_TRUE(restarted);
    EXPECT_TRUE(log.contains("Privileged Helper: XPC Connection Invalidated"));
    EXPECT_TRUE(log.contains("Restarted coreaudio"));
    EXPECT_NE(requests().find("restartCoreAudio"), std::string::npos);
}

TEST_F(PrivilegedHelperClientTest, theBuiltDigestIsThatOfTheBuiltHelper)
{
    EXPECT_EQ(update::sha256OfFile(CORVANA_PRIVILEGED_HELPER),
              std::string(app::builtPrivilegedHelperDigest()));
}

} // namespace
