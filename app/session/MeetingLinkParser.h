#pragma once

#include "frameworks/basecore/Cluster.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// What a pasted meeting link names.
struct MeetingLinkInfo {
    // Digits only.
    std::string meetingId;
    // Digits only, or empty when the link has none.
    std::string passcode;
    basecore::Cluster cluster;

    bool operator==(const MeetingLinkInfo&) const = default;
};

// Turns a meeting link ("https://" + host + "/" + meeting ID, optionally + "/" + passcode) into its
// meeting ID, passcode and cluster. Used by the join form and the pasteboard meeting-link detection.
class MeetingLinkParserProtocol {
public:
    virtual ~MeetingLinkParserProtocol() = default;
    virtual std::optional<MeetingLinkInfo> parseMeetingLink(std::string_view link) const = 0;
};

// Stateless. The host decides the cluster: the stage cluster's web host or a sub-domain of it gives
// the stage cluster (tested first: the stage host lies under the production host), the production
// host or a sub-domain the production cluster, any other host the cluster "https://" + host. Host
// names compare without regard to case, as host names do. The cluster of another host is always
// https: the link's scheme, port, query and fragment are not carried over, so a pasted "http://" link
// cannot make the app talk to a cluster in the clear.
class MeetingLinkParser final : public MeetingLinkParserProtocol {
public:
    // Nil when the trimmed text (space separators and tabs; line breaks stay and make it fail) is no
    // URL, has no host a browser would connect to as written (`basecore::connectableHost`: no percent
    // escape, user or character outside a host name's alphabet), or its first path segment is not all
    // digits. A passcode segment that is not
    // all digits gives the empty passcode.
    std::optional<MeetingLinkInfo> parseMeetingLink(std::string_view link) const override;

    // Whether `input` is `domain` or a sub-domain of it at a dot, ignoring case
    // (`basecore::isHostOrSubdomain`).
    static bool isSubdomainOf(std::string_view domain, std::string_view input);
    // Not empty, and every character one of the ten ASCII digits.
    static bool isNumeric(std::string_view text);
};

} // namespace app
