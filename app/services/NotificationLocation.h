#pragma once

#include <cstdint>
#include <optional>

namespace app {

// Where a banner is shown: the three stacks of the in-meeting top bar and the dashboard's.
enum class NotificationLocation : std::uint8_t {
    meetingInfo = 0,
    callControl = 1,
    sidebar = 2,
    outOfMeeting = 3
};

// The call-control button a banner of the call-control stack points at.
enum class ContextualLocation : int {
    audioControlButton = 1,
    videoControlButton = 2,
    screenShareControlButton = 3,
    leaveMeetingControlButton = 4,
    peoplePanelControlButton = 5,
    chatPanelControlButton = 6,
    settingsPanelControlButton = 7,
};

// None for a raw value outside 1 to 7.
constexpr std::optional<ContextualLocation> contextualLocationFromRawValue(int raw)
{
    if (raw < 1 || raw > 7)
        return std::nullopt;
    return static_cast<ContextualLocation>(raw);
}

} // namespace app
