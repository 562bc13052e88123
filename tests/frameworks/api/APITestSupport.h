#pragma once

#include "frameworks/api/ClusterProvider.h"
#include "frameworks/api/UserSessionProvider.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/URLProtocol.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A scripted REST server for the client's tests: answers by "METHOD /path" from a table, records what
// it was sent, and a session provider and cluster provider that the tests control.
namespace apitest {

inline const char* kHost = "api.test.example";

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

class FixedClusterProvider final : public api::ClusterProviderProtocol {
public:
    explicit FixedClusterProvider(std::string url = std::string("https://") + kHost)
        : _url(foundation::URL::fromString(url))
    {
    }
    std::optional<foundation::URL> serviceURL() const override { return _url; }

private:
    std::optional<foundation::URL> _url;
};

class FakeSessionProvider final : public api::UserSessionProviderProtocol {
public:
    std::optional<api::UserToken> currentUserToken() const override { return token; }
    void updateUserToken(const api::UserToken& newToken) override
    {
        token = newToken;
        updates++;
    }
    void userSessionInvalidated() override
    {
        token.reset();
        invalidations++;
    }

    std::optional<api::UserToken> token;
    int updates = 0;
    int invalidations = 0;
};

} // namespace apitest
