#include "app/services/RDCControllerUIManagerProtocol.h"

#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/StoredProperty.h"

namespace app {

namespace {
std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>> nobody()
{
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

std::shared_ptr<const talvo::Property<bool>>
RDCControllerUIManagerProtocol::isControllableProperty(const std::shared_ptr<clientcore::Participant>&) const
{
    return std::make_shared<talvo::StoredProperty<bool>>(false);
}

std::shared_ptr<const talvo::Property<bool>>
RDCControllerUIManagerProtocol::showControlsWhileControlling() const
{
    return std::make_shared<talvo::StoredProperty<bool>>(false);
}

void RDCControllerUIManagerProtocol::requestControl(const std::shared_ptr<clientcore::Participant>&) {}

void RDCControllerUIManagerProtocol::relinquishControl() {}

void RDCControllerUIManagerProtocol::cancelRequest() {}

} // namespace app
