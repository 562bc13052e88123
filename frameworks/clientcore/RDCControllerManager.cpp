#include "frameworks/clientcore/RDCControllerManager.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"

namespace clientcore {

void RDCControllerManager::requestControl(const std::shared_ptr<Participant>& participant)
{
    if (!participant || participant->isSelf() || _controlling->value() || !_allowed)
        return;
    _requested->setValue(participant);
    std::weak_ptr<RDCControllerManager> weakSelf = weak_from_this();
    std::weak_ptr<Participant> weakRequested = participant;
    auto answer = [weakSelf, weakRequested](bool accepted) {
        auto self = weakSelf.lock();
        auto requested = weakRequested.lock();
        if (self && requested)
            self->answer(requested, accepted);
    };
    if (_service.request) {
        _service.request(participant, std::move(answer));
        return;
    }
    foundation::DispatchQueue::main().asyncAfter(1.0, [answer] { answer(false); });
}

void RDCControllerManager::answer(const std::shared_ptr<Participant>& participant, bool accepted)
{
    if (_requested->value() != participant) {
        // Withdrawn meanwhile: a yes that came anyway is handed back.
        if (accepted && _service.end)
            _service.end();
        return;
    }
    _requested->setValue(nullptr);
    if (!accepted) {
        _events.requestDenied.trigger(participant);
        return;
    }
    LOG_INFO("Remote control: controlling the desktop of participant {}", participant->guid());
    _current->setValue(participant);
    _cursor->setValue(std::string("arrow"));
    _controlling->setValue(true);
}

std::shared_ptr<const talvo::Property<bool>>
RDCControllerManager::controllability(const std::shared_ptr<Participant>& participant) const
{
    if (!participant || !_allowed)
        return std::make_shared<talvo::StoredProperty<bool>>(false);
    bool capableProgram = participant->endpointType() == ParticipantEndpointType::currentApp ||
                          participant->endpointType() == ParticipantEndpointType::previousGenerationApp;
    return talvo::derive(participant->currentPresenter(),
                         [capableProgram, isSelf = participant->isSelf()](bool presenting) {
                             return capableProgram && presenting && !isSelf;
                         });
}

void RDCControllerManager::stop()
{
    _current->setValue(nullptr);
    _cursor->setValue(std::nullopt);
    _controlling->setValue(false);
}

// Giving the control back is this side's own choice: no revoked event.
void RDCControllerManager::relinquish()
{
    if (!_controlling->value())
        return;
    if (_service.end)
        _service.end();
    stop();
}

void RDCControllerManager::revokedByControllee()
{
    if (!_controlling->value())
        return;
    stop();
    _events.rdcRevoked.trigger();
}

void RDCControllerManager::controlleeGone(const std::shared_ptr<Participant>& participant)
{
    if (_requested->value() == participant)
        _requested->setValue(nullptr);
    if (!_controlling->value() || _current->value() != participant)
        return;
    if (_service.end)
        _service.end();
    stop();
}

void RDCControllerManager::send(const RDCControlEvent& event)
{
    if (!_controlling->value())
        return;
    ++_sent;
    if (_service.send)
        _service.send(event);
}

} // namespace clientcore
