#include "platform/foundation/URL.h"

#include <filesystem>

namespace foundation {

namespace {

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isUnreserved(char c)
{
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelimiter(char c)
{
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}
bool isGeneralDelimiter(char c)
{
    return std::string_view(":/?#[]@").find(c) != std::string_view::npos;
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

bool isAllowed(char c, URLCharacterSet set)
{
    if (isUnreserved(c))
        return true;
    switch (set) {
    case URLCharacterSet::unreserved:
        return false;
    case URLCharacterSet::pathAllowed:
        return isSubDelimiter(c) || c == ':' || c == '@' || c == '/';
    case URLCharacterSet::queryAllowed:
        return isSubDelimiter(c) || c == ':' || c == '@' || c == '/' || c == '?';
    case URLCharacterSet::queryItemAllowed:
        return std::string_view("!$'()*,/:;?@").find(c) != std::string_view::npos;
    case URLCharacterSet::hostAllowed:
    case URLCharacterSet::userInfoAllowed:
        return isSubDelimiter(c);
    }
    return false;
}

// Every character is one a URL may hold, and every "%" starts a well-formed escape.
bool hasOnlyURLCharacters(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
                return false;
            i += 2;
            continue;
        }
        if (!isUnreserved(c) && !isSubDelimiter(c) && !isGeneralDelimiter(c))
            return false;
    }
    return true;
}

bool isValidScheme(std::string_view scheme)
{
    if (scheme.empty() || !isAlpha(scheme.front()))
        return false;
    for (char c : scheme) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

// RFC 3986, section 5.2.4.
std::string removeDotSegments(std::string_view input)
{
    std::string output;
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.remove_prefix(3);
        } else if (input.starts_with("./")) {
            input.remove_prefix(2);
        } else if (input.starts_with("/./")) {
            input.remove_prefix(2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../") || input == "/..") {
            input = input.size() == 3 ? std::string_view("/") : input.substr(3);
            auto slash = output.rfind('/');
            output.erase(slash == std::string::npos ? 0 : slash);
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            size_t end = input.find('/', input.front() == '/' ? 1 : 0);
            if (end == std::string_view::npos)
                end = input.size();
            output.append(input.substr(0, end));
            input.remove_prefix(end);
        }
    }
    return output;
}

} // namespace

std::string percentEncode(std::string_view text, URLCharacterSet allowed)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        if (isAllowed(c, allowed)) {
            encoded.push_back(c);
        } else {
            auto byte = static_cast<unsigned char>(c);
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0xF]);
        }
    }
    return encoded;
}

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
            return std::nullopt;
        decoded.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
        i += 2;
    }
    return decoded;
}

std::optional<URL> URL::fromString(std::string_view text)
{
    if (text.empty() || !hasOnlyURLCharacters(text))
        return std::nullopt;

    URL url;
    std::string_view rest = text;
    size_t delimiter = rest.find_first_of(":/?#");
    if (delimiter != std::string_view::npos && rest[delimiter] == ':') {
        // A colon before any other delimiter ends a scheme; a relative path may not have one there.
        if (!isValidScheme(rest.substr(0, delimiter)))
            return std::nullopt;
        url._scheme = std::string(rest.substr(0, delimiter));
        rest.remove_prefix(delimiter + 1);
    }

    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        size_t end = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        url._hasAuthority = true;

        size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            std::string_view userInfo = authority.substr(0, at);
            if (userInfo.find_first_of("[]@") != std::string_view::npos)
                return std::nullopt;
            url._userInfo = std::string(userInfo);
            authority.remove_prefix(at + 1);
        }

        std::string_view portText;
        if (authority.starts_with('[')) {
            size_t close = authority.find(']');
            if (close == std::string_view::npos)
                return std::nullopt;
            for (char c : authority.substr(1, close - 1)) {
                if (!isHexDigit(c) && c != ':' && c != '.')
                    return std::nullopt;
            }
            url._host = std::string(authority.substr(0, close + 1));
            std::string_view after = authority.substr(close + 1);
            if (!after.empty() && after.front() != ':')
                return std::nullopt;
            portText = after.empty() ? after : after.substr(1);
        } else {
            size_t colon = authority.find(':');
            url._host = std::string(authority.substr(0, colon));
            if (url._host.find_first_of("[]") != std::string::npos)
                return std::nullopt;
            if (colon != std::string_view::npos)
                portText = authority.substr(colon + 1);
        }
        if (!portText.empty()) {
            if (portText.size() > 5)
                return std::nullopt;
            int port = 0;
            for (char c : portText) {
                if (!isDigit(c))
                    return std::nullopt;
                port = port * 10 + (c - '0');
            }
            if (port > 65535)
                return std::nullopt;
            url._port = port;
        }
    }

    size_t pathEnd = rest.find_first_of("?#");
    url._path = std::string(rest.substr(0, pathEnd));
    rest.remove_prefix(pathEnd == std::string_view::npos ? rest.size() : pathEnd);
    if (rest.starts_with('?')) {
        size_t queryEnd = rest.find('#');
        url._query =
            std::string(rest.substr(1, queryEnd == std::string_view::npos ? queryEnd : queryEnd - 1));
        rest.remove_prefix(queryEnd == std::string_view::npos ? rest.size() : queryEnd);
    }
    if (rest.starts_with('#'))
        url._fragment = std::string(rest.substr(1));

    auto hasBracket = [](const std::string& part) { return part.find_first_of("[]") != std::string::npos; };
    if (hasBracket(url._path) || (url._query && hasBracket(*url._query)))
        return std::nullopt;
    if (url._fragment && (hasBracket(*url._fragment) || url._fragment->find('#') != std::string::npos))
        return std::nullopt;

    url._string = std::string(text);
    return url;
}

