#include "app/session/LaunchURL.h"

#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/HostName.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace app {

namespace {

std::string joined(std::vector<std::string>::const_iterator begin, std::vector<std::string>::const_iterator end)
{
    std::string result;
    for (auto it = begin; it != end; ++it) {
        if (!result.empty() || it != begin)
            result += "/";
        result += *it;
    }
    return result;
}

} // namespace

std::optional<LaunchURL> LaunchURL::split(std::string_view text)
{
    const auto url = foundation::URL::fromString(text);
    if (!url)
        return std::nullopt;
    const auto components = url->pathComponents();
    // The first component is the root "/" of an absolute path.
    const auto firstSegment = (!components.empty() && components.front() == "/") ? components.begin() + 1
                                                                                   : components.begin();
    LaunchURL launch;
    if (const auto host = url->host(); host && !host->empty()) {
        launch.action = *host;
        launch.data = joined(firstSegment, components.end());
    } else {
        if (firstSegment == components.end())
            return std::nullopt;
        launch.action = *firstSegment;
        launch.data = joined(firstSegment + 1, components.end());
    }
    launch.params = api::queryDictionary(*url);
    return launch;
}

std::vector<std::string> meetingAPIHostsAllowedToLaunch()
{
    std::vector<std::string> hosts = {"corvana.example", "corvananet.example", "corvana-meet.example", "corvana.test"};
    for (auto type : basecore::allKnownClusterTypes()) {
        auto host = basecore::connectableHost(basecore::Cluster::knownWebURL(type));
        if (host && std::none_of(hosts.begin(), hosts.end(), [&](const std::string& domain) {
                return basecore::isHostOrSubdomain(*host, domain);
            }))
            hosts.push_back(*host);
    }
    return hosts;
}

bool isAllowedMeetingApi(const foundation::URL& url)
{
    const auto written = url.host();
    if (!written || written->empty())
        return false;
    // The host as a browser or libcurl reads it: one with an escape or a foreign character passes no
    // domain, whatever its decoded text ends with.
    if (const auto host = basecore::connectableHost(url)) {
        for (const auto& domain : meetingAPIHostsAllowedToLaunch()) {
            if (basecore::isHostOrSubdomain(*host, domain))
                return true;
        }
    }
    LOG_INFO("Meeting API host is not allowed to launch meetings");
    return false;
}

} // namespace app
