#pragma once

#include "frameworks/api/QACError.h"

#include "platform/foundation/Result.h"
#include "platform/foundation/Time.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace foundation {
class URLSession;
}

namespace basecore {
}

namespace basecore {
class ClusterProviderProtocol;
class UserSessionProviderProtocol;
} // namespace basecore

namespace api {
class TokenRefreshHandlerProtocol;

// One REST request, before it is addressed to a cluster.
struct RESTRequest {
    enum class Authorization {
        none,
        // `token` goes as "Authorization: Bearer …".
        givenToken,
        // The session's user token goes, and a refusal (401) is refreshed once and sent again.
        userToken,
    };

    std::string method = "GET";
    // Below the cluster's service URL ("/v1/users/me"); each segment already percent-encoded.
    std::string path;
    std::map<std::string, std::string> query;
    std::optional<nlohmann::json> body;
    Authorization authorization = Authorization::none;
    std::string token;
};

// A service's reading of its error codes: the kind for an error status and the body's "code", or
// nothing for the generic kind of the status.
using RESTErrorMapper = std::function<std::optional<QACErrorType>(int status, const std::string& code)>;

using RESTResult = foundation::Result<nlohmann::json, QACError>;

// Sends the services' requests as HTTP with JSON bodies through a URL session, and turns the answers
// into JSON or typed errors:
// - a transport failure is `GenericError::networkFailure` (or `cancelled`);
// - a status from 200 to 299 gives the body's JSON (null for an empty body); a body that is not JSON
//   is `GenericError::invalidResponse`;
// - another status gives the mapper's kind for the error body {"error": {"code": …, "message": …}},
//   else the status's generic kind; a body that is not of that form still gives the status's kind.
// Completions run exactly once, on the main thread, whatever queue the session delivers on. Tokens and
// bodies are never logged.
class RESTClient final : public std::enable_shared_from_this<RESTClient> {
public:
    using Completion = std::function<void(RESTResult)>;

    static constexpr foundation::TimeInterval kRequestTimeout = 30;

    // The session and the providers are the services'. The refresh handler may be absent (the
    // authentication services themselves send without one).
    static std::shared_ptr<RESTClient>
    create(std::shared_ptr<foundation::URLSession> urlSession,
           std::weak_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
           std::weak_ptr<TokenRefreshHandlerProtocol> tokenRefreshHandler);

    void send(RESTRequest request, std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
              Completion completion, RESTErrorMapper errorMapper = {});

private:
    RESTClient(std::shared_ptr<foundation::URLSession> urlSession,
               std::weak_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
               std::weak_ptr<TokenRefreshHandlerProtocol> tokenRefreshHandler);

    void sendWithToken(RESTRequest request,
                       std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                       Completion completion, RESTErrorMapper errorMapper, bool mayRefresh);

    std::shared_ptr<foundation::URLSession> _urlSession;
    std::weak_ptr<basecore::UserSessionProviderProtocol> _userSessionProvider;
    std::weak_ptr<TokenRefreshHandlerProtocol> _tokenRefreshHandler;
};

// The error for an answer whose body did not decode, logged once here with where it failed.
QACError invalidResponseError(const std::string& what, const std::string& detail);

} // namespace api
