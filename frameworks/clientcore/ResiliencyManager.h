#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/DerivedProperty.h"

#include <memory>

namespace clientcore {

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

} // namespace clientcore
