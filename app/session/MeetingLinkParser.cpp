#include "app/session/MeetingLinkParser.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/URL.h"

#include <algorithm>

namespace app {

namespace {

std::string lowercasedASCII(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return result;
}

std::string knownWebHost(basecore::KnownClusterType type)
{
    return basecore::Cluster::knownWebURL(type).host().value_or("");
}

} // namespace

bool MeetingLinkParser::isSubdomainOf(std::string_view domain, std::string_view input)
{
    if (domain.empty())
        return false;
    const std::string lowerDomain = lowercasedASCII(domain);
    const std::string lowerInput = lowercasedASCII(input);
    if (lowerInput == lowerDomain)
        return true;
    const std::string suffix = "." + lowerDomain;
    return lowerInput.size() > suffix.size() &&
           lowerInput.compare(lowerInput.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool MeetingLinkParser::isNumeric(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<MeetingLinkInfo> MeetingLinkParser::parseMeetingLink(std::string_view link) const
{
    const std::string trimmed = foundation::Text::trimmingWhitespace(link);
    const auto url = foundation::URL::fromString(trimmed);
    if (!url)
        return std::nullopt;
    const auto host = url->host();
    if (!host || host->empty())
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
