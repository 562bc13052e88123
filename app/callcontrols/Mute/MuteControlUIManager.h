#pragma once

#include "app/services/MuteControlUIManagerBase.h"
#include "app/services/MuteControlUIManagerProtocol.h"

#include <memory>

namespace clientcore {
class AVDeviceManagerProtocol;
class JoinModeManagerProtocol;
class MuteControlManagerProtocol;
class MuteManagerProtocol;
class PairedConnectionManagerProtocol;
class PermissionManagerProtocol;
} // namespace clientcore

namespace app {

class ApplicationStateProtocol;
class InMeetingMediaPermissionDialogUIManagerProtocol;
class JoinFlowUIManagerProtocol;

// Turns the meeting core's mute, device, permission, pairing and join-mode state into the states of
// the in-meeting microphone and camera controls, and handles their clicks. The inputs other than the
// mute manager's are followed from construction on; the mute state is read when a click comes.
class MuteControlUIManager final : public MuteControlUIManagerBase<MuteControlUIManagerProtocol> {
public:
    struct Services {
        std::shared_ptr<clientcore::MuteControlManagerProtocol> muteControlManager;
        std::shared_ptr<clientcore::MuteManagerProtocol> muteManager;
        std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager;
        std::shared_ptr<clientcore::PairedConnectionManagerProtocol> pairedConnectionManager;
        std::shared_ptr<JoinFlowUIManagerProtocol> joinFlowUIManager;
        std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager;
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager;
        // Absent in a build without the permission dialogs: a refusal is then only logged.
        std::shared_ptr<InMeetingMediaPermissionDialogUIManagerProtocol>
            inMeetingMediaPermissionDialogUIManager;
        std::shared_ptr<ApplicationStateProtocol> applicationState;
    };

    // Every service but the permission dialogs must be present; a missing one is a wiring fault.
    explicit MuteControlUIManager(Services services);

    std::shared_ptr<const talvo::Property<bool>> audioMicLevelEnabled() const override
    {
        return _audioMicLevelEnabled;
    }
    std::shared_ptr<const talvo::Property<bool>> hasDisconnectedPairedAudio() const override
    {
        return _hasDisconnectedPairedAudio;
    }
    void audioControlClicked() override;
    void videoControlClicked() override;

private:
    bool screenShareOnly() const;
    void showPermissionDialog();

    Services _services;
    std::shared_ptr<const talvo::Property<bool>> _hasDisconnectedPairedAudio;
    std::shared_ptr<const talvo::Property<bool>> _audioMicLevelEnabled;
};

} // namespace app
