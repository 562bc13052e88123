#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "platform/foundation/EnumTable.h"

#include <optional>

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// Where the dashboards' state machine is, from the dashboard at rest through joining and back.
enum class DashboardUIState {
    dashboard,
    transitioningToJoining,
    showingUltimateJoinScreen,
    joining,
    joinError,
    transitioningToDashboard,
};

inline constexpr foundation::EnumTable<DashboardUIState, 6> kDashboardUIStates{{{
    {DashboardUIState::dashboard, "dashboard"},
    {DashboardUIState::transitioningToJoining, "transitioningToJoining"},
    {DashboardUIState::showingUltimateJoinScreen, "showingUltimateJoinScreen"},
    {DashboardUIState::joining, "joining"},
    {DashboardUIState::joinError, "joinError"},
    {DashboardUIState::transitioningToDashboard, "transitioningToDashboard"},
}}};

// What the main window reads of the dashboards' state machine. The dashboard subsystem implements it
// and adds the rest of its surface here.
class DashboardUIManagerProtocol {
public:
    virtual ~DashboardUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<DashboardUIState>> state() const = 0;
    // Set together with the move to `joinError`; cleared by `errorAcknowledged()`.
    virtual std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingJoinFailureReason>>>
    joinFailureReason() const = 0;
    // The dashboard's exit animation has ended.
    virtual void transitionToJoiningComplete() = 0;
    // The dashboard's return animation has ended.
    virtual void transitionToDashboardComplete() = 0;
    // The user went on from the first-join screen into the meeting.
    virtual void ultimateJoinScreenComplete() = 0;
    // The user dismissed the join-error alert.
    virtual void errorAcknowledged() = 0;
};

} // namespace app
