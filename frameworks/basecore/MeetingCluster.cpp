#include "frameworks/basecore/MeetingCluster.h"

#include "frameworks/basecore/HostName.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/URL.h"

namespace basecore {

namespace {

bool isServiceHost(const foundation::URL& url)
{
    const auto host = connectableHost(url);
    if (!host)
        return false;
    for (const auto type : allKnownClusterTypes()) {
        const auto known = connectableHost(Cluster::knownWebURL(type));
        if (known && isHostOrSubdomain(*host, *known))
            return true;
    }
    return false;
}

} // namespace

std::optional<Cluster> meetingCluster(const std::optional<std::string>& clusterWebURL)
{
    if (!clusterWebURL)
        return std::nullopt;
    const auto url = foundation::URL::fromString(*clusterWebURL);
    if (!url) {
        LOG_WARNING("A meeting's cluster address is no URL; it joins on the out-of-meeting cluster");
        return std::nullopt;
    }
    if (foundation::Text::lowercased(url->scheme().value_or("")) != "https") {
        LOG_WARNING("A meeting's cluster address is not https; it joins on the out-of-meeting cluster");
        return std::nullopt;
    }
    if (!isServiceHost(*url)) {
        LOG_WARNING("A meeting's cluster address is not one of the service's clusters; it joins on the "
                    "out-of-meeting cluster");
        return std::nullopt;
    }
    return Cluster::withWebURL(*url);
}

} // namespace basecore
