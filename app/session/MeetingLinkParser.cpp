#include "app/session/MeetingLinkParser.h"

#include "frameworks/basecore/HostName.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/URL.h"

#include <algorithm>

namespace app {

namespace {

std::string knownWebHost(basecore::KnownClusterType type)
{
    return basecore::connectableHost(basecore::Cluster::knownWebURL(type)).value_or("");
}

} // namespace

bool MeetingLinkParser::isSubdomainOf(std::string_view domain, std::string_view input)
{
    return basecore::isHostOrSubdomain(input, domain);
}

bool MeetingLinkParser::isNumeric(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<MeetingLinkInfo> MeetingLinkParser::parseMeetingLink(std::string_view link) const
{
    const std::string trimmed = foundation::Text::trimmingWhitespace(link);
    const auto url = foundation::URL::fromString(trimmed);
    if (!url)
        return std::nullopt;
    // A host with an escape or a character outside a host name's alphabet is no link of a cluster.
    const auto host = basecore::connectableHost(*url);
    if (!host)
        return std::nullopt;

    std::optional<basecore::Cluster> cluster;
    if (isSubdomainOf(knownWebHost(basecore::KnownClusterType::stage), *host)) {
        cluster = basecore::Cluster::fromCluster(basecore::KnownClusterType::stage);
    } else if (isSubdomainOf(knownWebHost(basecore::KnownClusterType::production), *host)) {
        cluster = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
    } else {
        const auto webURL = foundation::URL::fromString("https://" + *host);
        if (!webURL || !webURL->host())
            return std::nullopt;
        cluster = basecore::Cluster::withWebURL(*webURL);
    }

    const auto components = url->pathComponents();
    if (components.size() < 2 || !isNumeric(components[1]))
        return std::nullopt;
    std::string passcode;
    if (components.size() >= 3 && isNumeric(components[2]))
        passcode = components[2];
    return MeetingLinkInfo{components[1], std::move(passcode), std::move(*cluster)};
}

} // namespace app
