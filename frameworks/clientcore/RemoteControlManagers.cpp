#include "frameworks/clientcore/RemoteControlManagers.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"

namespace clientcore {

void RDCControllerManager::requestControl(const std::shared_ptr<Participant>& participant)
{
    if (!participant || participant->isSelf())
        return;
    _requested->setValue(participant);
    // The simulated participant answers a moment later, and always with no.
    foundation::DispatchQueue::main().asyncAfter(
        1.0, [weakSelf = weak_from_this(), weakRequested = std::weak_ptr<Participant>(participant)] {
            auto self = weakSelf.lock();
            auto requested = weakRequested.lock();
            if (!self || !requested || self->_requested->value() != requested)
                return;
            self->_requested->setValue(nullptr);
            self->_events.requestDenied.trigger(requested);
        });
}

std::shared_ptr<const talvo::Property<bool>>
RDCControllerManager::controllability(const std::shared_ptr<Participant>& participant) const
{
    if (!participant)
        return std::make_shared<talvo::StoredProperty<bool>>(false);
    bool capableProgram = participant->endpointType() == ParticipantEndpointType::currentApp ||
                          participant->endpointType() == ParticipantEndpointType::previousGenerationApp;
    return talvo::derive(participant->currentPresenter(),
                         [capableProgram, isSelf = participant->isSelf()](bool presenting) {
                             return capableProgram && presenting && !isSelf;
                         });
}

void RDCControllerManager::relinquish()
{
    bool wasControlling = _controlling->value();
    _current->setValue(nullptr);
    _controlling->setValue(false);
    if (wasControlling)
        _events.rdcRevoked.trigger();
}

void RDCControllerManager::send(const RDCControlEvent&)
{
    if (_controlling->value())
        ++_sent;
}

RDCControlleeManager::RDCControlleeManager(std::shared_ptr<const talvo::Property<bool>> isSharingScreen)
    : _isSharingScreen(std::move(isSharingScreen))
{
    _token = _isSharingScreen->subscribe([this] { sharingChanged(); });
}

RDCControlleeManager::~RDCControlleeManager()
{
    _isSharingScreen->unsubscribe(_token);
}

void RDCControlleeManager::controlRequested(const std::shared_ptr<Participant>& requester)
{
    if (_state->value() == RDCControlleeState::beingControlled)
        return; // one controller at a time; the request waits for no one
    _requester->setValue(requester);
}

void RDCControlleeManager::participantLeft(const std::shared_ptr<Participant>& participant)
{
    if (_requester->value() == participant)
        _requester->setValue(nullptr);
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

void RDCControlleeManager::refuse()
{
    if (auto requester = _requester->value()) {
        _requester->setValue(nullptr);
        _events.cancelRequested.trigger(requester);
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
