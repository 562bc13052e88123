#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {
class URL;
}

namespace basecore {

// Host checks read a URL's host the way a browser or libcurl connects to it, so that a host the check
// lets pass is the host the connection reaches. Every cluster, link and meeting-API host check goes
// through these functions.

// The host `url` names, in lower case and without the one trailing dot of a fully qualified name;
// absent when the URL names no host, carries a user or password (browsers and libcurl may disagree on
// where such an authority's host starts), or when the host as written holds anything but ASCII letters,
// digits, "-" and "." between non-empty labels: a percent escape, an IP literal, an underscore, text
// beyond ASCII (an international name reaches us in its "xn--" form or not at all).
std::optional<std::string> connectableHost(const foundation::URL& url);

// Whether `host` is `domain` or lies below it: the two compare without regard to letter case, and a
// sub-domain ends with "." + `domain`, so "evilcorvana.example" is not below "corvana.example". Both are
// host names as `connectableHost` gives them; an empty domain contains nothing.
bool isHostOrSubdomain(std::string_view host, std::string_view domain);

// `connectableHost(url)` is `domain` or lies below it.
bool urlHostIsWithin(const foundation::URL& url, std::string_view domain);

} // namespace basecore
