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

class InMeetingMicrophoneLevelManagerProtocol {
public:
    virtual ~InMeetingMicrophoneLevelManagerProtocol() = default;
    // 0 (silence) to 100.
    virtual std::shared_ptr<const talvo::Property<int>> level() const = 0;
};

// The level of the local microphone: 0 while muted; otherwise what the media layer reports.
class InMeetingMicrophoneLevelManager final : public InMeetingMicrophoneLevelManagerProtocol {
public:
    explicit InMeetingMicrophoneLevelManager(const std::shared_ptr<const talvo::Property<bool>>& audioMuted)
        : _level(talvo::derive(audioMuted, _measured,
                               [](bool muted, int measured) { return muted ? 0 : measured; }))
    {
    }
    std::shared_ptr<const talvo::Property<int>> level() const override { return _level; }
    void setMeasuredLevel(int level) { _measured->setValue(std::clamp(level, 0, 100)); }

private:
    std::shared_ptr<talvo::StoredProperty<int>> _measured = std::make_shared<talvo::StoredProperty<int>>(0);
    std::shared_ptr<const talvo::Property<int>> _level;
};

} // namespace clientcore
