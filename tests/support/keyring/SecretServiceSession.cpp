/*
 * Runs a private session bus and a keyring daemon for the test process, and drives secret-tool
 * against them. Starting goes in a fixed order: find the programs, start the bus, wait for its
 * socket, export its address, start the keyring, then poll until the service name is owned. The
 * lookup and store helpers rely on that exported address and on the folder made during the start,
 * so startShared() must have succeeded before they are called.
 */
#include "tests/support/keyring/SecretServiceSession.h"

#include "platform/foundation/Process.h"
#include "tests/support/TemporaryHome.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace testsupport {

namespace {

// Looks in three fixed folders in order, not in PATH, and returns the first match.
std::optional<std::filesystem::path> findProgram(const std::string& name)
{
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"}) {
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (std::filesystem::exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

// Asks the bus itself whether the name has an owner. The exit status alone is not enough, because
// a reply of "false" is also a successful call, so the output is searched for "true".
bool secretServiceAnswers(const std::filesystem::path& dbusSend)
{
    auto result = foundation::Process::runAndWait(
        dbusSend, {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                   "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"});
    return result && result->status == 0 && result->standardOutput.find("true") != std::string::npos;
}

} // namespace

std::optional<std::string> SecretServiceSession::startShared()
{
    static SecretServiceSession session;
    // A static initializer runs once, so start() is tried a single time and later calls get the
    // same outcome, including the same failure text.
    static std::optional<std::string> failure = session.start();
    return failure;
}

SecretServiceSession::SecretServiceSession() = default;

SecretServiceSession::~SecretServiceSession()
{
    // The keyring stops first, while the bus it is connected to still runs. After a failed start
    // either pointer may be null, hence the check.
    for (auto* process : {_keyring.get(), _bus.get()}) {
        if (process && process->isRunning()) {
            process->terminate();
            process->waitUntilExit();
        }
    }
}

std::optional<std::string> SecretServiceSession::start()
{
    auto dbusDaemon = findProgram("dbus-daemon");
    auto dbusSend = findProgram("dbus-send");
    auto keyring = findProgram("gnome-keyring-daemon");
    if (!dbusDaemon || !dbusSend || !keyring || !findProgram("secret-tool"))
        return "dbus-daemon, dbus-send, gnome-keyring-daemon or secret-tool is not installed "
               "(scripts/install-deps.sh installs them)";

    _folder = testsupport::temporaryHome() / "secret-service";
    std::filesystem::create_directories(_folder);
    auto socket = _folder / "bus";
    std::string address = "unix:path=" + socket.string();

    _bus = std::make_unique<foundation::Process>();
    _bus->setExecutablePath(*dbusDaemon);
    _bus->setArguments({"--session", "--nofork", "--address=" + address});
    _bus->setStandardOutput(foundation::Process::Stream::discard);
    _bus->setStandardError(foundation::Process::Stream::discard);
    // run() yields a value on failure, so a true result here means the process did not start.
    if (_bus->run())
        return "the session bus did not start";
    // Waits at most about 2 seconds: 100 attempts of 20 ms. The process can be running before its
    // socket file exists.
    for (int attempt = 0; attempt < 100 && !std::filesystem::exists(socket); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!std::filesystem::exists(socket))
        return "the session bus did not open its socket";
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);

    // The daemon reads the login password from its standard input: an empty line, so the new login
    // keyring is created and unlocked without a prompt.
    auto password = _folder / "password";
    // The temporary stream is closed at the end of this statement, so the line is on disk before
    // the shell opens the file.
    std::ofstream(password) << "\n";
    // Its control socket goes in a runtime folder of its own. In the shared one, a keyring that the
    // test run's own bus starts on demand would find this one, take it for its own daemon already
    // running and never answer on that bus.
    auto runtime = _folder / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    _keyring = std::make_unique<foundation::Process>();
    _keyring->setExecutablePath("/bin/sh");
    // The paths travel as positional parameters ("sh" is $0, the daemon $1, the password file $2,
    // the runtime folder $3), so spaces in them need no escaping. With exec the daemon replaces
    // the shell, so terminating this process reaches the daemon itself.
    _keyring->setArguments(
        {"-c", "XDG_RUNTIME_DIR=\"$3\" exec \"$1\" --foreground --unlock --components=secrets < \"$2\"", "sh",
         keyring->string(), password.string(), runtime.string()});
    _keyring->setStandardOutput(foundation::Process::Stream::discard);
    _keyring->setStandardError(foundation::Process::Stream::discard);
    if (_keyring->run())
        return "gnome-keyring-daemon did not start";
    // Allows 100 pauses of 50 ms, about 5 seconds plus the time the queries take.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (secretServiceAnswers(*dbusSend))
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "gnome-keyring-daemon did not take the Secret Service name on the session bus";
}

std::optional<std::string> SecretServiceSession::lookUp(const std::string& service,
                                                        const std::string& account)
{
    auto result = foundation::Process::runAndWait(*findProgram("secret-tool"),
                                                  {"lookup", "service", service, "account", account});
    if (!result || result->status != 0)
        return std::nullopt;
    return result->standardOutput;
}

bool SecretServiceSession::store(const std::string& service, const std::string& account,
                                 const std::string& secret)
{
    // Another program changing the item: what was there goes, then secret-tool stores the secret, which
    // it reads from its standard input.
    auto file = testsupport::temporaryHome() / "secret-service" / "secret";
    std::ofstream(file, std::ios::binary) << secret;
    // The semicolon ignores the result of clear, which may find nothing to remove; the exit status
    // is that of store, because exec makes it the shell's last command.
    auto result = foundation::Process::runAndWait(
        "/bin/sh", {"-c",
                    "\"$1\" clear service \"$2\" account \"$3\"; "
                    "exec \"$1\" store --label=Corvana service \"$2\" account \"$3\" < \"$4\"",
                    "sh", findProgram("secret-tool")->string(), service, account, file.string()});
    // Removed whether or not the store worked, so the plain secret does not stay in the folder.
    std::filesystem::remove(file);
    return result && result->status == 0;
}

} // namespace testsupport
