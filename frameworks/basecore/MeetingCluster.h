#pragma once

#include "frameworks/basecore/Cluster.h"

#include <optional>
#include <string>

namespace basecore {

// The cluster a meeting of a list, a calendar entry or the menu-bar helper's menu names by its web
// address, when the address may take the join there: an https URL whose host is one of the service's
// clusters (a known cluster's web host or a sub-domain of one). An invitation can name any server, and a join
// sends the user's name and the passcode to its cluster, so any other address gives none, with a warning that
// names no address (it may carry a token); the join then goes to the out-of-meeting cluster. No address gives
// none without a warning.
std::optional<Cluster> meetingCluster(const std::optional<std::string>& clusterWebURL);

} // namespace basecore
