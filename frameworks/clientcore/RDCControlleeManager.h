#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace clientcore {

enum class RDCControlleeState { noSession, acceptedAwaitingShare, beingControlled };

class RDCControlleeManagerEvents final {
public:
    basecore::EventWithMetadata<std::shared_ptr<Participant>> cancelRequested;
    basecore::Event controlEnded;
};

class RDCControlleeManagerProtocol {
public:
    virtual ~RDCControlleeManagerProtocol() = default;
    virtual const RDCControlleeManagerEvents& events() const = 0;
    virtual std::shared_ptr<const talvo::Property<RDCControlleeState>> state() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> requester() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> controller() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> mousePassThrough() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> keepStopSharing() const = 0;
    virtual void accept() = 0;
    virtual void refuse() = 0;
    virtual void end() = 0;
};

class RDCControlleeManager final : public RDCControlleeManagerProtocol {
public:
    // `isSharingScreen` tells when the accepted controller can start.
    explicit RDCControlleeManager(std::shared_ptr<const talvo::Property<bool>> isSharingScreen);
    ~RDCControlleeManager() override;

    const RDCControlleeManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<RDCControlleeState>> state() const override { return _state; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> requester() const override
    {
        return _requester;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> controller() const override
    {
        return _controller;
    }
    std::shared_ptr<const talvo::Property<bool>> mousePassThrough() const override { return _passThrough; }
    std::shared_ptr<const talvo::Property<bool>> keepStopSharing() const override { return _keepStopSharing; }
    void accept() override;
    void refuse() override;
    void end() override;

    // Inputs of the meeting session: a participant asks for control; the requester withdraws; a
    // participant left (its request is withdrawn, its control ends with it).
    void controlRequested(const std::shared_ptr<Participant>& requester);
    void requestWithdrawn(const std::shared_ptr<Participant>& requester);
    void participantLeft(const std::shared_ptr<Participant>& participant);

private:
    void sharingChanged();

    RDCControlleeManagerEvents _events;
    std::shared_ptr<const talvo::Property<bool>> _isSharingScreen;
    talvo::Lifetime _lifetime;
    std::shared_ptr<talvo::StoredProperty<RDCControlleeState>> _state =
        std::make_shared<talvo::StoredProperty<RDCControlleeState>>(RDCControlleeState::noSession);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _requester =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _controller =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
    std::shared_ptr<talvo::StoredProperty<bool>> _passThrough =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _keepStopSharing =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace clientcore
