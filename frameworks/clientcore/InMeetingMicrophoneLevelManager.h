#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/clientcore/MediaDeviceFeed.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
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
    // The microphone icon's scale: 0 is silence, 10 and more is full.
    virtual std::shared_ptr<const talvo::Property<int>> level() const = 0;
};

// The level of the local microphone: 0 while muted; otherwise the selected microphone's, measured by
// the media layer while the manager lives and the microphone is not muted (or what `setMeasuredLevel`
// last set). A muted microphone is not measured: its level shows nowhere.
class InMeetingMicrophoneLevelManager final : public InMeetingMicrophoneLevelManagerProtocol {
public:
    explicit InMeetingMicrophoneLevelManager(const std::shared_ptr<const talvo::Property<bool>>& audioMuted)
        : _level(talvo::derive(audioMuted, _measured, LocalMicrophoneLevel::level(),
                               [](bool muted, int measured, int microphone) {
                                   return muted ? 0 : std::clamp(std::max(measured, microphone), 0, 10);
                               }))
    {
        auto follow = [this, weakMuted = std::weak_ptr<const talvo::Property<bool>>(audioMuted)] {
            auto muted = weakMuted.lock();
            if (muted && !muted->value()) {
                if (!_interest)
                    _interest.emplace();
            } else {
                _interest.reset();
            }
        };
        follow();
        audioMuted->onChange(_lifetime, follow);
    }
    std::shared_ptr<const talvo::Property<int>> level() const override { return _level; }
    void setMeasuredLevel(int level) { _measured->setValue(std::clamp(level, 0, 10)); }

private:
    std::optional<LocalMicrophoneLevel::Interest> _interest;
    talvo::Lifetime _lifetime;
    std::shared_ptr<talvo::StoredProperty<int>> _measured = std::make_shared<talvo::StoredProperty<int>>(0);
    std::shared_ptr<const talvo::Property<int>> _level;
};

} // namespace clientcore
