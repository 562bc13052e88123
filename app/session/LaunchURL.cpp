#include "app/session/LaunchURL.h"

#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/basecore/HostName.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextCompare.h"

namespace app {

namespace {

std::string joined(std::vector<std::string>::const_iterator begin,
                   std::vector<std::string>::const_iterator end)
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
    LaunchURL launch;
    if (const auto host = url->host(); host && !host->empty()) {
        // The first component is the root "/" of the path.
        const auto firstSegment =
            (!components.empty() && components.front() == "/") ? components.begin() + 1 : components.begin();
        launch.action = *host;
        launch.data = joined(firstSegment, components.end());
    } else {
        // The first component stands where the root "/" stands in "qvxb:///action/data": the action
        // is the second, whatever the first is.
        if (components.size() < 2)
            return std::nullopt;
        launch.action = components[1];
        launch.data = joined(components.begin() + 2, components.end());
    }
    launch.params = api::queryDictionary(*url);
    return launch;
}

std::vector<std::string> meetingAPIHostsAllowedToLaunch()
{
    return {"corvana.example", "corvananet.example", "corvana-meet.example", "corvana.test"};
}

bool isAllowedMeetingApi(const foundation::URL& url)
{
    const auto written = url.host();
    if (!written || written->empty())
        return false;
    // A join sends the user's name and the passcode to the cluster: never in the clear.
    if (foundation::Text::lowercased(url.scheme().value_or("")) != "https") {
        LOG_INFO("Meeting API host {} is not allowed to launch meetings: the address is not https",
                 url.percentEncodedHost());
        return false;
    }
    // The host as a browser or libcurl reads it: one with an escape or a foreign character passes no
    // domain, whatever its decoded text ends with.
    if (const auto host = basecore::connectableHost(url)) {
        for (const auto& domain : meetingAPIHostsAllowedToLaunch()) {
            if (basecore::isHostOrSubdomain(*host, domain))
                return true;
        }
    }
    // Named as written: the decoded text could hold line breaks or other control characters.
    LOG_INFO("Meeting API host {} is not allowed to launch meetings", url.percentEncodedHost());
    return false;
}

} // namespace app
