#pragma once

#include "app/join/JoinFlowUIState.h"
#include "app/services/InMeetingUIServices.h"

#include <optional>

namespace app {

// The one modal dialog the in-meeting root shows. `waitingForDelay` is a real value: while the join
// delay runs no other dialog may appear, yet nothing is shown. `rdcRequestRevoked` and
// `restartAfterPermissionsChanged` are never chosen by the chain.
enum class InMeetingDialog {
    waitingForDelay,
    audioSelection,
    phoneSelection,
    calling,
    connecting,
    connected,
    disconnected,
    stopBroadcastingStreamConfirmation,
    contentHijack,
    rdcControlDenied,
    rdcRequestControl,
    rdcControlRevoked,
    rdcRequestRevoked,
    rdcInProgress,
    rdcRequestCancelled,
    rdcEnded,
    audioThreadDeadlock,
    noAvailableDevices,
    continueWithNoAudio,
    audioPermissionCoaching,
    videoPermissionCoaching,
    rdcPermissionCoaching,
    restartAfterPermissionsChanged,
    joinWithRoomSystem,
    stopSmartMeetingConfirmation,
    deleteHighlightConfirmation,
};

// The values the chain reads, one per flag of the managers that ask for a dialog.
struct InMeetingDialogInputs {
    JoinFlowUIState joinFlowState = JoinFlowUIState::done;
    std::optional<ZelkDialOutStatus> dialOutState;
    bool stopBroadcastingStreamDialogVisible = false;
    bool contentShareHijackDialog = false;
    bool rdcControlDeniedDialog = false;
    bool rdcControlRevokedDialog = false;
    bool rdcControlRequestedDialog = false;
    bool rdcControlInProgressDialog = false;
    bool rdcControllerHijackDialog = false;
    bool rdcRequestCancelledDialog = false;
    bool rdcControlEndedDialog = false;
    bool noAvailableDevicesDialog = false;
    bool audioThreadDeadlockDialog = false;
    bool audioCoachingDialog = false;
    bool videoCoachingDialog = false;
    bool audioAndVideoDialog = false;
    bool rdcPermissionDialog = false;
    bool stopSmartMeetingDialog = false;
    bool deleteHighlightDialog = false;
};

// The dialog of highest priority among those asked for; none when none is. The rules are levels:
// a flag that stays true gets its dialog back once every higher one has cleared.
std::optional<InMeetingDialog> chooseInMeetingDialog(const InMeetingDialogInputs& inputs);

} // namespace app
