#pragma once

#include "platform/foundation/URL.h"

#include <map>
#include <optional>
#include <string>

namespace foundation {
class URLResponse;
}

// The HTTP helpers the app and the REST client share: query parameters of URLs, status codes.
namespace api {

// `url` with `params` appended to its query (after any query it has), each name and value
// percent-encoded as a query item so that spaces, "&", "=", "+", "/" and any other text come back
// exactly from `queryDictionary`. The pairs go in the map's order.
foundation::URL appendingQueryParams(const foundation::URL& url,
                                     const std::map<std::string, std::string>& params);

// The query's parameters, decoded; empty without a query. A name without "=" has the empty value;
// when a name repeats, its first value counts; a piece whose escapes are malformed is kept as written.
std::map<std::string, std::string> queryDictionary(const foundation::URL& url);

// The answer's HTTP status, absent when there was no answer or it was not HTTP.
std::optional<int> httpStatusCode(const foundation::URLResponse* response);
// The status as logged: the number, or "nil" when absent.
std::string httpStatusCodeText(const foundation::URLResponse* response);
// Whether the answer is HTTP with a status from 200 to 299.
bool isStatusCodeOK(const foundation::URLResponse* response);

} // namespace api
