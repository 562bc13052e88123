#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

// The call's connection and the health of its media: the call state, degraded mode, the media
// streams' status and the events the app turns into banners.

namespace clientcore {

class CallConnectionManagerProtocol {
public:
    virtual ~CallConnectionManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<CallStates>> callState() const = 0;
};

class CallConnectionManager final : public CallConnectionManagerProtocol {
public:
    CallConnectionManager()
        : _callState(std::make_shared<talvo::StoredProperty<CallStates>>(CallStates::connecting))
    {
    }
    std::shared_ptr<const talvo::Property<CallStates>> callState() const override { return _callState; }
    void setCallState(CallStates state) { _callState->setValue(state); }

private:
    std::shared_ptr<talvo::StoredProperty<CallStates>> _callState;
};

// Degraded mode: the call runs on a fallback path (while it is being brought back).
class ResiliencyManagerProtocol {
public:
    virtual ~ResiliencyManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> degradedMode() const = 0;
};

class ResiliencyManager final : public ResiliencyManagerProtocol {
public:
    explicit ResiliencyManager(const std::shared_ptr<const talvo::Property<CallStates>>& callState)
        : _degraded(
              talvo::derive(callState, [](CallStates state) { return state == CallStates::reconnecting; }))
    {
    }
    std::shared_ptr<const talvo::Property<bool>> degradedMode() const override { return _degraded; }

private:
    std::shared_ptr<const talvo::Property<bool>> _degraded;
};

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

// Whether the call's media streams are up.
class RTPMediaStatusManagerProtocol {
public:
    virtual ~RTPMediaStatusManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> audioStreamsUp() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoStreamsUp() const = 0;
};

class RTPMediaStatusManager final : public RTPMediaStatusManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> audioStreamsUp() const override { return _audio; }
    std::shared_ptr<const talvo::Property<bool>> videoStreamsUp() const override { return _video; }
    void setStreamsUp(bool audio, bool video)
    {
        _audio->setValue(audio);
        _video->setValue(video);
    }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _audio =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _video =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

class MediaStatusEventEmitterEvents final {
public:
    basecore::Event someMediaStreamsAreDown;
    basecore::Event allMediaStreamsAreUp;
    basecore::Event allMediaStreamsAreDownAndCallIsReconnecting;
};

class MediaStatusEventEmitterProtocol {
public:
    virtual ~MediaStatusEventEmitterProtocol() = default;
    virtual const MediaStatusEventEmitterEvents& events() const = 0;
};

// Turns the media status and the call state into the three events, each once per change of the
// situation: some streams down, all up again, all down while the call reconnects.
class MediaStatusEventEmitter final : public MediaStatusEventEmitterProtocol {
public:
    MediaStatusEventEmitter(const std::shared_ptr<RTPMediaStatusManagerProtocol>& rtpMediaStatusManager,
                            const std::shared_ptr<CallConnectionManagerProtocol>& callConnectionManager);
    ~MediaStatusEventEmitter() override;
    const MediaStatusEventEmitterEvents& events() const override { return _events; }

private:
    enum class Situation { unknown, allUp, someDown, allDownReconnecting };
    void update();

    std::shared_ptr<const talvo::Property<Situation>> _situation;
    talvo::Lifetime _lifetime;
    Situation _last = Situation::unknown;
    MediaStatusEventEmitterEvents _events;
};

} // namespace clientcore
