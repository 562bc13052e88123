#pragma once

#include "platform/foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// One "name=value" pair of a query. A name without "=" has no value.
struct URLQueryItem {
    std::string name;
    std::optional<std::string> value;

    bool operator==(const URLQueryItem&) const = default;
};

// A URL taken apart into settable pieces, and put together again. The plain accessors read and take
// decoded text and percent-encode it on the way in; the `percentEncoded…` ones take the text as it
// stands in the URL.
//
// `queryItems` decodes each name and value; setting them encodes every character that would change
// how the query splits ("&", "=", "+", "#", "%") or that a URL may not hold, so a name or value always
// comes back exactly as it was set.
class URLComponents final {
public:
    URLComponents() = default;
    // No value when `text` is no URL.
    static std::optional<URLComponents> fromString(std::string_view text);
    explicit URLComponents(const URL& url);

    const std::optional<std::string>& scheme() const { return _scheme; }
    void setScheme(std::optional<std::string> scheme) { _scheme = std::move(scheme); }
    std::optional<std::string> user() const;
    void setUser(const std::optional<std::string>& user);
    std::optional<std::string> password() const;
    void setPassword(const std::optional<std::string>& password);
    std::optional<std::string> host() const;
    void setHost(const std::optional<std::string>& host);
    std::optional<int> port() const { return _port; }
    void setPort(std::optional<int> port) { _port = port; }

    std::string path() const;
    void setPath(std::string_view path);
    const std::string& percentEncodedPath() const { return _path; }
    void setPercentEncodedPath(std::string path) { _path = std::move(path); }

    std::optional<std::string> query() const;
    void setQuery(const std::optional<std::string>& query);
    const std::optional<std::string>& percentEncodedQuery() const { return _query; }
    void setPercentEncodedQuery(std::optional<std::string> query) { _query = std::move(query); }

    // Absent when there is no query; an empty query gives no items. Empty pieces ("a=1&&b=2") are
    // skipped; a piece whose escapes are malformed is kept undecoded.
    std::optional<std::vector<URLQueryItem>> queryItems() const;
    // Absent removes the query; an empty list leaves an empty one ("?").
    void setQueryItems(const std::optional<std::vector<URLQueryItem>>& items);

    std::optional<std::string> fragment() const;
    void setFragment(const std::optional<std::string>& fragment);

    // The URL of the pieces; no value when they do not form one (a path that does not start with "/"
    // beside a host, a scheme that is not one).
    std::optional<URL> url() const;
    std::optional<std::string> string() const;

private:
    std::optional<std::string> _scheme;
    std::optional<std::string> _user;     // encoded
    std::optional<std::string> _password; // encoded
    std::optional<std::string> _host;     // encoded, brackets kept
    std::optional<int> _port;
    std::string _path; // encoded
    std::optional<std::string> _query;
    std::optional<std::string> _fragment;
};

} // namespace foundation
