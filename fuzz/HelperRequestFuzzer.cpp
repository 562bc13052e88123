// Requests to the privileged helper as a client on its socket may send them: the bytes go down one end
// of a socket pair and the helper serves the other end as it serves a connection. Every complete line is
// answered with one line, a JSON object with a "version" or an "error"; nothing the client sends ends
// the helper.
//
// The helper's own source is compiled in (its functions are its program's own). It runs with its files
// in corvana-fuzz-helper/ of the scratch folder (/dev/shm where there is one): its version beside it, an
// application folder holding a driver bundle and the folder drivers are installed into, so that a request to
// install or remove the driver acts there. One run of this target at a time.

#include "fuzz/ScratchFolder.h"

#include <cstddef>
#include <cstdint>

#define main corvanaPrivilegedHelperMain
#include "tools/privileged-helper/PrivilegedHelper.cpp"
#undef main

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <thread>

namespace {

const Configuration& helperConfiguration()
{
    static const Configuration configuration = [] {
        Configuration made;
        made.folder = fuzz::scratchBase() / "corvana-fuzz-helper";
        fs::remove_all(made.folder);
        fuzz::removeAtExit(made.folder);
        made.applicationFolder = made.folder / "application";
        made.driversFolder = made.folder / "drivers";
        const auto bundle = made.applicationFolder / "Corvana Audio.driver" / "Contents";
        fs::create_directories(bundle);
        std::ofstream(bundle / "Info.plist") << "<plist version=\"1.0\"><dict/></plist>\n";
        std::ofstream(made.folder / (std::string(kLabel) + ".version")) << "1.0.0\n";
        made.allowedUser = getuid();
        return made;
    }();
    return configuration;
}

// Sends `input` down `fd` and reads what comes back until the other end closes.
std::string converse(int fd, const std::uint8_t* data, std::size_t size)
{
    std::string replies;
    std::size_t sent = 0;
    bool writing = true;
    if (size == 0) {
        shutdown(fd, SHUT_WR);
        writing = false;
    }
    for (;;) {
        pollfd wanted{fd, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0};
        if (poll(&wanted, 1, -1) < 0)
            continue;
        if (writing && (wanted.revents & POLLOUT)) {
            const auto wrote =
                send(fd, data + sent, std::min<std::size_t>(size - sent, 4096), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (wrote > 0)
                sent += static_cast<std::size_t>(wrote);
            if (wrote < 0 && errno != EAGAIN && errno != EINTR)
                sent = size;
            if (sent == size) {
                shutdown(fd, SHUT_WR);
                writing = false;
            }
        }
        if (wanted.revents & (POLLIN | POLLHUP)) {
            char chunk[4096];
            const auto got = recv(fd, chunk, sizeof(chunk), MSG_DONTWAIT);
            if (got == 0)
                return replies;
            if (got > 0)
                replies.append(chunk, static_cast<std::size_t>(got));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Configuration& configuration = helperConfiguration();
    std::ofstream(configuration.folder / "requests.log", std::ios::trunc);
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        __builtin_trap();
    // The helper serves on a thread of its own that takes no signals: the fuzzer's timer signal would
    // interrupt its reads (and a read it interrupts ends the connection).
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    std::thread helper([&] {
        serveConnection(ends[1], configuration);
        close(ends[1]);
    });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    const std::string replies = converse(ends[0], data, size);
    helper.join();
    close(ends[0]);

    const auto lines = static_cast<std::size_t>(std::count(data, data + size, '\n'));
    if (static_cast<std::size_t>(std::count(replies.begin(), replies.end(), '\n')) != lines)
        __builtin_trap();
    std::size_t start = 0;
    while (start < replies.size()) {
        const auto end = replies.find('\n', start);
        const auto reply = nlohmann::json::parse(replies.substr(start, end - start), nullptr, false);
        if (!reply.is_object() || !(reply.contains("version") || reply.contains("error")))
            __builtin_trap();
        start = end + 1;
    }
    return 0;
}
