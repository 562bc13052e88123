#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {

// Degraded mode: the call runs on a fallback path (while it is being brought back, or when the service
// says so).
class ResiliencyManagerProtocol {
public:
    virtual ~ResiliencyManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> degradedMode() const = 0;
};

class ResiliencyManager final : public ResiliencyManagerProtocol {
public:
    explicit ResiliencyManager(const std::shared_ptr<const talvo::Property<CallStates>>& callState)
        : _degraded(talvo::derive(callState, _serviceDegraded, [](CallStates state, bool service) {
            return state == CallStates::reconnecting || service;
        }))
    {
    }
    std::shared_ptr<const talvo::Property<bool>> degradedMode() const override { return _degraded; }

    // Input of the meeting session: the service runs the call in degraded mode.
    void setServiceDegraded(bool degraded) { _serviceDegraded->setValue(degraded); }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _serviceDegraded =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> _degraded;
};

} // namespace clientcore
