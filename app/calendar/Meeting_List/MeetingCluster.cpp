/*
 * Decides whether the cluster address that comes with a meeting is used for its join. Only an
 * https URL on a host of a known cluster type gives a cluster; otherwise the result is nullopt.
 */
#include "app/calendar/Meeting_List/MeetingCluster.h"

#include "frameworks/basecore/HostName.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/URL.h"

namespace app {

namespace {

bool isServiceHost(const foundation::URL& url)
{
    // A URL without a connectable host matches no cluster type.
    const auto host = basecore::connectableHost(url);
    if (!host)
        return false;
    for (const auto type : basecore::allKnownClusterTypes()) {
        const auto known = basecore::connectableHost(basecore::Cluster::knownWebURL(type));
        if (known && basecore::isHostOrSubdomain(*host, *known))
            return true;
    }
    return false;
}

} // namespace

std::optional<basecore::Cluster> meetingCluster(const std::optional<std::string>& clusterWebURL)
{
    // A missing address is an ordinary case and is not logged, unlike the rejected ones below.
    if (!clusterWebURL)
        return std::nullopt;
    const auto url = foundation::URL::fromString(*clusterWebURL);
    if (!url) {
        LOG_WARNING("A meeting's cluster address is no URL; it joins on the out-of-meeting cluster");
        return std::nullopt;
    }
    // Lowercasing lets "HTTPS" pass; a URL without a scheme compares as "" and is rejected.
    if (foundation::Text::lowercased(url->scheme().value_or("")) != "https") {
        LOG_WARNING("A meeting's cluster address is not https; it joins on the out-of-meeting cluster");
        return std::nullopt;
    }
    if (!isServiceHost(*url)) {
        LOG_WARNING("A meeting's cluster address is not one of the service's clusters; it joins on the "
                    "out-of-meeting cluster");
        return std::nullopt;
    }
    // The cluster is made from the meeting's own URL, not from the known URL it matched, so a
    // subdomain is kept.
    return basecore::Cluster::withWebURL(*url);
}

} // namespace app
