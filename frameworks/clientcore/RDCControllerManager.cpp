#include "frameworks/clientcore/RDCControllerManager.h"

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

} // namespace clientcore
