/*
 * Picks one dialog from a snapshot of flags by testing them in a fixed order and returning at the
 * first match. It keeps no state, so the order of the tests is the whole priority rule, and moving
 * a test changes which dialog wins.
 */
#include "app/inmeeting/InMeeting_Root/InMeetingDialog.h"

namespace app {

std::optional<InMeetingDialog> chooseInMeetingDialog(const InMeetingDialogInputs& in)
{
    using D = InMeetingDialog;
    if (in.joinFlowState == JoinFlowUIState::waitingForDelay)
        return D::waitingForDelay;
    if (in.audioThreadDeadlockDialog)
        return D::audioThreadDeadlock;
    if (in.noAvailableDevicesDialog)
        return D::noAvailableDevices;
    // A dial-out status outranks the join flow: `calling` together with `audioSelection` gives
    // `calling`.
    if (in.dialOutState) {
        switch (*in.dialOutState) {
        case ZelkDialOutStatus::calling:
            return D::calling;
        case ZelkDialOutStatus::connecting:
            return D::connecting;
        case ZelkDialOutStatus::connected:
            return D::connected;
        case ZelkDialOutStatus::disconnected:
            return D::disconnected;
        // Leaves the choice to the join flow, just as an absent status does.
        case ZelkDialOutStatus::done:
            break;
        }
    }
    switch (in.joinFlowState) {
    case JoinFlowUIState::audioSelection:
        return D::audioSelection;
    case JoinFlowUIState::phoneSelection:
        return D::phoneSelection;
    // Shares its dialog with a dial-out that has connected.
    case JoinFlowUIState::confirming:
        return D::connected;
    case JoinFlowUIState::continueWithNoAudio:
        return D::continueWithNoAudio;
    case JoinFlowUIState::pairingRoomSystem:
        return D::joinWithRoomSystem;
    // The delay has returned at the top already; `done` goes on to the flags below.
    case JoinFlowUIState::waitingForDelay:
    case JoinFlowUIState::done:
        break;
    }
    // With the audio and video flags both up, audio coaching comes first; video coaching follows
    // once the audio flags have cleared.
    if (in.audioCoachingDialog || in.audioAndVideoDialog)
        return D::audioPermissionCoaching;
    if (in.videoCoachingDialog)
        return D::videoPermissionCoaching;
    if (in.rdcRequestCancelledDialog)
        return D::rdcRequestCancelled;
    if (in.rdcControlRequestedDialog)
        return D::rdcRequestControl;
    if (in.rdcPermissionDialog)
        return D::rdcPermissionCoaching;
    if (in.contentShareHijackDialog || in.rdcControllerHijackDialog)
        return D::contentHijack;
    if (in.rdcControlInProgressDialog)
        return D::rdcInProgress;
    if (in.stopBroadcastingStreamDialogVisible)
        return D::stopBroadcastingStreamConfirmation;
    if (in.rdcControlDeniedDialog)
        return D::rdcControlDenied;
    if (in.rdcControlRevokedDialog)
        return D::rdcControlRevoked;
    if (in.rdcControlEndedDialog)
        return D::rdcEnded;
    if (in.stopSmartMeetingDialog)
        return D::stopSmartMeetingConfirmation;
    if (in.deleteHighlightDialog)
        return D::deleteHighlightConfirmation;
    return std::nullopt;
}

} // namespace app
