#pragma once

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <cstdint>
#include <memory>
#include <string>

namespace basecore {
class Analytics;
class UserDefaultsProtocol;
} // namespace basecore
namespace clientcore {
class AVDeviceManagerProtocol;
class JoinModeManagerProtocol;
class MuteManagerProtocol;
class PairedConnectionManagerProtocol;
class PermissionManagerProtocol;
} // namespace clientcore
namespace talvo {
template <typename T> class StoredProperty;
}

namespace app {

class AppAnalyticsEvent;
class InMeetingMediaPermissionDialogUIManagerProtocol;
class JoinDelayManagerProtocol;
class LoadingSpinnerUIManagerProtocol;
class NoAvailableDevicesUIManagerProtocol;

// The kind of audio chosen, for analytics.
enum class AudioConnectionTypeForAnalytics { computer, phone, alreadyOnPhone };

// The meeting's audio selection. When the join delay is over the state follows the core's join mode
// (undetermined asks, computer or screen share only are done, a phone or a room system opens its
// dialog); the dialogs' buttons then drive it and the join mode. "No audio" is the phone join mode
// without a paired phone. A confirmation shows `confirming` for `confirmationDelay` seconds and then
// settles on `done`, unless the state has left `confirming` since (the user opened a dialog) or a later
// confirmation has started, which then settles in its own time.
// Closures hold the manager weakly. Main thread only.
class JoinFlowUIManager final : public JoinFlowUIManagerProtocol,
                                public std::enable_shared_from_this<JoinFlowUIManager> {
public:
    static constexpr int confirmationDelay = 4;

    struct Services {
        std::shared_ptr<JoinDelayManagerProtocol> joinDelayManager;
        std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager;
        std::shared_ptr<clientcore::PairedConnectionManagerProtocol> pairedConnectionManager;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<clientcore::MuteManagerProtocol> muteManager;
        std::shared_ptr<NoAvailableDevicesUIManagerProtocol> noAvailableDevicesUIManager;
        std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager;
        std::shared_ptr<basecore::UserDefaultsProtocol> defaults;
        std::shared_ptr<LoadingSpinnerUIManagerProtocol> loadingSpinnerUIManager;
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager;
        std::shared_ptr<InMeetingMediaPermissionDialogUIManagerProtocol>
            inMeetingMediaPermissionDialogUIManager;
    };

    // Every service must be present; a missing one is a wiring fault that stops the program.
    static std::shared_ptr<JoinFlowUIManager> create(Services services);

    std::shared_ptr<const talvo::Property<JoinFlowUIState>> state() const override;
    std::shared_ptr<const talvo::Property<JoinFlowUIState>> previousState() const override;
    std::shared_ptr<const talvo::Property<bool>> audioMuteAllowedDuringJoinFlow() const override
    {
        return _audioMuteAllowedDuringJoinFlow;
    }
    std::shared_ptr<const talvo::Property<bool>> showRoomSystemDisconnectedNotification() const override;
    const JoinFlowUIManagerEvents& events() const override { return _events; }
    // True while the audio choice is being changed after the initial one.
    std::shared_ptr<const talvo::Property<bool>> switching() const;

    void phoneAudioSelected() override;
    void computerAudioSelected() override;
    void alreadyOnThePhoneSelected() override;
    void goBackFromPhoneSelection() override;
    void reconnectAudio() override;
    void switchToPhoneAudio() override;
    void switchToComputerAudio() override;
    void showScreenShareOnlyJoinAudioDialog() override;
    void closeAudioSelectionDialog() override { closeDialog(); }
    void closePhoneSelectionDialog() override { closeDialog(); }
    void closeJoinRoomSystemDialog() override { closeDialog(); }
    void goBackFromContinueWithNoAudio() override;
    void confirmWithNoAudioClicked() override;
    void reselectAudioFromCoachingDialog() override;
    void reconnectToRoomSystem() override;
    void silenceHowling() override;

private:
    explicit JoinFlowUIManager(Services services);
    void start();
    void setState(JoinFlowUIState state);
    clientcore::JoinMode joinMode() const;
    void setJoinMode(clientcore::JoinMode::Case mode);
    void initializeStateFromJoinModeManager();
    void closeDialog();
    bool shouldShowPermissionDialog();
    bool noAudioDeviceAvailable() const;
    void showNoAvailableDevicesDialog();
    void phoneConnected();
    void roomSystemConnected();
    void confirmAudioSelection();
    void track(const AppAnalyticsEvent& event);
    void trackAudioConnectionSelected(AudioConnectionTypeForAnalytics type);
    void trackAlreadyOnThePhoneSelected();
    void trackPhonePaired();

    Services _services;
    JoinFlowUIManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<JoinFlowUIState>> _state;
    std::shared_ptr<talvo::StoredProperty<JoinFlowUIState>> _previousState;
    JoinFlowUIState _previousStateHolder = JoinFlowUIState::waitingForDelay;
    std::shared_ptr<talvo::StoredProperty<bool>> _switching;
    std::shared_ptr<talvo::StoredProperty<bool>> _showRoomSystemDisconnectedNotification;
    std::shared_ptr<const talvo::Property<bool>> _audioMuteAllowedDuringJoinFlow;
    // Counts confirmations, so that a pending one knows whether a later one has started.
    std::uint64_t _confirmationGeneration = 0;
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
