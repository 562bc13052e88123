/*
 * Adapts the core's breakout session manager for the apps tab. The constructor fixes whether
 * moderation is offered and derives the active flag from the core's state, while
 * startOrStopBreakoutSession() turns that same state into a start or end call.
 */
#include "app/sidepanel/Breakout_Sessions/BreakoutSessionModerationUIManager.h"

#include "frameworks/clientcore/BreakoutSessionModerationManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

using clientcore::BreakoutSessionModerationState;

BreakoutSessionModerationUIManager::BreakoutSessionModerationUIManager(
    std::shared_ptr<clientcore::BreakoutSessionModerationManagerProtocol> breakoutSessionModerationManager,
    const std::shared_ptr<clientcore::MeetingSessionProtocol>& meetingSession, bool forceEnablementOff)
    : _manager(std::move(breakoutSessionModerationManager))
    , _enabled(meetingSession->features().breakoutSession && !forceEnablementOff)
{
    // The lambda captures the state property rather than this, so the derived property does not
    // depend on this object's lifetime.
    auto state = _manager->state();
    _active = talvo::DerivedProperty<bool>::create(talvo::Dependencies{state}, [state] {
        return state->value() == BreakoutSessionModerationState::sessionStarted;
    });
    // A function-local static is initialised once, so the class is registered on the first
    // construction and not again.
    static const bool reflected =
        foundation::reflectClass("BreakoutSessionModerationUIManager",
                                 foundation::StoredProperties<BreakoutSessionModerationUIManager>()
                                     .add("enabled", &BreakoutSessionModerationUIManager::_enabled)
                                     .add("active", &BreakoutSessionModerationUIManager::_active));
    (void)reflected;
}

// Acts on the state at the time of the call and does not consult _enabled. An ended session is
// left alone, not restarted.
void BreakoutSessionModerationUIManager::startOrStopBreakoutSession()
{
    switch (_manager->state()->value()) {
    case BreakoutSessionModerationState::notStarted:
    case BreakoutSessionModerationState::haveToken:
    // An initialised session has not started yet: it is started, not ended.
    case BreakoutSessionModerationState::sessionInitialized:
        _manager->start();
        break;
    case BreakoutSessionModerationState::sessionStarted:
        _manager->end();
        break;
    case BreakoutSessionModerationState::sessionEnded:
        break;
    }
}

} // namespace app
