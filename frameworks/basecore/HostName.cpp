#include "frameworks/basecore/HostName.h"

#include "platform/foundation/URL.h"

#include <algorithm>

namespace basecore {

namespace {

char lowercased(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isHostNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

} // namespace

std::optional<std::string> connectableHost(const foundation::URL& url)
{
    if (url.user() || url.password())
        return std::nullopt;
    std::string host = url.percentEncodedHost();
    std::transform(host.begin(), host.end(), host.begin(), lowercased);
    if (host.ends_with('.'))
        host.pop_back();
    if (host.empty() || !std::all_of(host.begin(), host.end(), isHostNameCharacter))
        return std::nullopt;
    if (host.front() == '.' || host.find("..") != std::string::npos || host.ends_with('.'))
        return std::nullopt; // an empty label
    return host;
}

bool isHostOrSubdomain(std::string_view host, std::string_view domain)
{
    if (domain.empty() || host.size() < domain.size())
        return false;
    const auto sameLetters = [](char a, char b) { return lowercased(a) == lowercased(b); };
    const std::string_view tail = host.substr(host.size() - domain.size());
    if (!std::equal(tail.begin(), tail.end(), domain.begin(), domain.end(), sameLetters))
        return false;
    if (host.size() == domain.size())
        return true;
    // A sub-domain: a non-empty label, then a dot, then the domain.
    return host.size() > domain.size() + 1 && host[host.size() - domain.size() - 1] == '.';
}

bool urlHostIsWithin(const foundation::URL& url, std::string_view domain)
{
    const auto host = connectableHost(url);
    return host && isHostOrSubdomain(*host, domain);
}

} // namespace basecore
