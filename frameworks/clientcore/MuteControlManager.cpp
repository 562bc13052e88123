#include "frameworks/clientcore/MuteControlManager.h"

#include "frameworks/talvo/DerivedProperty.h"

namespace clientcore {

MuteControlManager::MuteControlManager(const std::shared_ptr<const talvo::Property<JoinMode>>& joinMode,
                                       const std::shared_ptr<const talvo::Property<CallStates>>& callState,
                                       const std::shared_ptr<const talvo::Property<bool>>& videoMutedLocally,
                                       const std::shared_ptr<const talvo::Property<bool>>& noCameraAvailable)
{
    _computerAudioInUse = talvo::derive(joinMode, [](const JoinMode& mode) { return mode.allowAudioSend(); });
    _audioConnected = talvo::derive(joinMode, callState, [](const JoinMode& mode, CallStates state) {
        return state == CallStates::connected &&
               (mode.allowAudioSend() || mode.allowAudioReceive() || mode.usesPairedAudio());
    });
    _videoAvailable = talvo::derive(joinMode, noCameraAvailable, [](const JoinMode& mode, bool noCamera) {
        return mode.allowVideoSend() && !noCamera;
    });
    _cameraInUse = talvo::derive(_videoAvailable, videoMutedLocally,
                                 [](bool available, bool muted) { return available && !muted; });
    _videoConnected = talvo::derive(joinMode, callState, [](const JoinMode& mode, CallStates state) {
        return state == CallStates::connected && mode.allowVideoReceive();
    });
}

} // namespace clientcore
