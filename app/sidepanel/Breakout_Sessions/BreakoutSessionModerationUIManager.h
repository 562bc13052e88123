#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>

namespace clientcore {
class BreakoutSessionModerationManagerProtocol;
class MeetingSessionProtocol;
} // namespace clientcore

namespace app {

// What the apps tab reads of breakout sessions: whether moderation is offered in this meeting (fixed
// when the meeting starts) and whether a session runs.
class BreakoutSessionModerationUIManagerProtocol {
public:
    virtual ~BreakoutSessionModerationUIManagerProtocol() = default;
    virtual bool isBreakoutSessionEnabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isBreakoutSessionActive() const = 0;
    // The core's start step until a session has started; its end step once one has.
    virtual void startOrStopBreakoutSession() = 0;
};

// Breakout moderation is switched off for now: it is never offered, whatever the meeting's features.
class BreakoutSessionModerationUIManager final : public BreakoutSessionModerationUIManagerProtocol {
public:
    BreakoutSessionModerationUIManager(
        std::shared_ptr<clientcore::BreakoutSessionModerationManagerProtocol>
            breakoutSessionModerationManager,
        const std::shared_ptr<clientcore::MeetingSessionProtocol>& meetingSession,
        bool forceEnablementOff = true);

    bool isBreakoutSessionEnabled() const override { return _enabled; }
    std::shared_ptr<const talvo::Property<bool>> isBreakoutSessionActive() const override { return _active; }
    void startOrStopBreakoutSession() override;

private:
    std::shared_ptr<clientcore::BreakoutSessionModerationManagerProtocol> _manager;
    bool _enabled = false;
    std::shared_ptr<const talvo::Property<bool>> _active;
};

} // namespace app
