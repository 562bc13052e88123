#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// An absolute or relative URL, parsed strictly: the text must consist of the characters a URL may
// hold (letters, digits, "-._~", the reserved delimiters and "%" followed by two hex digits), so text
// with spaces, quotes or characters beyond ASCII is no URL. Square brackets are allowed only around an
// IP-literal host, and a fragment holds no second "#". Relative texts such as "abc" or "../x" parse.
//
// A URL is an immutable value; the operations that change it return a new one. Its absolute string is
// the text it was made from (or, for a URL made by an operation, the recomposed text).
class URL final {
public:
    // Parses `text`; no value when it is empty or not a valid URL.
    static std::optional<URL> fromString(std::string_view text);
    // Parses `text` and resolves it against `base` (RFC 3986, section 5.2): "c?q" against
    // "http://a/b/d" gives "http://a/b/c?q". No value when `text` is no URL or `base` has no scheme.
    static std::optional<URL> fromString(std::string_view text, const URL& base);
    // A file URL for a local path; a relative path is taken from the current folder. A directory URL
    // ends with "/".
    static URL fileURL(std::string_view path, bool isDirectory = false);

    const std::string& absoluteString() const { return _string; }

    // The scheme as written, without ":"; absent for a relative URL.
    const std::optional<std::string>& scheme() const { return _scheme; }
    // The host, percent-decoded and without the brackets of an IP-literal; absent when there is no
    // authority or it names no host ("qvxb:///meeting/abc" has none). Underscores are allowed.
    std::optional<std::string> host() const;
    // The host as written: percent escapes kept, the brackets of an IP-literal kept; empty when there is
    // none. Checks that decide where a connection goes read this, not the decoded `host()`.
    const std::string& percentEncodedHost() const { return _host; }
    std::optional<int> port() const { return _port; }
    std::optional<std::string> user() const;
    std::optional<std::string> password() const;
    // The path, percent-decoded, without a trailing "/" (except for the root path "/").
    std::string path() const;
    // The path as written, percent-encoded.
    const std::string& percentEncodedPath() const { return _path; }
    // The query as written (percent-encoded), without "?"; absent when the text has no "?".
    const std::optional<std::string>& query() const { return _query; }
    const std::optional<std::string>& fragment() const { return _fragment; }

    // The path split at "/": the first element is "/" for an absolute path; empty segments (from "//"
    // and a trailing "/") are dropped; each segment is percent-decoded. "/meet/id/1" gives
    // ["/", "meet", "id", "1"]; an empty path gives [].
    std::vector<std::string> pathComponents() const;
    // The last of `pathComponents()` ("/" for the root path), or "" for an empty path.
    std::string lastPathComponent() const;
    // The last component's text after its last "." (not counting a leading one), or "".
    std::string pathExtension() const;

    bool isFileURL() const;
    // True when the path ends with "/".
    bool hasDirectoryPath() const;

    // Appends one component to the path, percent-encoding what a path may not hold ("a b" becomes
    // "a%20b", "?" and "#" are escaped; "/" is kept and so nests). The query and fragment stay.
    URL appendingPathComponent(std::string_view component, bool isDirectory = false) const;
    // Removes the last path component and keeps the "/" before it: "http://h/a/b" gives "http://h/a/".
    URL deletingLastPathComponent() const;

    bool operator==(const URL& other) const { return _string == other._string; }

private:
    friend class URLComponents;
    URL() = default;
    void recompose();

    std::string _string;
    std::optional<std::string> _scheme;
    bool _hasAuthority = false;
    std::optional<std::string> _userInfo; // encoded, without "@"
    std::string _host;                    // encoded, brackets kept
    std::optional<int> _port;
    std::string _path; // encoded
    std::optional<std::string> _query;
    std::optional<std::string> _fragment;
};

// Which characters `percentEncode` leaves as they are; every other byte becomes "%XX".
enum class URLCharacterSet {
    // Letters, digits and "-._~".
    unreserved,
    // What a path may hold: unreserved, sub-delimiters, ":", "@" and "/".
    pathAllowed,
    // What a whole query or fragment may hold: the path's characters and "?".
    queryAllowed,
    // What a query item's name or value may hold unescaped: unreserved and "!$'()*,/:;?@"; "&", "=",
    // "+" and "#" are escaped so that a name or value comes back exactly as it went in.
    queryItemAllowed,
    // What a host name may hold: unreserved and sub-delimiters.
    hostAllowed,
    // What the user or password may hold: unreserved and sub-delimiters.
    userInfoAllowed,
};

std::string percentEncode(std::string_view text, URLCharacterSet allowed);
// Decodes "%XX" escapes; no value when an escape is malformed ("%", "%4", "%zz").
std::optional<std::string> percentDecode(std::string_view text);

} // namespace foundation

template <> struct std::hash<foundation::URL> {
    size_t operator()(const foundation::URL& url) const noexcept
    {
        return std::hash<std::string>()(url.absoluteString());
    }
};
