/*
 * Holds at most one pinned participant and offers it as an observable value, with events for
 * pinning and unpinning. togglePin makes every change to the pin, and left() goes through it too,
 * so a departure fires the same unpin event as a user's choice. The participant list is only read
 * here.
 */
#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace clientcore {

// The two self events carry no data; the other two pass the participant concerned. Moving the pin
// from one participant to another fires the unpin event first, then the pin event.
class PinningManagerEvents final {
public:
    basecore::Event selfParticipantPinned;
    basecore::Event selfParticipantUnpinned;
    basecore::EventWithMetadata<std::shared_ptr<Participant>> otherParticipantPinned;
    basecore::EventWithMetadata<std::shared_ptr<Participant>> otherParticipantUnpinned;
};

class PinningManagerProtocol {
public:
    virtual ~PinningManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>>
    pinnedParticipant() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>>
    canBePinned(const std::shared_ptr<Participant>& participant) const = 0;
    // Unpins the pinned participant, or moves the pin to the given one if present. A null or
    // absent participant changes nothing.
    virtual void togglePin(const std::shared_ptr<Participant>& participant) = 0;
    virtual const PinningManagerEvents& events() const = 0;
};

// One pinned participant at a time; a participant can be pinned while present.
class PinningManager final : public PinningManagerProtocol {
public:
    // The list must not be null: togglePin reads it without a check.
    explicit PinningManager(std::shared_ptr<const talvo::Property<ParticipantList>> participants)
        : _participants(std::move(participants))
    {
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> pinnedParticipant() const override
    {
        return _pinned;
    }
    std::shared_ptr<const talvo::Property<bool>>
    canBePinned(const std::shared_ptr<Participant>& participant) const override;
    void togglePin(const std::shared_ptr<Participant>& participant) override;
    const PinningManagerEvents& events() const override { return _events; }
    // Input of the meeting session.
    void left(const std::shared_ptr<Participant>& participant)
    {
        // Without this test togglePin would pin a leaving participant who is still in the list.
        if (_pinned->value() == participant)
            togglePin(participant);
    }

private:
    void announce(const std::shared_ptr<Participant>& participant, bool pinned);

    std::shared_ptr<const talvo::Property<ParticipantList>> _participants;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _pinned =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
    PinningManagerEvents _events;
};

} // namespace clientcore
