/*
 * Publishes who controls whom in a session between two others, as two optional GUIDs and a flag
 * derived from them. setSession is the one place that changes the GUIDs; the flag has no setter
 * and follows them.
 */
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
    // Relies on the order of the fields: both GUID properties are declared before _active and so
    // exist when derive receives them. Declaring _active first would hand it pointers not yet
    // constructed.
    RDCBystanderManager()
        : _active(talvo::derive(_controllerGUID, _controlleeGUID,
                                [](const std::optional<std::string>& a, const std::optional<std::string>& b) {
                                    // Both ends are needed: a controller without a controllee
                                    // gives false.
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
    // Pass std::nullopt for both to end the session. The GUIDs are set one after the other, so at
    // a start the flag turns true only with the second.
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
