/*
 * Supplies do-nothing bodies for the participant properties and operations that the interface
 * declares pure virtual. A concrete class must still override them, and reaches these bodies only
 * by a qualified call to the base.
 */
#include "app/services/RDCControlleeUIManagerProtocol.h"

#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/StoredProperty.h"

namespace app {

namespace {
std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>> nobody()
{
    // Each call makes a new property holding null, so two callers never share one and nothing here
    // changes it later.
    return std::make_shared<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>>(nullptr);
}
} // namespace

std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
RDCControlleeUIManagerProtocol::currentControlRequester() const
{
    return nobody();
}

std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
RDCControlleeUIManagerProtocol::currentControllerParticipant() const
{
    return nobody();
}

std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
RDCControlleeUIManagerProtocol::requestCancelledParticipant() const
{
    return nobody();
}

// No state is touched, so an override that only forwards here leaves the request or session as it
// was.
void RDCControlleeUIManagerProtocol::grantControl() {}
void RDCControlleeUIManagerProtocol::denyControl() {}
void RDCControlleeUIManagerProtocol::revokeControl() {}
void RDCControlleeUIManagerProtocol::dismissRequestCancelledDialog() {}
void RDCControlleeUIManagerProtocol::dismissControlEndedDialog() {}
void RDCControlleeUIManagerProtocol::openSystemPreferenceForRDC() {}

} // namespace app
