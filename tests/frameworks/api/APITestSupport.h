#pragma once

#include "frameworks/basecore/TemporaryClusterProvider.h"
#include "frameworks/basecore/ZelkSessionProvider.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/URLProtocol.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A scripted REST server for the client's tests: answers by "METHOD /path" from a table and records
// what it was sent; and a session provider that the tests control.
namespace apitest {

inline const char* kHost = "api.test.example";

inline std::shared_ptr<basecore::TemporaryClusterProvider> testClusterProvider()
{
    return std::make_shared<basecore::TemporaryClusterProvider>(
        *foundation::URL::fromString("https://api.test.example"));
}

struct Answer {
    int status = 200;
    std::string body;
};

struct SentRequest {
    std::string method;
    std::string path;
    std::string query;
    std::string authorization;
    std::string body;
};

class ScriptedServer final {
public:
    using Route = std::function<Answer(const SentRequest&)>;

    ScriptedServer()
    {
        _registration = foundation::URLProtocol::registerHandler(
            std::nullopt, kHost, [this](const std::shared_ptr<foundation::URLProtocolResponder>& responder) {
                const auto& request = responder->request();
                SentRequest sent{request.httpMethod(), request.url().path(),
                                 request.url().query().value_or(""),
                                 request.value("Authorization").value_or(""),
                                 foundation::stringFromData(request.httpBody().value_or(foundation::Data()))};
                sent_.push_back(sent);
                auto route = routes.find(sent.method + " " + sent.path);
                if (route == routes.end()) {
                    responder->respond(404, {{"Content-Type", "application/json"}},
                                       foundation::dataFromString(R"({"error":{"code":"not_found"}})"));
                    return;
                }
                auto answer = route->second(sent);
                if (answer.status < 0) {
                    responder->fail(foundation::URLError{foundation::URLError::Code::notConnectedToInternet,
                                                         request.url(), "scripted"});
                    return;
                }
                responder->respond(answer.status, {{"Content-Type", "application/json"}},
                                   foundation::dataFromString(answer.body));
            });
    }

    void answer(const std::string& route, int status, std::string body)
    {
        routes[route] = [status, body](const SentRequest&) { return Answer{status, body}; };
    }

    const std::vector<SentRequest>& sent() const { return sent_; }

    std::map<std::string, Route> routes;

private:
    std::vector<SentRequest> sent_;
    foundation::URLProtocol::Registration _registration;
};

class FakeSessionProvider final : public basecore::UserSessionProviderProtocol {
public:
    std::optional<basecore::UserToken> userToken() const override { return token; }
    void updateUserToken(const basecore::UserToken& newToken) override
    {
        token = newToken;
        updates++;
    }
    void invalidateUserSession() override
    {
        token.reset();
        invalidations++;
    }
    // What the other program left in the stores, when the test says so.
    void reloadUserSession() override
    {
        reloads++;
        if (stored)
            token = *stored;
    }

    std::optional<basecore::UserToken> token;
    std::optional<std::optional<basecore::UserToken>> stored;
    int reloads = 0;
    int updates = 0;
    int invalidations = 0;
};

} // namespace apitest
