/*
 * Gives neutral bodies to part of a pure virtual interface: no participant, no cursor, flags that
 * are false, and operations that do nothing. Implementers must still override each of these
 * methods, and an override can fall back on a body here by naming the base class. The bodies share
 * no state, so no operation affects what a property getter returns.
 */
#include "app/services/RDCControllerUIManagerProtocol.h"

#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/talvo/StoredProperty.h"

namespace app {

namespace {
std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>> nobody()
{
    // The stored pointer is null but the property itself is not, so callers can read it without
    // first checking the returned pointer.
    return std::make_shared<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>>(nullptr);
}
} // namespace

std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
RDCControllerUIManagerProtocol::currentControllee() const
{
    return nobody();
}

std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
RDCControllerUIManagerProtocol::currentRequestedControllee() const
{
    return nobody();
}

std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
RDCControllerUIManagerProtocol::currentDeniedControllee() const
{
    return nobody();
}

std::shared_ptr<const talvo::Property<std::optional<std::string>>>
RDCControllerUIManagerProtocol::cursor() const
{
    // An empty optional means the shape is unknown, which differs from a present but empty name.
    return std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
}

std::shared_ptr<const talvo::Property<bool>>
RDCControllerUIManagerProtocol::isControllableProperty(const std::shared_ptr<clientcore::Participant>&) const
{
    // The participant is ignored, so the answer is false even for null.
    return std::make_shared<talvo::StoredProperty<bool>>(false);
}

std::shared_ptr<const talvo::Property<bool>>
RDCControllerUIManagerProtocol::showControlsWhileControlling() const
{
    return std::make_shared<talvo::StoredProperty<bool>>(false);
}

void RDCControllerUIManagerProtocol::requestControl(const std::shared_ptr<clientcore::Participant>&) {}
void RDCControllerUIManagerProtocol::continueRequestControl() {}
void RDCControllerUIManagerProtocol::cancelRequest() {}
void RDCControllerUIManagerProtocol::relinquishControl() {}
void RDCControllerUIManagerProtocol::dismissControlDeniedDialog() {}
void RDCControllerUIManagerProtocol::rerequestDeniedControl() {}
void RDCControllerUIManagerProtocol::dismissControlRevokedDialog() {}
void RDCControllerUIManagerProtocol::dismissControlInProgressDialog() {}
void RDCControllerUIManagerProtocol::send(const clientcore::RDCControlEvent&) {}
// The value is dropped: after passing true here, the base `showControlsWhileControlling` still
// returns a new property holding false.
void RDCControllerUIManagerProtocol::setShowControlsWhileControlling(bool) {}

} // namespace app
