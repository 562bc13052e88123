#include "platform/foundation/URLResponse.h"

#include <algorithm>
#include <charconv>

namespace foundation {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string lowercased(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

std::optional<std::string> mimeTypeOf(const std::optional<std::string>& contentType)
{
    if (!contentType)
        return std::nullopt;
    auto type = trimmed(std::string_view(*contentType).substr(0, contentType->find(';')));
    if (type.empty())
        return std::nullopt;
    return lowercased(type);
}

std::optional<std::string> charsetOf(const std::optional<std::string>& contentType)
{
    if (!contentType)
        return std::nullopt;
    std::string_view rest = *contentType;
    size_t semicolon = rest.find(';');
    while (semicolon != std::string_view::npos) {
        rest.remove_prefix(semicolon + 1);
        semicolon = rest.find(';');
        auto parameter = trimmed(rest.substr(0, semicolon));
        size_t equals = parameter.find('=');
        if (equals != std::string_view::npos &&
            lowercased(trimmed(parameter.substr(0, equals))) == "charset") {
            auto value = trimmed(parameter.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return lowercased(value);
        }
    }
    return std::nullopt;
}

std::int64_t contentLengthOf(const std::optional<std::string>& contentLength)
{
    if (!contentLength)
        return -1;
    auto text = trimmed(*contentLength);
    std::int64_t length = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || end != text.data() + text.size() || length < 0)
        return -1;
    return length;
}

} // namespace

URLResponse::URLResponse(URL url, std::optional<std::string> mimeType, std::int64_t expectedContentLength,
                         std::optional<std::string> textEncodingName)
    : _url(std::move(url))
    , _mimeType(std::move(mimeType))
    , _expectedContentLength(expectedContentLength)
    , _textEncodingName(std::move(textEncodingName))
{
}

URLResponse::~URLResponse() = default;

HTTPURLResponse::HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields headerFields)
    : URLResponse(std::move(url), mimeTypeOf(headerFields.value("Content-Type")),
                  contentLengthOf(headerFields.value("Content-Length")),
                  charsetOf(headerFields.value("Content-Type")))
    , _statusCode(statusCode)
    , _headerFields(std::move(headerFields))
{
}

std::string HTTPURLResponse::localizedString(int statusCode)
{
    switch (statusCode) {
    case 200:
        return "no error";
    case 201:
        return "created";
    case 202:
        return "accepted";
    case 204:
        return "no content";
    case 301:
        return "moved permanently";
    case 302:
        return "found";
    case 304:
        return "not modified";
    case 400:
        return "bad request";
    case 401:
        return "unauthorized";
    case 403:
        return "forbidden";
    case 404:
        return "not found";
    case 405:
        return "method not allowed";
    case 408:
        return "request timed out";
    case 409:
        return "conflict";
    case 429:
        return "too many requests";
    case 500:
        return "internal server error";
    case 502:
        return "bad gateway";
    case 503:
        return "service unavailable";
    case 504:
        return "gateway timed out";
    default:
        break;
    }
    if (statusCode >= 100 && statusCode < 200)
        return "informational";
    if (statusCode >= 200 && statusCode < 300)
        return "success";
    if (statusCode >= 300 && statusCode < 400)
        return "redirected";
    if (statusCode >= 400 && statusCode < 500)
        return "client error";
    if (statusCode >= 500 && statusCode < 600)
        return "server error";
    return "unknown";
}

} // namespace foundation
