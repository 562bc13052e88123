#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/HTTPHeaderFields.h"
#include "platform/foundation/Time.h"
#include "platform/foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace foundation {

// How a request may use cached answers. The raw values are the platform's. This layer keeps no cache,
// so every policy loads from the network (or from a registered protocol handler).
enum class URLRequestCachePolicy {
    useProtocolCachePolicy = 0,
    reloadIgnoringLocalCacheData = 1,
    returnCacheDataElseLoad = 2,
    returnCacheDataDontLoad = 3,
};

// One request: its URL, method ("GET" unless set), header fields, body and timeout. The timeout is
// the longest wait for the next byte, in seconds, not a limit on the whole transfer.
class URLRequest final {
public:
    explicit URLRequest(URL url,
                        URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::useProtocolCachePolicy,
                        TimeInterval timeoutInterval = 60)
        : _url(std::move(url))
        , _cachePolicy(cachePolicy)
        , _timeoutInterval(timeoutInterval)
    {
    }

    const URL& url() const { return _url; }
    void setURL(URL url) { _url = std::move(url); }

    const std::string& httpMethod() const { return _httpMethod; }
    void setHTTPMethod(std::string method) { _httpMethod = std::move(method); }

    const std::optional<Data>& httpBody() const { return _httpBody; }
    void setHTTPBody(std::optional<Data> body) { _httpBody = std::move(body); }

    const HTTPHeaderFields& allHTTPHeaderFields() const { return _headers; }
    std::optional<std::string> value(std::string_view field) const { return _headers.value(field); }
    // Sets a header field, replacing its value; no value removes the field.
    void setValue(const std::optional<std::string>& value, std::string_view field)
    {
        _headers.setValue(value, field);
    }
    void addValue(std::string_view value, std::string_view field) { _headers.addValue(value, field); }

    TimeInterval timeoutInterval() const { return _timeoutInterval; }
    void setTimeoutInterval(TimeInterval seconds) { _timeoutInterval = seconds; }

    URLRequestCachePolicy cachePolicy() const { return _cachePolicy; }
    void setCachePolicy(URLRequestCachePolicy policy) { _cachePolicy = policy; }

private:
    URL _url;
    std::string _httpMethod = "GET";
    std::optional<Data> _httpBody;
    HTTPHeaderFields _headers;
    URLRequestCachePolicy _cachePolicy;
    TimeInterval _timeoutInterval;
};

} // namespace foundation
