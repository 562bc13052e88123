#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {

// The audio path's trouble that the app turns into banners: a stalled audio thread, speaking while
// muted, a muted speaker and howling.
class GracefulDegradationManagerEvents final {
public:
    basecore::Event audioThreadDeadlock;
    basecore::Event speakingWhileMuted;
};

class GracefulDegradationManagerProtocol {
public:
    virtual ~GracefulDegradationManagerProtocol() = default;
    virtual const GracefulDegradationManagerEvents& events() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> speakerMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> howling() const = 0;
    virtual void turnSpeakerOn() = 0;
};

class GracefulDegradationManager final : public GracefulDegradationManagerProtocol {
public:
    const GracefulDegradationManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<bool>> speakerMuted() const override { return _speakerMuted; }
    std::shared_ptr<const talvo::Property<bool>> howling() const override { return _howling; }
    void turnSpeakerOn() override { _speakerMuted->setValue(false); }

    // Inputs of the meeting core's audio path (and of tests that simulate it).
    void reportAudioThreadDeadlock() { _events.audioThreadDeadlock.trigger(); }
    void reportSpeakingWhileMuted() { _events.speakingWhileMuted.trigger(); }
    void setSpeakerMuted(bool muted) { _speakerMuted->setValue(muted); }
    void setHowling(bool howling) { _howling->setValue(howling); }

private:
    GracefulDegradationManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<bool>> _speakerMuted =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _howling =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace clientcore
