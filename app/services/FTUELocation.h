#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace app {

// The fixed places of the first-time hints; each has one persisted "shown" flag. The raw value of a
// location is its case name.
enum class FTUELocation {
    personalMeeting,
    personalMeetingSecondaryJoinModes,
    rosterMute,
    muteAll,
    upgradeWelcome,
    dashboardMute,
    screenShareOnlyModeMute,
    preferenceRemind,
    joinWithScreenShareOnly,
    launchOutlook,
    shareComputerAudio,
};

// Every location, in declaration order.
inline constexpr std::array<FTUELocation, 11> kAllFTUELocations = {
    FTUELocation::personalMeeting,
    FTUELocation::personalMeetingSecondaryJoinModes,
    FTUELocation::rosterMute,
    FTUELocation::muteAll,
    FTUELocation::upgradeWelcome,
    FTUELocation::dashboardMute,
    FTUELocation::screenShareOnlyModeMute,
    FTUELocation::preferenceRemind,
    FTUELocation::joinWithScreenShareOnly,
    FTUELocation::launchOutlook,
    FTUELocation::shareComputerAudio,
};

std::string_view rawValue(FTUELocation location);
// The location of a raw value; none for a string that names no location.
std::optional<FTUELocation> ftueLocationFromRawValue(std::string_view raw);

} // namespace app
