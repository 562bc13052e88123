#pragma once

#include "app/join/JoinFlowUIState.h"
#include "frameworks/basecore/Event.h"

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

class JoinFlowUIManagerEvents final {
public:
    // The user silenced audio feedback: computer audio is off.
    basecore::Event silenceHowling;
};

// The meeting's audio selection after the join delay: which dialog the in-meeting screens show, driven
// by the dialogs' buttons. Operations called in a state where they do not apply are ignored silently.
// Meeting scope; main thread only.
class JoinFlowUIManagerProtocol {
public:
    virtual ~JoinFlowUIManagerProtocol() = default;

    virtual std::shared_ptr<const talvo::Property<JoinFlowUIState>> state() const = 0;
    // The state before the latest change.
    virtual std::shared_ptr<const talvo::Property<JoinFlowUIState>> previousState() const = 0;
    // Whether the call controls may change the audio mute now.
    virtual std::shared_ptr<const talvo::Property<bool>> audioMuteAllowedDuringJoinFlow() const = 0;
    // A paired room system was lost and the meeting went on in screen share only.
    virtual std::shared_ptr<const talvo::Property<bool>> showRoomSystemDisconnectedNotification() const = 0;
    virtual const JoinFlowUIManagerEvents& events() const = 0;

    virtual void phoneAudioSelected() = 0;
    virtual void computerAudioSelected() = 0;
    virtual void alreadyOnThePhoneSelected() = 0;
    virtual void goBackFromPhoneSelection() = 0;
    virtual void reconnectAudio() = 0;
    virtual void switchToPhoneAudio() = 0;
    virtual void switchToComputerAudio() = 0;
    virtual void showScreenShareOnlyJoinAudioDialog() = 0;
    virtual void closeAudioSelectionDialog() = 0;
    virtual void closePhoneSelectionDialog() = 0;
    virtual void closeJoinRoomSystemDialog() = 0;
    virtual void goBackFromContinueWithNoAudio() = 0;
    virtual void confirmWithNoAudioClicked() = 0;
    virtual void reselectAudioFromCoachingDialog() = 0;
    virtual void reconnectToRoomSystem() = 0;
    virtual void silenceHowling() = 0;
};

} // namespace app
