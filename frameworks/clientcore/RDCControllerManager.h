#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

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
    // The pointer shape the controlled desktop shows, by the kit's cursor name; absent while unknown.
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> cursor() const
    {
        return std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    }
    virtual void requestControl(const std::shared_ptr<Participant>& participant) = 0;
    virtual void cancelRequest() = 0;
    // Whether the participant can be asked for control: it presents and runs a program that allows it.
    virtual std::shared_ptr<const talvo::Property<bool>>
    controllability(const std::shared_ptr<Participant>& participant) const = 0;
    virtual void relinquish() = 0;
    virtual void send(const RDCControlEvent& event) = 0;
};

// The controlling side over the meeting service. Without a service to ask, every request is refused a
// second later.
class RDCControllerManager final : public RDCControllerManagerProtocol,
                                   public std::enable_shared_from_this<RDCControllerManager> {
public:
    struct Service {
        // Asks the participant; `answer` runs once, on the main thread, with its yes or no.
        std::function<void(const std::shared_ptr<Participant>&, std::function<void(bool)>)> request;
        std::function<void()> end;
        std::function<void(const RDCControlEvent&)> send;
    };
    RDCControllerManager() = default;
    explicit RDCControllerManager(Service service)
        : _service(std::move(service))
    {
    }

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
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> cursor() const override
    {
        return _cursor;
    }
    void requestControl(const std::shared_ptr<Participant>& participant) override;
    void cancelRequest() override { _requested->setValue(nullptr); }
    std::shared_ptr<const talvo::Property<bool>>
    controllability(const std::shared_ptr<Participant>& participant) const override;
    void relinquish() override;
    void send(const RDCControlEvent& event) override;
    int sentEventCount() const { return _sent; }

    // Inputs of the meeting session: the controlled participant took the control back, or its desktop
    // is gone (it stopped sharing or left), which ends the control without a word.
    void revokedByControllee();
    void controlleeGone(const std::shared_ptr<Participant>& participant);
    void setCursor(std::optional<std::string> cursor) { _cursor->setValue(std::move(cursor)); }
    // Whether remote control is allowed here at all; while it is not, nobody is controllable and a
    // request asks nobody.
    void setAllowed(bool allowed) { _allowed = allowed; }

private:
    void answer(const std::shared_ptr<Participant>& participant, bool accepted);
    void stop();

    Service _service;
    bool _allowed = true;
    RDCControllerManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<bool>> _controlling =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _requested =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _current =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _cursor =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    int _sent = 0;
};

} // namespace clientcore
