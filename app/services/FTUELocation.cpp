/*
 * Maps hint locations to their raw strings and back by scanning one table, so both directions
 * share the same spelling. The returned views point at string literals and stay valid for the
 * whole run.
 */
#include "app/services/FTUELocation.h"

#include <utility>

namespace app {

namespace {

// A location added to the enum needs a row here too: without it, rawValue() gives an empty view
// and ftueLocationFromRawValue() answers nullopt for its name.
constexpr std::pair<FTUELocation, std::string_view> kRawValues[] = {
    {FTUELocation::personalMeeting, "personalMeeting"},
    {FTUELocation::personalMeetingSecondaryJoinModes, "personalMeetingSecondaryJoinModes"},
    {FTUELocation::rosterMute, "rosterMute"},
    {FTUELocation::muteAll, "muteAll"},
    {FTUELocation::upgradeWelcome, "upgradeWelcome"},
    {FTUELocation::dashboardMute, "dashboardMute"},
    {FTUELocation::screenShareOnlyModeMute, "screenShareOnlyModeMute"},
    {FTUELocation::preferenceRemind, "preferenceRemind"},
    {FTUELocation::joinWithScreenShareOnly, "joinWithScreenShareOnly"},
    {FTUELocation::launchOutlook, "launchOutlook"},
    {FTUELocation::shareComputerAudio, "shareComputerAudio"},
};

} // namespace

std::string_view rawValue(FTUELocation location)
{
    for (const auto& [candidate, raw] : kRawValues)
        if (candidate == location)
            return raw;
    return {};
}

std::optional<FTUELocation> ftueLocationFromRawValue(std::string_view raw)
{
    for (const auto& [location, candidate] : kRawValues)
        if (candidate == raw)
            return location;
    return std::nullopt;
}

} // namespace app
