#pragma once

#include "platform/foundation/EnumTable.h"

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

} // namespace app
