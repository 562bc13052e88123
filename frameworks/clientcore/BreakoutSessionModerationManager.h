/*
 * Walks a breakout session through a fixed line of states and publishes the state, the room list
 * and a debug text as observable properties. The concrete manager passes authenticate, initialise,
 * start and end through one private gate, which checks the feature flag, the current state and the
 * moderator role before it moves on. Initialising fills the room list and ending empties it, each
 * only when the gate has let the step through. Callers hold read-only views, so changes come
 * through the step methods alone.
 */
#pragma once

#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace clientcore {

struct BreakoutSessionRoom {
    std::string description;
    bool operator==(const BreakoutSessionRoom&) const = default;
};

// The declaration order matters: `step` writes the numeric value into the debug text, so inserting
// or reordering a state changes that text.
enum class BreakoutSessionModerationState {
    notStarted,
    haveToken,
    sessionInitialized,
    sessionStarted,
    sessionEnded
};

// Breakout sessions, step by step: authenticate, initialise, refresh, start, end. Each step moves the
// state on from the one before it and does nothing otherwise.
class BreakoutSessionModerationManagerProtocol {
public:
    // Keeps the debug panel unreachable while the feature is not offered.
    static constexpr bool forceEnablementOff = true;

    virtual ~BreakoutSessionModerationManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<std::vector<BreakoutSessionRoom>>> rooms() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::string>> debugText() const = 0;
    virtual std::shared_ptr<const talvo::Property<BreakoutSessionModerationState>> state() const = 0;
    virtual void authenticate() = 0;
    virtual void initialize() = 0;
    virtual void refresh() = 0;
    virtual void start() = 0;
    virtual void end() = 0;
    virtual bool featureAllowed() const = 0;
};

class BreakoutSessionModerationManager final : public BreakoutSessionModerationManagerProtocol {
public:
    // `isModerator` gates every step: a participant who is not a moderator is refused whatever the
    // state; none means no one is.
    explicit BreakoutSessionModerationManager(
        bool allowed, std::shared_ptr<const talvo::Property<bool>> isModerator = nullptr)
        : _allowed(allowed)
        , _isModerator(std::move(isModerator))
    {
    }
    std::shared_ptr<const talvo::Property<std::vector<BreakoutSessionRoom>>> rooms() const override
    {
        return _rooms;
    }
    std::shared_ptr<const talvo::Property<std::string>> debugText() const override { return _debug; }
    std::shared_ptr<const talvo::Property<BreakoutSessionModerationState>> state() const override
    {
        return _state;
    }
    void authenticate() override
    {
        step(BreakoutSessionModerationState::notStarted, BreakoutSessionModerationState::haveToken);
    }
    void initialize() override
    {
        // The room list is filled only after a successful step, so a repeated or refused call
        // leaves it as it was. `step` has already published `sessionInitialized` by then: the new
        // state is set before the rooms are.
        if (step(BreakoutSessionModerationState::haveToken,
                 BreakoutSessionModerationState::sessionInitialized))
            _rooms->setValue({{"Room 1"}, {"Room 2"}});
    }
    void refresh() override { _debug->setValue(_debug->value()); }
    void start() override
    {
        step(BreakoutSessionModerationState::sessionInitialized,
             BreakoutSessionModerationState::sessionStarted);
    }
    void end() override
    {
        // As in `initialize`, the state changes first and the rooms are emptied after it.
        if (step(BreakoutSessionModerationState::sessionStarted,
                 BreakoutSessionModerationState::sessionEnded))
            _rooms->setValue({});
    }
    bool featureAllowed() const override { return _allowed; }

private:
    // Returns true only if the state moved, which callers use to decide on their side effects. A
    // disallowed feature or a wrong state is turned down silently: `start()` in `haveToken` just
    // returns false.
    bool step(BreakoutSessionModerationState from, BreakoutSessionModerationState to)
    {
        if (!_allowed || _state->value() != from)
            return false;
        // The role is read on each call, so gaining or losing it counts from the next step. This
        // check comes last, so the warning is logged only for a step that was otherwise due.
        if (!_isModerator || !_isModerator->value()) {
            LOG_WARNING("Breakout sessions: a step was refused; only a moderator moderates them");
            return false;
        }
        _state->setValue(to);
        // For example, moving to `sessionStarted` gives "state 3".
        _debug->setValue("state " + std::to_string(static_cast<int>(to)));
        return true;
    }
    bool _allowed;
    std::shared_ptr<const talvo::Property<bool>> _isModerator;
    std::shared_ptr<talvo::StoredProperty<std::vector<BreakoutSessionRoom>>> _rooms =
        std::make_shared<talvo::StoredProperty<std::vector<BreakoutSessionRoom>>>(
            std::vector<BreakoutSessionRoom>{});
    std::shared_ptr<talvo::StoredProperty<std::string>> _debug =
        std::make_shared<talvo::StoredProperty<std::string>>("");
    // No step starts from `sessionEnded` and none leads back, so one manager covers one run from
    // `notStarted`.
    std::shared_ptr<talvo::StoredProperty<BreakoutSessionModerationState>> _state =
        std::make_shared<talvo::StoredProperty<BreakoutSessionModerationState>>(
            BreakoutSessionModerationState::notStarted);
};

} // namespace clientcore
