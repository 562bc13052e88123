#pragma once

#include "platform/foundation/Date.h"

#include <optional>
#include <string>

namespace app {

// The short countdown beside an upcoming meeting: a number with "min", "hr" or "hrs".
//
// From now (read once) to the meeting:
//   - the meeting has ended (now is not before its end): no amount, no units;
//   - it is running (now between start and end, both included): amount 0, no units;
//   - it starts in 24 hours or more: no amount, no units;
//   - in 1 to 23 whole hours: the hours, "hr" for exactly one, else "hrs" (minutes dropped);
//   - in less than an hour: the whole minutes, at least 1, "min" (seconds dropped).
// The units are localised. Hours and minutes are counted in the user's current calendar.
struct CountdownToInterval {
    std::optional<int> amount;
    std::optional<std::string> units;

    CountdownToInterval(foundation::Date toMeetingWithStart, foundation::Date end);

    bool operator==(const CountdownToInterval&) const = default;
};

} // namespace app