std::optional<URL> URL::fromString(std::string_view text, const URL& base)
{
    if (!base._scheme)
        return std::nullopt;
    if (text.empty()) { // the base itself, without its fragment
        URL same = base;
        same._fragment.reset();
        same.recompose();
        return same;
    }
    auto reference = fromString(text);
    if (!reference)
        return std::nullopt;
    if (reference->_scheme) {
        reference->_path = removeDotSegments(reference->_path);
        reference->recompose();
        return reference;
    }

    URL target = *reference;
    target._scheme = base._scheme;
    if (!reference->_hasAuthority) {
        target._hasAuthority = base._hasAuthority;
        target._userInfo = base._userInfo;
        target._host = base._host;
        target._port = base._port;
        if (reference->_path.empty()) {
            target._path = base._path;
            if (!reference->_query)
                target._query = base._query;
        } else if (reference->_path.front() == '/') {
            target._path = removeDotSegments(reference->_path);
        } else {
            std::string merged;
            if (base._hasAuthority && base._path.empty()) {
                merged = "/" + reference->_path;
            } else {
                size_t slash = base._path.rfind('/');
                merged = (slash == std::string::npos ? std::string() : base._path.substr(0, slash + 1)) +
                         reference->_path;
            }
            target._path = removeDotSegments(merged);
        }
    } else {
        target._path = removeDotSegments(reference->_path);
    }
    target.recompose();
    return target;
}

URL URL::fileURL(std::string_view path, bool isDirectory)
{
    std::string absolute(path);
    if (absolute.empty() || absolute.front() != '/')
        absolute = (std::filesystem::current_path() / std::filesystem::path(absolute)).string();
    URL url;
    url._scheme = "file";
    url._hasAuthority = true;
    url._path = percentEncode(absolute, URLCharacterSet::pathAllowed);
    if (isDirectory && !url._path.ends_with('/'))
        url._path.push_back('/');
    url.recompose();
    return url;
}

void URL::recompose()
{
    std::string text;
    if (_scheme)
        text += *_scheme + ":";
    if (_hasAuthority) {
        text += "//";
        if (_userInfo)
            text += *_userInfo + "@";
        text += _host;
        if (_port)
            text += ":" + std::to_string(*_port);
    }
    text += _path;
    if (_query)
        text += "?" + *_query;
    if (_fragment)
        text += "#" + *_fragment;
    _string = std::move(text);
}

std::optional<std::string> URL::host() const
{
    if (!_hasAuthority || _host.empty())
        return std::nullopt;
    std::string_view host = _host;
    if (host.starts_with('['))
        host = host.substr(1, host.size() - 2);
    return percentDecode(host);
}

std::optional<std::string> URL::user() const
{
    if (!_userInfo)
        return std::nullopt;
    return percentDecode(std::string_view(*_userInfo).substr(0, _userInfo->find(':')));
}

std::optional<std::string> URL::password() const
{
    if (!_userInfo)
        return std::nullopt;
    size_t colon = _userInfo->find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    return percentDecode(std::string_view(*_userInfo).substr(colon + 1));
}

std::string URL::path() const
{
    std::string decoded = percentDecode(_path).value_or(std::string());
    if (decoded.size() > 1 && decoded.ends_with('/'))
        decoded.pop_back();
    return decoded;
}

std::vector<std::string> URL::pathComponents() const
{
    std::vector<std::string> components;
    std::string_view rest = _path;
    if (rest.starts_with('/'))
        components.emplace_back("/");
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        if (!segment.empty())
            components.push_back(percentDecode(segment).value_or(std::string(segment)));
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
    }
    return components;
}

std::string URL::lastPathComponent() const
{
    auto components = pathComponents();
    return components.empty() ? std::string() : components.back();
}

std::string URL::pathExtension() const
{
    std::string last = lastPathComponent();
    size_t dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == last.size())
        return {};
    return last.substr(dot + 1);
}

bool URL::isFileURL() const
{
    if (!_scheme || _scheme->size() != 4)
        return false;
    std::string lower;
    for (char c : *_scheme)
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    return lower == "file";
}

bool URL::hasDirectoryPath() const
{
    return _path.ends_with('/');
}

URL URL::appendingPathComponent(std::string_view component, bool isDirectory) const
{
    URL url = *this;
    std::string encoded = percentEncode(component, URLCharacterSet::pathAllowed);
    if (url._path.empty()) {
        url._path = (_hasAuthority ? "/" : "") + encoded;
    } else {
        if (url._path.ends_with('/')) {
            size_t skip = encoded.find_first_not_of('/');
            encoded.erase(0, skip == std::string::npos ? encoded.size() : skip);
        } else if (!encoded.starts_with('/')) {
            url._path.push_back('/');
        }
        url._path += encoded;
    }
    if (isDirectory && !url._path.ends_with('/'))
        url._path.push_back('/');
    url.recompose();
    return url;
}

URL URL::deletingLastPathComponent() const
{
    URL url = *this;
    std::string path = _path;
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
    if (path.empty() || path == "/")
        return url;
    size_t slash = path.rfind('/');
    url._path = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    url.recompose();
    return url;
}

} // namespace foundation
