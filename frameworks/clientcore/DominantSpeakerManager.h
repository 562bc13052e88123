/*
 * Remembers the latest participant reported as speaking and publishes it as a property. Silence
 * does not clear it: the value changes only when another participant starts speaking or the
 * current one leaves.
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

class DominantSpeakerManagerProtocol {
public:
    virtual ~DominantSpeakerManagerProtocol() = default;
    // The participant who spoke last, until someone else speaks or they leave.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> dominantSpeaker() const = 0;
};

class DominantSpeakerManager final : public DominantSpeakerManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> dominantSpeaker() const override
    {
        return _speaker;
    }
    void startedSpeaking(const std::shared_ptr<Participant>& participant) { _speaker->setValue(participant); }
    // Compares identity, so only the remembered speaker's departure clears the value. If A speaks,
    // then B, and A leaves, B stays; if B leaves, the value becomes null and does not fall back to
    // A.
    void left(const std::shared_ptr<Participant>& participant)
    {
        if (_speaker->value() == participant)
            _speaker->setValue(nullptr);
    }

private:
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _speaker =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
};

} // namespace clientcore
