// A second program for the foundation tests: the test starts it as a child process and checks what it
// reports. The first argument names what to do.

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/RunLoop.h"

#include <gio/gio.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using namespace foundation;

namespace {

void writeFile(const std::string& path, const std::string& contents)
{
    // Written aside and renamed, so the test never reads half a file.
    const std::string temporary = path + ".partial";
    std::ofstream(temporary) << contents;
    std::filesystem::rename(temporary, path);
}

// True when process `pid` has ended: gone, or a zombie that its parent has not reaped yet.
bool hasEnded(const std::string& pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string contents;
    if (!std::getline(stat, contents))
        return true;
    const auto closing = contents.rfind(')');
    return closing == std::string::npos || contents.substr(closing + 2, 1) == "Z";
}

int run(const std::vector<std::string>& arguments)
{
    const std::string& mode = arguments.at(0);
    if (mode == "print-arguments") {
        for (std::size_t index = 1; index < arguments.size(); ++index)
            std::cout << arguments[index] << '\0';
        return 0;
    }
    if (mode == "exit") {
        std::cerr << arguments.at(2);
        return std::stoi(arguments.at(1));
    }
    if (mode == "kill-self") {
        raise(SIGKILL);
        return 0;
    }
    if (mode == "print-environment") {
        for (char** entry = environ; *entry; ++entry)
            std::cout << *entry << '\0';
        return 0;
    }
    if (mode == "print-directory") {
        std::cout << std::filesystem::current_path().string();
        return 0;
    }
    if (mode == "write-output") {
        const std::size_t size = std::stoul(arguments.at(1));
        const std::string out(4096, 'o'), err(4096, 'e');
        for (std::size_t written = 0; written < size; written += 4096) {
            std::cout.write(out.data(),
                            static_cast<std::streamsize>(std::min<std::size_t>(4096, size - written)));
            std::cerr.write(err.data(),
                            static_cast<std::streamsize>(std::min<std::size_t>(4096, size - written)));
        }
        return 0;
    }
    if (mode == "list-fds") {
        std::vector<std::string> fds;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            fds.push_back(entry.path().filename().string());
        // One of them is the descriptor the listing itself used; it is closed by now.
        for (const auto& fd : fds) {
            if (std::filesystem::exists("/proc/self/fd/" + fd))
                std::cout << fd << '\n';
        }
        return 0;
    }
    if (mode == "write-arguments") {
        // Records the arguments after the marker's path, NUL-terminated, then its session.
        std::string report;
        for (std::size_t index = 2; index < arguments.size(); ++index)
            report += arguments[index] + '\0';
        report += getsid(0) == getpid() ? "leads its own session" : "in its parent's session";
        writeFile(arguments.at(1), report);
        return 0;
    }
    if (mode == "spawn-detached") {
        const auto error =
            Process::launchDetached(ProcessInfo::processInfo().executablePath(),
                                    {"await-parent-exit", arguments.at(1), std::to_string(getpid())});
        return error ? 1 : 0;
    }
    if (mode == "await-parent-exit") {
        const pid_t parent = std::stoi(arguments.at(2));
        for (int attempt = 0; attempt < 2000; ++attempt) {
            if (getppid() != parent) {
                writeFile(arguments.at(1), "outlived its parent");
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        writeFile(arguments.at(1), "parent still running");
        return 1;
    }
    if (mode == "restart") {
        if (const char* from = std::getenv("CORVANA_TEST_RESTARTED_FROM")) {
            std::string report;
            for (const auto& argument : ProcessInfo::processInfo().arguments())
                report += argument + "\n";
            report += hasEnded(from) ? "previous instance had ended" : "previous instance still running";
            writeFile(arguments.at(1), report);
            return 0;
        }
        setenv("CORVANA_TEST_RESTARTED_FROM", std::to_string(getpid()).c_str(), 1);
        if (arguments.size() > 2 && arguments[2] == "after-update") {
            // An update replaces the installed program while it runs: the restart must start the new file.
            const auto installed = std::filesystem::read_symlink("/proc/self/exe");
            const auto update = installed.string() + ".update";
            std::filesystem::copy_file(installed, update);
            std::filesystem::rename(update, installed);
        }
        if (Process::restartAfterExit())
            return 1;
        // Quitting takes a while: the new instance must wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return 0;
    }
    if (mode == "distributed-echo") {
        // Announces itself, answers the first ping with twenty numbered pongs, then quits.
        const std::string& prefix = arguments.at(1);
        auto& center = DistributedNotificationCenter::defaultCenter();
        bool answered = false;
        auto ping = center.addObserver(prefix + ".ping", std::nullopt, [&](const DistributedNotification& n) {
            for (int index = 0; index < 20; ++index) {
                auto userInfo = n.userInfo;
                userInfo["index"] = std::to_string(index);
                userInfo["pid"] = std::to_string(getpid());
                center.post(prefix + ".pong", n.object, userInfo);
            }
            answered = true;
            RunLoop::main().stop();
        });
        center.post(prefix + ".ready");
        RunLoop::main().runMode(RunLoopMode::defaultMode, monotonicNow() + std::chrono::seconds(20));
        return answered ? 0 : 1;
    }
    if (mode == "distributed-malformed") {
        // A signal on the notifications' interface of another form, as a careless program might send.
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (!bus)
            return 1;
        g_dbus_connection_emit_signal(bus, nullptr, "/com/corvananet/DistributedNotifications",
                                      "com.corvananet.DistributedNotifications", "Posted",
                                      g_variant_new("(s)", (arguments.at(1) + ".bad").c_str()), nullptr);
        g_dbus_connection_flush_sync(bus, nullptr, nullptr);
        DistributedNotificationCenter::defaultCenter().post(arguments.at(1) + ".good", "after");
        g_object_unref(bus);
        return 0;
    }
    std::cerr << "unknown mode " << mode << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        std::cerr << "usage: foundation_test_helper <mode> [arguments]\n";
        return 2;
    }
    return run(arguments);
}
