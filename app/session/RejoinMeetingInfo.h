#pragma once

#include "platform/foundation/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The meeting to join again after a restart into it, kept as JSON text under the defaults key
// "launchMeetingInfo" from the restart until the next start. The members are the JSON keys; an absent
// member is left out of the text. The passcode is never written here (it goes to the keychain); a
// record that carries one is still read, and that passcode then counts.
struct RejoinMeetingInfo {
    std::optional<std::string> meetingID;
    std::optional<std::string> passcode;
    // The web URL of the meeting's cluster, absolute.
    std::optional<std::string> cluster;
    // "computer", "phone", "screenShareOnly", "roomSystem" or "undetermined".
    std::optional<std::string> joinMode;
    std::optional<std::string> name;

    bool operator==(const RejoinMeetingInfo&) const = default;

    std::string jsonText() const;
    // Fails for text that is no JSON, JSON that is no object, or a member of another type than text.
    static foundation::JsonResult<RejoinMeetingInfo> fromJsonText(std::string_view text);
};

} // namespace app
