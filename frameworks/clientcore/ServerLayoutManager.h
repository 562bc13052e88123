#pragma once

#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TentativeProperty.h"

#include <functional>
#include <memory>

namespace clientcore {

class ServerLayoutManagerEvents final {
public:
    basecore::EventWithMetadata<bool> selfParticipantIsConnectedToMixer;
    basecore::EventWithMetadata<ServerLayout> moderatorPushedLayout;
    basecore::EventWithMetadata<ServerLayout> moderatorPushedLayoutToAllParticipants;
};

// The layout the service mixes the participants' video in. A request shows at once (the property is
// tentative) and stands only if the service takes it; a layout a moderator pushes overrides it.
class ServerLayoutManagerProtocol {
public:
    static constexpr int kTentativeMS = 3000;
    virtual ~ServerLayoutManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::TentativeProperty<ServerLayout>> layout() const = 0;
    virtual void requestLayout(ServerLayout layout) = 0;
    virtual const ServerLayoutManagerEvents& events() const = 0;
};

class ServerLayoutManager final : public ServerLayoutManagerProtocol {
public:
    // `accept` decides whether the service takes a request (the simulated service ignores none unless
    // a test says so).
    explicit ServerLayoutManager(std::function<bool(ServerLayout)> accept = {})
        : _service(std::make_shared<talvo::StoredProperty<ServerLayout>>(ServerLayout::continuousPresence))
        , _layout(std::make_shared<talvo::TentativeProperty<ServerLayout>>(_service, kTentativeMS))
        , _accept(std::move(accept))
    {
    }
    std::shared_ptr<const talvo::TentativeProperty<ServerLayout>> layout() const override { return _layout; }
    void requestLayout(ServerLayout layout) override
    {
        _layout->setValue(layout);
        if (!_accept || _accept(layout))
            _service->setValue(layout);
    }
    const ServerLayoutManagerEvents& events() const override { return _events; }

    // Input of the meeting session: a moderator pushed a layout.
    void moderatorPushed(ServerLayout layout, bool toAll)
    {
        _service->setValue(layout);
        if (toAll)
            _events.moderatorPushedLayoutToAllParticipants.trigger(layout);
        else
            _events.moderatorPushedLayout.trigger(layout);
    }
    void setConnectedToMixer(bool connected) { _events.selfParticipantIsConnectedToMixer.trigger(connected); }

private:
    std::shared_ptr<talvo::StoredProperty<ServerLayout>> _service;
    std::shared_ptr<talvo::TentativeProperty<ServerLayout>> _layout;
    std::function<bool(ServerLayout)> _accept;
    ServerLayoutManagerEvents _events;
};

} // namespace clientcore
