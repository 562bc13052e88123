/*
 * Switches the pin and reports each change as an event, separately for the local participant and
 * for others. The pinned value is always set before the events fire, so a listener that reads it
 * finds the new state.
 */
#include "frameworks/clientcore/PinningManager.h"

#include "platform/foundation/Log.h"

#include <algorithm>

namespace clientcore {

std::shared_ptr<const talvo::Property<bool>>
PinningManager::canBePinned(const std::shared_ptr<Participant>& participant) const
{
    // Held weakly so that the derived property does not keep the participant alive; a null or
    // destroyed participant yields false.
    std::weak_ptr<Participant> weakParticipant = participant;
    return talvo::derive(_participants, [weakParticipant](const ParticipantList& list) {
        auto participant = weakParticipant.lock();
        return participant && std::find(list.begin(), list.end(), participant) != list.end();
    });
}

void PinningManager::togglePin(const std::shared_ptr<Participant>& participant)
{
    if (!participant)
        return;
    auto previous = _pinned->value();
    // Unpinning comes before the presence check, so a participant already missing from the list
    // can still be unpinned, as left() may need.
    if (previous == participant) {
        _pinned->setValue(nullptr);
        announce(participant, false);
        return;
    }
    const auto& list = _participants->value();
    if (std::find(list.begin(), list.end(), participant) == list.end())
        return;
    _pinned->setValue(participant);
    if (previous)
        announce(previous, false);
    announce(participant, true);
}

void PinningManager::announce(const std::shared_ptr<Participant>& participant, bool pinned)
{
    if (participant->isSelf()) {
        if (pinned)
            _events.selfParticipantPinned.trigger();
        else
            _events.selfParticipantUnpinned.trigger();
    } else if (pinned) {
        _events.otherParticipantPinned.trigger(participant);
    } else {
        _events.otherParticipantUnpinned.trigger(participant);
    }
}

} // namespace clientcore
