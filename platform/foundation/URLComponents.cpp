#include "platform/foundation/URLComponents.h"

namespace foundation {

namespace {

std::optional<std::string> decoded(const std::optional<std::string>& encoded)
{
    if (!encoded)
        return std::nullopt;
    return percentDecode(*encoded).value_or(*encoded);
}

std::optional<std::string> encoded(const std::optional<std::string>& text, URLCharacterSet allowed)
{
    if (!text)
        return std::nullopt;
    return percentEncode(*text, allowed);
}

} // namespace

std::optional<URLComponents> URLComponents::fromString(std::string_view text)
{
    auto url = URL::fromString(text);
    if (!url)
        return std::nullopt;
    return URLComponents(*url);
}

URLComponents::URLComponents(const URL& url)
    : _scheme(url._scheme)
    , _port(url._port)
    , _path(url._path)
    , _query(url._query)
    , _fragment(url._fragment)
{
    if (url._hasAuthority)
        _host = url._host;
    if (url._userInfo) {
        size_t colon = url._userInfo->find(':');
        _user = url._userInfo->substr(0, colon);
        if (colon != std::string::npos)
            _password = url._userInfo->substr(colon + 1);
    }
}

std::optional<std::string> URLComponents::user() const
{
    return decoded(_user);
}
void URLComponents::setUser(const std::optional<std::string>& user)
{
    _user = encoded(user, URLCharacterSet::userInfoAllowed);
}

std::optional<std::string> URLComponents::password() const
{
    return decoded(_password);
}
void URLComponents::setPassword(const std::optional<std::string>& password)
{
    _password = encoded(password, URLCharacterSet::userInfoAllowed);
}

std::optional<std::string> URLComponents::host() const
{
    if (!_host)
        return std::nullopt;
    std::string_view host = *_host;
    if (host.starts_with('[') && host.ends_with(']'))
        host = host.substr(1, host.size() - 2);
    return percentDecode(host).value_or(std::string(host));
}

void URLComponents::setHost(const std::optional<std::string>& host)
{
    if (host && host->find(':') != std::string::npos)
        _host = "[" + *host + "]"; // an IPv6 address; the URL parser checks its characters
    else
        _host = encoded(host, URLCharacterSet::hostAllowed);
}

std::string URLComponents::path() const
{
    return percentDecode(_path).value_or(_path);
}
void URLComponents::setPath(std::string_view path)
{
    _path = percentEncode(path, URLCharacterSet::pathAllowed);
}

std::optional<std::string> URLComponents::query() const
{
    return decoded(_query);
}
void URLComponents::setQuery(const std::optional<std::string>& query)
{
    _query = encoded(query, URLCharacterSet::queryAllowed);
}

std::optional<std::string> URLComponents::fragment() const
{
    return decoded(_fragment);
}
void URLComponents::setFragment(const std::optional<std::string>& fragment)
{
    _fragment = encoded(fragment, URLCharacterSet::queryAllowed);
}

std::optional<std::vector<URLQueryItem>> URLComponents::queryItems() const
{
    if (!_query)
        return std::nullopt;
    std::vector<URLQueryItem> items;
    std::string_view rest = *_query;
    while (!rest.empty()) {
        size_t ampersand = rest.find('&');
        std::string_view piece = rest.substr(0, ampersand);
        rest.remove_prefix(ampersand == std::string_view::npos ? rest.size() : ampersand + 1);
        if (piece.empty())
            continue;
        size_t equals = piece.find('=');
        std::string_view name = piece.substr(0, equals);
        URLQueryItem item{percentDecode(name).value_or(std::string(name)), std::nullopt};
        if (equals != std::string_view::npos) {
            std::string_view value = piece.substr(equals + 1);
            item.value = percentDecode(value).value_or(std::string(value));
        }
        items.push_back(std::move(item));
    }
    return items;
}

void URLComponents::setQueryItems(const std::optional<std::vector<URLQueryItem>>& items)
{
    if (!items) {
        _query.reset();
        return;
    }
    std::string query;
    for (const auto& item : *items) {
        if (!query.empty())
            query.push_back('&');
        query += percentEncode(item.name, URLCharacterSet::queryItemAllowed);
        if (item.value)
            query += "=" + percentEncode(*item.value, URLCharacterSet::queryItemAllowed);
    }
    _query = std::move(query);
}

std::optional<std::string> URLComponents::string() const
{
    bool hasAuthority = _host || _user || _password || _port;
    if (hasAuthority && !_path.empty() && !_path.starts_with('/'))
        return std::nullopt;
    if (!hasAuthority && _path.starts_with("//"))
        return std::nullopt;

    std::string text;
    if (_scheme)
        text += *_scheme + ":";
    if (hasAuthority) {
        text += "//";
        if (_user || _password) {
            text += _user.value_or("");
            if (_password)
                text += ":" + *_password;
            text += "@";
        }
        text += _host.value_or("");
        if (_port)
            text += ":" + std::to_string(*_port);
    }
    text += _path;
    if (_query)
        text += "?" + *_query;
    if (_fragment)
        text += "#" + *_fragment;
    if (!URL::fromString(text) && !text.empty())
        return std::nullopt;
    return text;
}

std::optional<URL> URLComponents::url() const
{
    auto text = string();
    if (!text)
        return std::nullopt;
    return URL::fromString(*text);
}

} // namespace foundation
