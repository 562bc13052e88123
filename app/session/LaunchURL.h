#pragma once

#include "platform/foundation/URL.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A `qvxb` URL taken apart: "qvxb://" + action + "/" + data + "?" + query, or the host-less
// "qvxb:///" + action + "/" + data.
struct LaunchURL {
    std::string action;
    std::string data;
    std::map<std::string, std::string> params;

    bool operator==(const LaunchURL&) const = default;

    // With a host, the action is the host and the data the path's segments joined with "/"; without
    // one, the action is the first path segment and the data the segments after it. Nothing for text
    // that is no URL, or a host-less URL with no path segment. The parameters are the query's items,
    // decoded (empty without a query).
    static std::optional<LaunchURL> split(std::string_view text);
};

// The domains of the meeting service, whose hosts (and their sub-domains) may name the cluster of a
// launched meeting: four fixed ones.
std::vector<std::string> meetingAPIHostsAllowedToLaunch();

// Whether `url` is an https address whose host is one of `meetingAPIHostsAllowedToLaunch()` or a
// sub-domain of one, letter case ignored. A refused host is logged at info level with the host (no other part
// of the URL, whose query may carry a token); a URL without a host fails silently.
bool isAllowedMeetingApi(const foundation::URL& url);

} // namespace app
