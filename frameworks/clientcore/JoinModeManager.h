#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {

class JoinModeManagerEvents final {
public:
    // A requested change of the join mode has taken effect.
    basecore::Event capabilitiesUpdated;
};

// The meeting's join mode, which changes during the meeting (to a phone, a room system, screen share
// only). Meeting scope only.
class JoinModeManagerProtocol {
public:
    virtual ~JoinModeManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<JoinMode>> joinMode() const = 0;
    virtual void setJoinMode(JoinMode mode) = 0;
    virtual const JoinModeManagerEvents& events() const = 0;
    // The join flow's requests, each a join-mode change.
    void requestComputerAudio() { setJoinMode(JoinMode::Case::allCapabilities); }
    void requestPhoneAudio() { setJoinMode(JoinMode::Case::connectingPhone); }
    void notePhoneSetUp() { setJoinMode(JoinMode::Case::phone); }
    void switchToScreenShareOnly() { setJoinMode(JoinMode::Case::screenShareOnly); }
};

class JoinModeManager final : public JoinModeManagerProtocol {
public:
    explicit JoinModeManager(JoinMode initial)
        : _joinMode(std::make_shared<talvo::StoredProperty<JoinMode>>(initial))
    {
    }
    std::shared_ptr<const talvo::Property<JoinMode>> joinMode() const override { return _joinMode; }
    void setJoinMode(JoinMode mode) override
    {
        if (_joinMode->setValue(mode))
            _events.capabilitiesUpdated.trigger();
    }
    const JoinModeManagerEvents& events() const override { return _events; }

private:
    std::shared_ptr<talvo::StoredProperty<JoinMode>> _joinMode;
    JoinModeManagerEvents _events;
};

} // namespace clientcore
