#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/RTPMediaStatusManager.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"

#include <memory>

namespace clientcore {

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
    Situation _last = Situation::unknown;
    MediaStatusEventEmitterEvents _events;
    talvo::Lifetime _lifetime;
};

} // namespace clientcore
