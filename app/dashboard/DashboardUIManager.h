#pragma once

#include "app/services/DashboardUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>
#include <string_view>

namespace basecore {
class UserDefaultsProtocol;
}
namespace clientcore {
class MeetingJoinManagerProtocol;
}

namespace app {

class UltimateJoinScreenUIManagerProtocol;

// The dashboards' state machine. Meeting state 2 (or 1 while the ultimate join screen shows) starts
// the exit animation, `transitioningToJoining`; its end gives `joining`, or the ultimate join screen
// for a first join. Meeting state 3 returns to `dashboard` one main-queue turn later, queued until the
// exit animation ends when it comes during it. A join failure with a message shows `joinError` until
// acknowledged; one without goes straight to `transitioningToDashboard`, whose animation's end gives
// `dashboard`. A queued `dashboard` is dropped by a join failure, so it cannot end the exit animation
// of a later join: the dashboard never rests idle while a join is under way. Main thread only.
class DashboardUIManager final : public DashboardUIManagerProtocol,
                                 public std::enable_shared_from_this<DashboardUIManager> {
public:
    static std::shared_ptr<DashboardUIManager>
    create(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
           std::shared_ptr<UltimateJoinScreenUIManagerProtocol> ultimateJoinScreenUIManager,
           std::shared_ptr<basecore::UserDefaultsProtocol> defaults);

    std::shared_ptr<const talvo::Property<DashboardUIState>> state() const override;
    std::shared_ptr<const talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>>
    joinFailureReason() const override;
    void transitionToJoiningComplete() override;
    void transitionToDashboardComplete() override;
    void ultimateJoinScreenComplete() override;
    void errorAcknowledged() override;

private:
    DashboardUIManager(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                       std::shared_ptr<UltimateJoinScreenUIManagerProtocol> ultimateJoinScreenUIManager,
                       std::shared_ptr<basecore::UserDefaultsProtocol> defaults);
    void initializeOnChangeHandlers();
    void onMeetingStateChange();
    void joinFailed(clientcore::MeetingJoinFailureReason reason);
    // Logs the warning for an operation called where it does not apply.
    void warnInvalid(std::string_view operation) const;
    void setState(DashboardUIState state);

    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<UltimateJoinScreenUIManagerProtocol> _ultimateJoinScreenUIManager;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<talvo::StoredProperty<DashboardUIState>> _state;
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>>
        _joinFailureReason;
    std::optional<DashboardUIState> _queuedStateAfterTransitionToJoining;
    std::shared_ptr<const talvo::Property<bool>> _isShowingUltimateJoinScreen;
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
