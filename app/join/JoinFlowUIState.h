#pragma once

#include "platform/foundation/EnumTable.h"

#include <string_view>

namespace app {

// The step of a meeting's join flow after the join delay: the audio, phone, confirmation and
// room-system dialogs, or done.
enum class JoinFlowUIState {
    waitingForDelay,
    audioSelection,
    phoneSelection,
    confirming,
    continueWithNoAudio,
    done,
    pairingRoomSystem,
};

inline constexpr foundation::EnumTable<JoinFlowUIState, 7> kJoinFlowUIStates{{{
    {JoinFlowUIState::waitingForDelay, "waitingForDelay"},
    {JoinFlowUIState::audioSelection, "audioSelection"},
    {JoinFlowUIState::phoneSelection, "phoneSelection"},
    {JoinFlowUIState::confirming, "confirming"},
    {JoinFlowUIState::continueWithNoAudio, "continueWithNoAudio"},
    {JoinFlowUIState::done, "done"},
    {JoinFlowUIState::pairingRoomSystem, "pairingRoomSystem"},
}}};
inline std::string_view rawValue(JoinFlowUIState value)
{
    return kJoinFlowUIStates.rawValue(value);
}

// The value analytics properties send for a state.
inline constexpr foundation::EnumTable<JoinFlowUIState, 7> kJoinFlowUIStateAnalyticsValues{{{
    {JoinFlowUIState::waitingForDelay, "joining"},
    {JoinFlowUIState::audioSelection, "computer_vs_phone_dialog"},
    {JoinFlowUIState::phoneSelection, "phone_dialog"},
    {JoinFlowUIState::confirming, "confirming_dialog"},
    {JoinFlowUIState::continueWithNoAudio, "continue_with_no_audio"},
    {JoinFlowUIState::done, "done"},
    {JoinFlowUIState::pairingRoomSystem, "room_pairing_dialog"},
}}};

inline std::string_view analyticsValue(JoinFlowUIState state)
{
    return kJoinFlowUIStateAnalyticsValues.rawValue(state);
}

} // namespace app
