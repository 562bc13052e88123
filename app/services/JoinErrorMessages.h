#pragma once

#include "frameworks/clientcore/Enumerations.h"

#include <optional>
#include <string>

namespace app {

// What the user is told about a refused join or escalation: the alert's message and informative text.
struct ErrorMessage {
    std::string title;
    std::string detail;

    bool operator==(const ErrorMessage&) const = default;
};

// The localised texts of the meeting core's join failure reasons. The first three reasons (cancelled,
// passcode required, invalid passcode) have none: after them the dashboard goes straight back without an
// alert, and the join form asks for the passcode itself.
class JoinErrorMessages final {
public:
    JoinErrorMessages() = delete;
    static std::optional<ErrorMessage> get(clientcore::MeetingJoinFailureReason reason);
};

} // namespace app
