#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "platform/foundation/EnumTable.h"

#include <memory>
#include <optional>

namespace talvo {
template <typename T> class Property;
template <typename T> class StoredProperty;
} // namespace talvo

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
inline std::string_view rawValue(DashboardUIState value)
{
    return kDashboardUIStates.rawValue(value);
}

// The one state machine of the dashboards between resting and a meeting. It follows the meeting core's
// meeting state and join failures; the screens report the ends of their animations and the
// acknowledgement of a join error. An operation called in a state where it does not apply logs a
// warning naming it and the state, and changes nothing. App scope; main thread only.
class DashboardUIManagerProtocol {
public:
    virtual ~DashboardUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<DashboardUIState>> state() const = 0;
    // The reason of the join error shown; set together with the move to `joinError` (before the state's
    // observers run), cleared by `errorAcknowledged()`. Written only by the manager.
    virtual std::shared_ptr<const talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>>
    joinFailureReason() const = 0;
    // The exit animation has ended.
    virtual void transitionToJoiningComplete() = 0;
    // The return animation has ended.
    virtual void transitionToDashboardComplete() = 0;
    // The user left the "Join meeting now" screen for the meeting (valid in every state).
    virtual void ultimateJoinScreenComplete() = 0;
    // The user dismissed the join-error alert.
    virtual void errorAcknowledged() = 0;
};

} // namespace app
