#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// One request as the server read it. Header names are lower-cased.
struct TestHTTPRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;
    std::string body;
};

struct TestHTTPResponse {
    enum class Behaviour {
        answer,            // send the answer, then close the connection
        neverAnswer,       // read the request, then keep the connection open and silent
        closeWithoutAnswer // close the connection without a byte
    };
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Behaviour behaviour = Behaviour::answer;

    static TestHTTPResponse with(Behaviour behaviour)
    {
        TestHTTPResponse response;
        response.behaviour = behaviour;
        return response;
    }
};

// A small HTTP/1.1 server on 127.0.0.1 and a free port, for tests of the URL session: it answers each
// request with what the handler returns (the handler runs on the server's threads) and keeps every
// request it read. With `tls`, it speaks HTTPS with a self-signed certificate made at start, which no
// client should trust.
class TestHTTPServer final {
public:
    using Handler = std::function<TestHTTPResponse(const TestHTTPRequest&)>;
    enum class Security { plain, tls };

    explicit TestHTTPServer(Handler handler, Security security = Security::plain);
    ~TestHTTPServer();
    TestHTTPServer(const TestHTTPServer&) = delete;
    TestHTTPServer& operator=(const TestHTTPServer&) = delete;

    int port() const { return _port; }
    // "http://127.0.0.1:<port>" (or "https://…") followed by `path`.
    std::string url(std::string_view path) const;

    std::vector<TestHTTPRequest> requests() const;
    int requestCount() const;

private:
    struct Tls;
    void acceptLoop();
    void serve(int connection);

    Handler _handler;
    std::unique_ptr<Tls> _tls;
    int _listener = -1;
    int _port = 0;
    int _stopPipe[2] = {-1, -1};
    std::thread _acceptThread;
    mutable std::mutex _mutex;
    std::vector<std::thread> _connections;
    std::vector<TestHTTPRequest> _requests;
};

} // namespace testsupport
