#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

// Remote desktop control: controlling another participant's shared screen, being controlled, and
// seeing that a control session runs between two others.

namespace clientcore {

enum class RDCMouseButton { left, right, other };

// Positions run 0...65535 across the shared screen, y from the top.
struct RDCPointerEvent {
    enum class Kind { pressed, released } kind = Kind::pressed;
    double x = 0, y = 0;
    RDCMouseButton button = RDCMouseButton::left;
    int clickCount = 1;
};
struct RDCMoveEvent {
    enum class Kind { moved, dragged } kind = Kind::moved;
    double x = 0, y = 0;
};
struct RDCScrollEvent {
    double dx = 0, dy = 0;
};
struct RDCKeyEvent {
    enum class Kind { keyDown, keyUp, flagsChanged } kind = Kind::keyDown;
    std::uint16_t keyCode = 0;
    std::uint64_t modifierFlags = 0;
};
// Sent while the app is in the background: every key and button is to be released.
struct RDCReleaseAll {};
using RDCControlEvent =
    std::variant<RDCPointerEvent, RDCMoveEvent, RDCScrollEvent, RDCKeyEvent, RDCReleaseAll>;

class RDCControllerManagerEvents final {
public:
    basecore::EventWithMetadata<std::shared_ptr<Participant>> requestDenied;
    basecore::Event rdcRevoked;
};

class RDCControllerManagerProtocol {
public:
    virtual ~RDCControllerManagerProtocol() = default;
    virtual const RDCControllerManagerEvents& events() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> controlling() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>>
    requestedControllee() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>>
    currentControllee() const = 0;
    virtual void requestControl(const std::shared_ptr<Participant>& participant) = 0;
    virtual void cancelRequest() = 0;
    // Whether the participant can be asked for control: it presents and runs a program that allows it.
    virtual std::shared_ptr<const talvo::Property<bool>>
    controllability(const std::shared_ptr<Participant>& participant) const = 0;
    virtual void relinquish() = 0;
    virtual void send(const RDCControlEvent& event) = 0;
};

// The simulated participants refuse control requests (they have no desktop to give).
class RDCControllerManager final : public RDCControllerManagerProtocol,
                                   public std::enable_shared_from_this<RDCControllerManager> {
public:
    const RDCControllerManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<bool>> controlling() const override { return _controlling; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> requestedControllee() const override
    {
        return _requested;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> currentControllee() const override
    {
        return _current;
    }
    void requestControl(const std::shared_ptr<Participant>& participant) override;
    void cancelRequest() override { _requested->setValue(nullptr); }
    std::shared_ptr<const talvo::Property<bool>>
    controllability(const std::shared_ptr<Participant>& participant) const override;
    void relinquish() override;
    void send(const RDCControlEvent& event) override;
    int sentEventCount() const { return _sent; }

private:
    RDCControllerManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<bool>> _controlling =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _requested =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _current =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
    int _sent = 0;
};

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

    // Inputs of the meeting session: a participant asks for control; a participant left (its request
    // or its control ends with it).
    void controlRequested(const std::shared_ptr<Participant>& requester);
    void participantLeft(const std::shared_ptr<Participant>& participant);

private:
    void sharingChanged();

    RDCControlleeManagerEvents _events;
    std::shared_ptr<const talvo::Property<bool>> _isSharingScreen;
    talvo::UntypedProperty::Token _token{};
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

// A control session between two other participants.
class RDCBystanderManagerProtocol {
public:
    virtual ~RDCBystanderManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> sessionActive() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> controllerCallGUID() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> controlleeCallGUID() const = 0;
};

class RDCBystanderManager final : public RDCBystanderManagerProtocol {
public:
    RDCBystanderManager()
        : _active(talvo::derive(_controllerGUID, _controlleeGUID,
                                [](const std::optional<std::string>& a, const std::optional<std::string>& b) {
                                    return a.has_value() && b.has_value();
                                }))
    {
    }
    std::shared_ptr<const talvo::Property<bool>> sessionActive() const override { return _active; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> controllerCallGUID() const override
    {
        return _controllerGUID;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> controlleeCallGUID() const override
    {
        return _controlleeGUID;
    }
    void setSession(std::optional<std::string> controller, std::optional<std::string> controllee)
    {
        _controllerGUID->setValue(std::move(controller));
        _controlleeGUID->setValue(std::move(controllee));
    }

private:
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _controllerGUID =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _controlleeGUID =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::shared_ptr<const talvo::Property<bool>> _active;
};

} // namespace clientcore
