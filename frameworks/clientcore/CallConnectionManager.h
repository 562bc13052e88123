/*
 * Holds the connection state of a call in a stored property: readers observe it through the
 * protocol, while the setter exists only on the concrete class.
 */
#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {

// The call's connection: its state, which the media's health and the banners follow.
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
    // The same property object is returned each time, so observers stay attached across state
    // changes.
    std::shared_ptr<const talvo::Property<CallStates>> callState() const override { return _callState; }
    void setCallState(CallStates state) { _callState->setValue(state); }

private:
    std::shared_ptr<talvo::StoredProperty<CallStates>> _callState;
};

} // namespace clientcore
