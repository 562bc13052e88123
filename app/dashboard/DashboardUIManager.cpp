/*
 * Turns the core's meeting state, its join failures and the flag of the ultimate join screen into
 * the one `_state` value that the dashboards follow. Control runs in a loop: a service change sets
 * a transitional state, the views animate, and they report the end through the completion methods,
 * which choose the next state. `_queuedStateAfterTransitionToJoining` carries a result that
 * arrives during the exit animation over to its end. The two transition reports, `joinFailed` and
 * `errorAcknowledged` check the current state first and just log a warning when it does not fit.
 */
#include "app/dashboard/DashboardUIManager.h"

#include "app/join/UltimateJoinScreenUIManagerProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

using clientcore::MeetingState;

std::shared_ptr<DashboardUIManager>
DashboardUIManager::create(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                           std::shared_ptr<UltimateJoinScreenUIManagerProtocol> ultimateJoinScreenUIManager,
                           std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
{
    // The constructor is private, so `std::make_shared` cannot reach it and the object is made
    // with `new`.
    auto manager = std::shared_ptr<DashboardUIManager>(new DashboardUIManager(
        std::move(meetingJoinManager), std::move(ultimateJoinScreenUIManager), std::move(defaults)));
    // The handlers take `weak_from_this()`, which is empty until a `shared_ptr` owns the object.
    // Wired from the constructor, they would hold dead pointers and drop join failures without a
    // trace.
    manager->initializeOnChangeHandlers();
    return manager;
}

DashboardUIManager::DashboardUIManager(
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<UltimateJoinScreenUIManagerProtocol> ultimateJoinScreenUIManager,
    std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
    : _meetingJoinManager(std::move(meetingJoinManager))
    , _ultimateJoinScreenUIManager(std::move(ultimateJoinScreenUIManager))
    , _defaults(std::move(defaults))
    , _state(std::make_shared<talvo::StoredProperty<DashboardUIState>>(DashboardUIState::dashboard))
    , _joinFailureReason(
          std::make_shared<talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>>(
              std::nullopt))
{
    // Tests the members, because the parameters have been moved from by now. It has to come before
    // the next statement, which dereferences the join screen manager.
    if (!_meetingJoinManager || !_ultimateJoinScreenUIManager || !_defaults)
        foundation::fatalError("The dashboard state machine is missing one of its services");
    _isShowingUltimateJoinScreen =
        talvo::PassThroughProperty<bool>::create(_ultimateJoinScreenUIManager->isShowingUltimateJoinScreen());
    // A function-local static, so the reflection data is registered once per process, by the first
    // manager made.
    static const bool reflected = foundation::reflectClass(
        "DashboardUIManager",
        foundation::StoredProperties<DashboardUIManager>()
            .add("state", &DashboardUIManager::_state)
            .add("joinFailureReason", &DashboardUIManager::_joinFailureReason)
            .add("queuedStateAfterTransitionToJoining",
                 &DashboardUIManager::_queuedStateAfterTransitionToJoining)
            .add("isShowingUltimateJoinScreen", &DashboardUIManager::_isShowingUltimateJoinScreen));
    (void)reflected;
}

std::shared_ptr<const talvo::Property<DashboardUIState>> DashboardUIManager::state() const
{
    return _state;
}

std::shared_ptr<const talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>>
DashboardUIManager::joinFailureReason() const
{
    return _joinFailureReason;
}

void DashboardUIManager::initializeOnChangeHandlers()
{
    _updater.keepUpToDate({_meetingJoinManager->meetingState()}, [this] { onMeetingStateChange(); });
    std::weak_ptr<DashboardUIManager> weakSelf = weak_from_this();
    _meetingJoinManager->events().joinFailed.subscribe(
        _lifetime, [weakSelf](const clientcore::MeetingJoinFailureReason& reason) {
            if (auto self = weakSelf.lock())
                self->joinFailed(reason);
        });
    // The flag can turn on after the meeting state has changed, and the meeting-state handler
    // alone would miss that. Turning off needs no action here.
    _isShowingUltimateJoinScreen->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self || !self->_isShowingUltimateJoinScreen->value())
            return;
        switch (self->_meetingJoinManager->meetingState()->value()) {
        case MeetingState::preparingJoin:
            // Example: `preparingJoin` arrives while the flag is false and changes nothing; when
            // the flag turns true, this second pass finds it set and starts the exit animation.
            self->onMeetingStateChange();
            break;
        case MeetingState::joining:
            // The core holds a join at the door, past its preparation: a first join that the welcome
            // dialog or the audio prompt held shows its "Join meeting now" once they are answered,
            // where the dashboard already stands on the joining screen.
            if (self->_state->value() == DashboardUIState::joining)
                self->setState(DashboardUIState::showingUltimateJoinScreen);
            // In `transitioningToJoining` nothing is done here, as `transitionToJoiningComplete()`
            // reads the flag itself when the animation ends.
            break;
        case MeetingState::idle:
        case MeetingState::inMeeting:
        case MeetingState::leaving:
            break;
        }
    });
}

