/*
 * Carries newline-terminated JSON requests and replies over a Unix stream socket, with one mutex
 * covering the descriptor and the buffer of received bytes. A request takes the mutex, connects if
 * no descriptor is held, writes its line, then reads until a newline completes the reply. A failed
 * write, read or parse closes the descriptor and empties the buffer, so the next request starts on
 * a fresh stream. The methods ending in Locked do not take the mutex themselves.
 */
#include "app/maintenance/PrivilegedHelperConnection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

namespace {

// A guard against a helper that never answers; a driver copy takes far less.
constexpr int kReplyTimeoutMilliseconds = 60 * 1000;
constexpr std::size_t kMaximumReply = 64 * 1024;

} // namespace

PrivilegedHelperConnection::PrivilegedHelperConnection(std::filesystem::path socketPath, unsigned helperUser)
    : _socketPath(std::move(socketPath))
    , _helperUser(helperUser)
{
}

PrivilegedHelperConnection::~PrivilegedHelperConnection()
{
    closeLocked();
}

void PrivilegedHelperConnection::closeLocked()
{
    if (_fd >= 0)
        close(_fd);
    _fd = -1;
    // Leftover bytes belong to the old stream; kept, they would be read as the start of the next
    // connection's reply.
    _buffer.clear();
}

bool PrivilegedHelperConnection::connectLocked(std::string& error)
{
    if (_fd >= 0)
        return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // On Linux sun_path holds 108 bytes, so 107 characters and the terminating null just fit. The
    // unbounded copy below relies on this check.
    if (_socketPath.string().size() >= sizeof(address.sun_path)) {
        error = "the socket path is too long";
        return false;
    }
    std::strcpy(address.sun_path, _socketPath.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        // The error text is built before close, which may overwrite errno.
        error = std::string("cannot connect: ") + std::strerror(errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    ucred peer{};
    socklen_t length = sizeof(peer);
    // The kernel supplies the peer's user id. It is compared before the descriptor is stored, so
    // no request is written to a socket of another user.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != _helperUser) {
        error = "the socket is not the helper's: it runs as another user";
        close(fd);
        return false;
    }
    _fd = fd;
    return true;
}

bool PrivilegedHelperConnection::closedByHelper()
{
    // A request in flight holds the connection: it is open, and the caller must not wait for it.
    std::unique_lock lock(_mutex, std::try_to_lock);
    if (!lock.owns_lock() || _fd < 0)
        return false;
    pollfd entry{_fd, POLLIN, 0};
    if (poll(&entry, 1, 0) <= 0)
        return false;
    if (entry.revents & (POLLHUP | POLLERR))
        return true;
    char byte;
    // Peeking leaves a waiting byte for the reader. Only 0 means the end of the stream; a byte or
    // an error such as "would block" counts as still open.
    return recv(_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

PrivilegedHelperConnection::Reply PrivilegedHelperConnection::send(const nlohmann::json& request)
{
    std::lock_guard lock(_mutex);
    // Read before sending, because sendLocked may itself connect or close and so change the
    // descriptor. A failure on a connection made just now is not retried.
    const bool reused = _fd >= 0;
    auto reply = sendLocked(request);
    // A helper that was replaced since the last request closed its end: connect to the new one.
    if (!reply.value && reused) {
        closeLocked();
        reply = sendLocked(request);
        reply.reconnected = true;
    }
    return reply;
}

PrivilegedHelperConnection::Reply PrivilegedHelperConnection::sendLocked(const nlohmann::json& request)
{
    Reply reply;
    if (!connectLocked(reply.error))
        return reply;
    const auto line = request.dump() + "\n";
    std::size_t sent = 0;
    while (sent < line.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that could
        // end the process. A call may take only part of the line, hence the running offset.
        const auto wrote = ::send(_fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) {
            reply.error = std::string("the helper closed the connection: ") + std::strerror(errno);
            closeLocked();
            return reply;
        }
        sent += static_cast<std::size_t>(wrote);
    }
    for (;;) {
        if (const auto newline = _buffer.find('\n'); newline != std::string::npos) {
            // With exceptions off, malformed text parses to a discarded value, which the object
            // check below turns into an error.
            auto value = nlohmann::json::parse(_buffer.substr(0, newline), nullptr, false);
            _buffer.erase(0, newline + 1);
            if (!value.is_object()) {
                reply.error = "the helper's reply is not an object";
                closeLocked();
                return reply;
            }
            reply.value = std::move(value);
            return reply;
        }
        pollfd entry{_fd, POLLIN, 0};
        const int ready = poll(&entry, 1, kReplyTimeoutMilliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        char chunk[4096];
        const auto got = ready > 0 ? read(_fd, chunk, sizeof(chunk)) : -1;
        // The test for got comes first, so -1 is never converted to a huge unsigned size. With
        // 61440 bytes buffered, a chunk of 4096 reaches exactly 65536 and is accepted; one byte
        // more would end the connection.
        if (got <= 0 || _buffer.size() + static_cast<std::size_t>(got) > kMaximumReply) {
            reply.error = ready == 0 ? "the helper did not answer" : "the helper closed the connection";
            closeLocked();
            return reply;
        }
        _buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace app
