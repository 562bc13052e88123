#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace app {

// One connection to the privileged helper's socket: one JSON object a line each way, a request then its
// reply. It connects on the first request and checks that the other end runs as the helper's user;
// anything else is refused. Blocking: used off the main thread, one request at a time.
class PrivilegedHelperConnection final {
public:
    PrivilegedHelperConnection(std::filesystem::path socketPath, unsigned helperUser);
    ~PrivilegedHelperConnection();
    PrivilegedHelperConnection(const PrivilegedHelperConnection&) = delete;
    PrivilegedHelperConnection& operator=(const PrivilegedHelperConnection&) = delete;

    struct Reply {
        std::optional<nlohmann::json> value;
        // Why there is no value.
        std::string error;
        // The helper had closed the connection made before, so a new one was made.
        bool reconnected = false;
    };
    Reply send(const nlohmann::json& request);

    // Whether a connection was made and the helper has since closed its end. Never waits: while a
    // request is in flight the answer is false.
    bool closedByHelper();

private:
    Reply sendLocked(const nlohmann::json& request);
    bool connectLocked(std::string& error);
    void closeLocked();

    std::filesystem::path _socketPath;
    unsigned _helperUser;
    std::mutex _mutex;
    int _fd = -1;
    std::string _buffer;
};

} // namespace app