void DashboardUIManager::setState(DashboardUIState state)
{
    _state->setValue(state);
}

void DashboardUIManager::onMeetingStateChange()
{
    switch (_meetingJoinManager->meetingState()->value()) {
    case MeetingState::inMeeting: {
        std::weak_ptr<DashboardUIManager> weakSelf = weak_from_this();
        // The dashboard state is read when the block runs, not when the meeting state changed, so
        // an animation that ends in between is taken into account. The weak pointer lets the
        // manager go away before that turn.
        foundation::DispatchQueue::main().async([weakSelf] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // Setting `dashboard` now would cut the exit animation short, so it waits for
            // `transitionToJoiningComplete()`.
            if (self->_state->value() == DashboardUIState::transitioningToJoining)
                self->_queuedStateAfterTransitionToJoining = DashboardUIState::dashboard;
            else
                self->setState(DashboardUIState::dashboard);
        });
        break;
    }
    case MeetingState::joining:
        // A join that moves on to `joining` while its ultimate join screen is up keeps that screen
        // instead of starting the exit animation again.
        if (_state->value() != DashboardUIState::showingUltimateJoinScreen)
            setState(DashboardUIState::transitioningToJoining);
        break;
    case MeetingState::preparingJoin:
        // Without the ultimate join screen, preparation leaves the dashboard as it is, and the
        // exit starts when the meeting state reaches `joining`.
        if (_ultimateJoinScreenUIManager->isShowingUltimateJoinScreen()->value())
            setState(DashboardUIState::transitioningToJoining);
        break;
    case MeetingState::idle:
    case MeetingState::leaving:
        break;
    }
}

void DashboardUIManager::warnInvalid(std::string_view operation) const
{
    LOG_WARNING("Called {} in invalid state {}", operation, kDashboardUIStates.rawValue(_state->value()));
}

void DashboardUIManager::transitionToJoiningComplete()
{
    const auto current = _state->value();
    // A report in `joining` or `showingUltimateJoinScreen` is accepted as well and works out the
    // next state afresh; in `dashboard`, for example, it is logged and ignored.
    if (current != DashboardUIState::transitioningToJoining && current != DashboardUIState::joining &&
        current != DashboardUIState::showingUltimateJoinScreen) {
        warnInvalid("transitionToJoiningComplete");
        return;
    }
    // The queued state wins over the flag: if the meeting was entered during the animation, it
    // ends in `dashboard` even while the flag is still true.
    DashboardUIState next = DashboardUIState::joining;
    if (_queuedStateAfterTransitionToJoining)
        next = *_queuedStateAfterTransitionToJoining;
    else if (_ultimateJoinScreenUIManager->isShowingUltimateJoinScreen()->value())
        next = DashboardUIState::showingUltimateJoinScreen;
    setState(next);
    _queuedStateAfterTransitionToJoining.reset();
}

void DashboardUIManager::joinFailed(clientcore::MeetingJoinFailureReason reason)
{
    const auto current = _state->value();
    if (current != DashboardUIState::transitioningToJoining && current != DashboardUIState::joining &&
        current != DashboardUIState::showingUltimateJoinScreen) {
        warnInvalid("joinFailed");
        return;
    }
    // The failed join will not reach the meeting: a `dashboard` queued for it must not end the return
    // animation of the next join.
    _queuedStateAfterTransitionToJoining.reset();
    using clientcore::MeetingJoinFailureReason;
    // These three reasons skip the error screen, so `_joinFailureReason` is left untouched.
    if (reason == MeetingJoinFailureReason::invalidPasscode ||
        reason == MeetingJoinFailureReason::passcodeRequired ||
        reason == MeetingJoinFailureReason::cancelled) {
        setState(DashboardUIState::transitioningToDashboard);
        return;
    }
    // The reason is stored before the state changes, so whoever reacts to `joinError` already
    // finds it there.
    _joinFailureReason->setValue(reason);
    setState(DashboardUIState::joinError);
}

void DashboardUIManager::errorAcknowledged()
{
    if (_state->value() != DashboardUIState::joinError) {
        warnInvalid("errorAcknowledged");
        return;
    }
    // The reverse of the order in `joinFailed`: the state leaves `joinError` first, so the reason
    // is not cleared while the error is still the current state.
    setState(DashboardUIState::transitioningToDashboard);
    _joinFailureReason->setValue(std::nullopt);
}

void DashboardUIManager::transitionToDashboardComplete()
{
    if (_state->value() != DashboardUIState::transitioningToDashboard) {
        warnInvalid("transitionToDashboardComplete");
        return;
    }
    setState(DashboardUIState::dashboard);
}

void DashboardUIManager::ultimateJoinScreenComplete()
{
    // Goes straight to `joining` with no new exit animation, since the ultimate join screen is
    // reached only after that animation has been started.
    _ultimateJoinScreenUIManager->ultimateJoinScreenDone();
    setState(DashboardUIState::joining);
}

} // namespace app
