#pragma once

#include "frameworks/api/QACError.h"
#include "frameworks/api/RESTClient.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/URL.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace basecore {
class ClusterProviderProtocol;
}

// What every REST service shares: its handler types and the step from a JSON answer to a typed value.
namespace api {

// Every request has exactly one of its two handlers called, later, on the main thread.
using FailureHandler = std::function<void(std::optional<QACError>)>;
template <typename T> using SuccessHandler = std::function<void(T)>;
using EmptySuccessHandler = std::function<void()>;

// The completion that decodes the answer with `decode` (JSON to `foundation::JsonResult<T>`) and hands
// the value or the error on. An answer that does not decode is `GenericError::invalidResponse`.
template <typename T, typename Decode>
RESTClient::Completion decodingCompletion(std::string what, Decode decode, SuccessHandler<T> onSucceed,
                                          FailureHandler onFail)
{
    return [what = std::move(what), decode = std::move(decode), onSucceed = std::move(onSucceed),
            onFail = std::move(onFail)](RESTResult result) {
        if (!result) {
            onFail(result.error());
            return;
        }
        foundation::JsonResult<T> decoded = decode(*result);
        if (!decoded) {
            onFail(invalidResponseError(what, decoded.error().description()));
            return;
        }
        onSucceed(std::move(decoded).value());
    };
}

// The completion of a request whose answer carries nothing the caller reads.
RESTClient::Completion emptyCompletion(EmptySuccessHandler onSucceed, FailureHandler onFail);

// A path segment from outside (a meeting ID, a stream ID), percent-encoded so it stays one segment.
std::string pathSegment(const std::string& text);

// The provider given with the call, else the service's own.
std::shared_ptr<const basecore::ClusterProviderProtocol>
providerOr(std::shared_ptr<const basecore::ClusterProviderProtocol> given,
           const std::weak_ptr<const basecore::ClusterProviderProtocol>& serviceDefault);

} // namespace api
