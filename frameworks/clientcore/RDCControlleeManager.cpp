#include "frameworks/clientcore/RDCControlleeManager.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"

namespace clientcore {

RDCControlleeManager::RDCControlleeManager(std::shared_ptr<const talvo::Property<bool>> isSharingScreen)
    : _isSharingScreen(std::move(isSharingScreen))
{
    _isSharingScreen->onChange(_lifetime, [this] { sharingChanged(); });
}

RDCControlleeManager::~RDCControlleeManager() = default;

void RDCControlleeManager::controlRequested(const std::shared_ptr<Participant>& requester)
{
    if (_state->value() == RDCControlleeState::beingControlled)
        return; // one controller at a time; the request waits for no one
    _requester->setValue(requester);
}

void RDCControlleeManager::requestWithdrawn(const std::shared_ptr<Participant>& requester)
{
    if (!requester || _requester->value() != requester)
        return;
    _requester->setValue(nullptr);
    _events.cancelRequested.trigger(requester);
}

void RDCControlleeManager::participantLeft(const std::shared_ptr<Participant>& participant)
{
    requestWithdrawn(participant);
    if (_controller->value() == participant)
        end();
}

void RDCControlleeManager::accept()
{
    auto requester = _requester->value();
    if (!requester)
        return;
    _controller->setValue(requester);
    _requester->setValue(nullptr);
    _state->setValue(_isSharingScreen->value() ? RDCControlleeState::beingControlled
                                               : RDCControlleeState::acceptedAwaitingShare);
}

// A refusal is the user's answer, not a withdrawal: it raises no event. Refusing after accepting,
// while the desktop share is still awaited, takes the acceptance back.
void RDCControlleeManager::refuse()
{
    _requester->setValue(nullptr);
    if (_state->value() == RDCControlleeState::acceptedAwaitingShare) {
        _controller->setValue(nullptr);
        _state->setValue(RDCControlleeState::noSession);
    }
}

void RDCControlleeManager::end()
{
    if (_state->value() == RDCControlleeState::noSession)
        return;
    _controller->setValue(nullptr);
    _state->setValue(RDCControlleeState::noSession);
    _passThrough->setValue(false);
    _events.controlEnded.trigger();
}

void RDCControlleeManager::sharingChanged()
{
    bool sharing = _isSharingScreen->value();
    if (sharing && _state->value() == RDCControlleeState::acceptedAwaitingShare)
        _state->setValue(RDCControlleeState::beingControlled);
    else if (!sharing && _state->value() == RDCControlleeState::beingControlled)
        end();
}

} // namespace clientcore
