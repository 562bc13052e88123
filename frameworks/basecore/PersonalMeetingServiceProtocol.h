#pragma once

#include "platform/foundation/ErrorValue.h"

#include <functional>
#include <optional>
#include <string>

namespace basecore {

// The signed-in user's personal meeting room as the service describes it.
struct PersonalMeeting {
    std::string meetingID;
    // The room's own link when the service gives one (a named room); absent otherwise.
    std::optional<std::string> personalMeetingURL;
    bool operator==(const PersonalMeeting&) const = default;
};

// The REST request behind the room manager, implemented by the REST client over the service. Exactly
// one of the handlers runs, later, on the main thread.
class PersonalMeetingServiceProtocol {
public:
    virtual ~PersonalMeetingServiceProtocol() = default;
    virtual void
    getPersonalMeeting(std::function<void(const PersonalMeeting&)> onSuccess,
                       std::function<void(const std::optional<foundation::ErrorValue>&)> onFailure) = 0;
};

} // namespace basecore
