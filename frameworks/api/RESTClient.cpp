#include "frameworks/api/RESTClient.h"

#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/TokenRefreshHandlerProtocol.h"
#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/URLRequest.h"
#include "platform/foundation/URLResponse.h"
#include "platform/foundation/URLSession.h"

namespace api {

namespace {

void onMain(std::function<void()> block)
{
    if (foundation::isMainThread())
        block();
    else
        foundation::DispatchQueue::main().async(std::move(block));
}

// Failures found before anything is sent still answer later, as every answer does.
void failLater(const RESTClient::Completion& completion, QACError error)
{
    foundation::DispatchQueue::main().async([completion, error = std::move(error)] { completion(error); });
}

std::optional<foundation::URL> requestURL(const foundation::URL& base, const RESTRequest& request)
{
    std::string text = base.absoluteString();
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    text += request.path;
    auto url = foundation::URL::fromString(text);
    if (!url)
        return std::nullopt;
    return appendingQueryParams(*url, request.query);
}

GenericError genericKindOf(int status)
{
    switch (status) {
    case 400:
        return GenericError::badRequest;
    case 401:
        return GenericError::unauthorized;
    case 403:
        return GenericError::forbidden;
    case 404:
        return GenericError::notFound;
    default:
        return status >= 500 ? GenericError::serverError : GenericError::httpError;
    }
}

QACError transportError(const foundation::URLError& error)
{
    auto kind = error.code == foundation::URLError::Code::cancelled ? GenericError::cancelled
                                                                    : GenericError::networkFailure;
    return QACError{kind, std::nullopt, std::nullopt, error.debugDescription()};
}

QACError statusError(int status, const foundation::Data& body, const RESTErrorMapper& mapper)
{
    QACError error{genericKindOf(status), status, std::nullopt, {}};
    auto json = foundation::parseJson(body);
    if (json && json->is_object()) {
        auto object = foundation::JsonObjectReader::make(*json);
        auto nested = object ? object->nestedObjectIfPresent("error")
                             : foundation::JsonResult<std::optional<foundation::JsonObjectReader>>(
                                   std::optional<foundation::JsonObjectReader>{});
        if (nested && *nested) {
            error.serviceCode = (*nested)->attempt<std::string>("code");
            if (auto message = (*nested)->attempt<std::string>("message"))
                error.detail = *message;
        }
    }
    if (mapper) {
        if (auto kind = mapper(status, error.serviceCode.value_or(std::string())))
            error.errorType = *kind;
    }
    return error;
}

} // namespace

QACError invalidResponseError(const std::string& what, const std::string& detail)
{
    LOG_ERROR("The service's answer to {} could not be decoded: {}", what, detail);
    return QACError{GenericError::invalidResponse, std::nullopt, std::nullopt, detail};
}

std::shared_ptr<RESTClient>
RESTClient::create(std::shared_ptr<foundation::URLSession> urlSession,
                   std::weak_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                   std::weak_ptr<TokenRefreshHandlerProtocol> tokenRefreshHandler)
{
    foundation::precondition(urlSession != nullptr, "RESTClient: a URL session is required");
    return std::shared_ptr<RESTClient>(new RESTClient(std::move(urlSession), std::move(userSessionProvider),
                                                      std::move(tokenRefreshHandler)));
}

RESTClient::RESTClient(std::shared_ptr<foundation::URLSession> urlSession,
                       std::weak_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                       std::weak_ptr<TokenRefreshHandlerProtocol> tokenRefreshHandler)
    : _urlSession(std::move(urlSession))
    , _userSessionProvider(std::move(userSessionProvider))
    , _tokenRefreshHandler(std::move(tokenRefreshHandler))
{
}

void RESTClient::send(RESTRequest request,
                      std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                      Completion completion, RESTErrorMapper errorMapper)
{
    foundation::precondition(static_cast<bool>(completion), "RESTClient: a completion is required");
    sendWithToken(std::move(request), std::move(clusterProvider), std::move(completion),
                  std::move(errorMapper), true);
}

void RESTClient::sendWithToken(RESTRequest request,
                               std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                               Completion completion, RESTErrorMapper errorMapper, bool mayRefresh)
{
    std::optional<foundation::URL> base;
    if (clusterProvider)
        base = clusterProvider->serviceURL();
    if (!base) {
        LOG_ERROR("No cluster to send {} {} to", request.method, request.path);
        failLater(completion, QACError{GenericError::badRequest, std::nullopt, std::nullopt, "no cluster"});
        return;
    }
    auto url = requestURL(*base, request);
    if (!url) {
        LOG_ERROR("The request {} {} does not form a URL", request.method, request.path);
        failLater(completion, QACError{GenericError::badRequest, std::nullopt, std::nullopt, "not a URL"});
        return;
    }

    std::optional<std::string> token;
    if (request.authorization == RESTRequest::Authorization::givenToken) {
        token = request.token;
    } else if (request.authorization == RESTRequest::Authorization::userToken) {
        auto provider = _userSessionProvider.lock();
        auto userToken = provider ? provider->userToken() : std::nullopt;
        if (!userToken || !userToken->token || userToken->token->empty()) {
            failLater(completion, QACError{GenericError::notSignedIn, std::nullopt, std::nullopt, {}});
            return;
        }
        token = *userToken->token;
    }

    foundation::URLRequest urlRequest(*url, foundation::URLRequestCachePolicy::reloadIgnoringLocalCacheData,
                                      kRequestTimeout);
    urlRequest.setHTTPMethod(request.method);
    urlRequest.setValue("application/json", "Accept");
    if (token)
        urlRequest.setValue("Bearer " + *token, "Authorization");
    if (request.body) {
        urlRequest.setValue("application/json", "Content-Type");
        urlRequest.setHTTPBody(foundation::jsonData(*request.body));
    }

    auto self = shared_from_this();
    auto handle = [self, request, clusterProvider, completion, errorMapper, mayRefresh,
                   token](std::optional<foundation::Data> data,
                          std::shared_ptr<const foundation::URLResponse> response,
                          std::optional<foundation::URLError> error) mutable {
        if (error) {
            LOG_INFO("{} {} failed: {}", request.method, request.path, error->debugDescription());
            completion(transportError(*error));
            return;
        }
        auto status = httpStatusCode(response.get());
        if (!status) {
            completion(invalidResponseError(request.method + " " + request.path, "the answer is not HTTP"));
            return;
        }
        const foundation::Data body = data.value_or(foundation::Data());
        if (isStatusCodeOK(response.get())) {
            LOG_DEBUG("{} {} answered {}", request.method, request.path, *status);
            if (body.empty()) {
                completion(nlohmann::json());
                return;
            }
            auto json = foundation::parseJson(body);
            if (!json) {
                // The parser quotes the text around the fault, which may hold a token: say only what failed.
                completion(invalidResponseError(request.method + " " + request.path, "the body is not JSON"));
                return;
            }
            completion(std::move(json).value());
            return;
        }
        auto failure = statusError(*status, body, errorMapper);
        LOG_INFO("{} {} answered {}", request.method, request.path, failure.debugDescription());
        auto refreshHandler = self->_tokenRefreshHandler.lock();
        if (*status == 401 && mayRefresh && refreshHandler &&
            request.authorization == RESTRequest::Authorization::userToken && token) {
            refreshHandler->refreshUserToken(
                *token, clusterProvider,
                [self, request, clusterProvider, completion, errorMapper,
                 failure](TokenRefreshOutcome outcome) {
                    switch (outcome) {
                    case TokenRefreshOutcome::refreshed:
                        self->sendWithToken(request, clusterProvider, completion, errorMapper, false);
                        return;
                    case TokenRefreshOutcome::rejected:
                        completion(failure);
                        return;
                    case TokenRefreshOutcome::failed:
                        completion(QACError{GenericError::networkFailure, std::nullopt, std::nullopt,
                                            "the token could not be refreshed"});
                        return;
                    }
                });
            return;
        }
        completion(failure);
    };
    auto task = _urlSession->dataTask(
        std::move(urlRequest), [handle](std::optional<foundation::Data> data,
                                        std::shared_ptr<const foundation::URLResponse> response,
                                        std::optional<foundation::URLError> error) mutable {
            onMain([handle, data = std::move(data), response = std::move(response),
                    error = std::move(error)]() mutable {
                handle(std::move(data), std::move(response), std::move(error));
            });
        });
    task->resume();
}

} // namespace api
