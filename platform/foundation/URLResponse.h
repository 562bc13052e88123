#pragma once

#include "platform/foundation/HTTPHeaderFields.h"
#include "platform/foundation/URL.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class HTTPURLResponse;

// What an answer says about itself, before and apart from its body.
class URLResponse {
public:
    URLResponse(URL url, std::optional<std::string> mimeType, std::int64_t expectedContentLength,
                std::optional<std::string> textEncodingName);
    virtual ~URLResponse();

    // The URL that answered, after any redirects.
    const URL& url() const { return _url; }
    // The media type in lower case, without parameters ("application/json").
    const std::optional<std::string>& mimeType() const { return _mimeType; }
    // The announced length of the body, or -1 when the answer did not say.
    std::int64_t expectedContentLength() const { return _expectedContentLength; }
    // The "charset" parameter of the media type, when there is one.
    const std::optional<std::string>& textEncodingName() const { return _textEncodingName; }

    // This answer as an HTTP answer, or null when it is none.
    virtual const HTTPURLResponse* httpResponse() const { return nullptr; }

private:
    URL _url;
    std::optional<std::string> _mimeType;
    std::int64_t _expectedContentLength;
    std::optional<std::string> _textEncodingName;
};

// An answer of an HTTP server: its status code and header fields. The media type, text encoding and
// expected length come from "Content-Type" and "Content-Length".
class HTTPURLResponse final : public URLResponse {
public:
    HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields headerFields);

    int statusCode() const { return _statusCode; }
    const HTTPHeaderFields& allHeaderFields() const { return _headerFields; }
    std::optional<std::string> value(std::string_view field) const { return _headerFields.value(field); }

    const HTTPURLResponse* httpResponse() const override { return this; }

    // The reason phrase of a status code ("not found" for 404), in the platform's lower-case wording.
    static std::string localizedString(int statusCode);

private:
    int _statusCode;
    HTTPHeaderFields _headerFields;
};

} // namespace foundation
