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

struct StreamResolution {
    double width = 0;
    double height = 0;
    bool operator==(const StreamResolution&) const = default;
};

class StreamDetailsProtocol {
public:
    virtual ~StreamDetailsProtocol() = default;
    // Outer absent: the stream has no name field; inner absent: the name is not known.
    virtual std::shared_ptr<const talvo::Property<std::optional<std::optional<std::string>>>>
    name() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<bool>>> muted() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<bool>>> remoteMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<int>>> networkLevel() const = 0;
    virtual std::shared_ptr<const talvo::Property<StreamResolution>> resolution() const = 0;
};

class StreamDetailsManagerProtocol {
public:
    virtual ~StreamDetailsManagerProtocol() = default;
    // Index 0 is the current speaker, then the other participants in roster order.
    virtual std::shared_ptr<StreamDetailsProtocol> streamDetails(int index) = 0;
};

class StreamDetailsManager final : public StreamDetailsManagerProtocol {
public:
    StreamDetailsManager(std::shared_ptr<const talvo::Property<ParticipantList>> participants,
                         std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> dominantSpeaker)
        : _participants(std::move(participants))
        , _dominantSpeaker(std::move(dominantSpeaker))
    {
    }
    std::shared_ptr<StreamDetailsProtocol> streamDetails(int index) override;

private:
    std::shared_ptr<const talvo::Property<ParticipantList>> _participants;
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> _dominantSpeaker;
    std::map<int, std::shared_ptr<StreamDetailsProtocol>> _details;
};

} // namespace clientcore
