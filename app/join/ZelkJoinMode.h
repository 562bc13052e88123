#pragma once

#include "platform/foundation/EnumTable.h"

#include <optional>
#include <string_view>

namespace app {

// How the app asks to join: `useAudioPreference` leaves the choice to the user's saved audio-connection
// preference, `undetermined` lets the audio selection after the join ask. Raw values are the case
// names; an unknown raw value gives no mode.
enum class ZelkJoinMode { useAudioPreference, undetermined, computer, phone, screenShareOnly, roomSystem };

inline constexpr foundation::EnumTable<ZelkJoinMode, 6> kZelkJoinModes{{{
    {ZelkJoinMode::useAudioPreference, "useAudioPreference"},
    {ZelkJoinMode::undetermined, "undetermined"},
    {ZelkJoinMode::computer, "computer"},
    {ZelkJoinMode::phone, "phone"},
    {ZelkJoinMode::screenShareOnly, "screenShareOnly"},
    {ZelkJoinMode::roomSystem, "roomSystem"},
}}};

inline std::string_view rawValue(ZelkJoinMode mode)
{
    return kZelkJoinModes.rawValue(mode);
}

inline std::optional<ZelkJoinMode> zelkJoinModeFromRawValue(std::string_view raw)
{
    return kZelkJoinModes.fromRawValue(raw);
}

} // namespace app
