/*
 * Decides whether the device panel shows and passes the drawer's reports on to the managers. The
 * flag starts from the number of devices, may be raised later by a change in them, and is flipped
 * by `toggleDeviceSelectionDropdownsVisiblity`. The dashboard state is not kept here but handed
 * through from its manager.
 */
#include "app/dashboard/DashboardDeviceSelectionViewModel.h"

#include "app/devices/DeviceSelectionUIManager.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

#include <utility>

namespace app {

DashboardDeviceSelectionViewModel::Services
DashboardDeviceSelectionViewModel::servicesFrom(basecore::Resolver& resolver)
{
    return {resolver.resolveRequired<clientcore::AVDeviceManagerProtocol>(),
            resolver.resolveRequired<DeviceSelectionUIManagerProtocol>(),
            resolver.resolveRequired<DashboardUIManagerProtocol>()};
}

std::shared_ptr<DashboardDeviceSelectionViewModel>
DashboardDeviceSelectionViewModel::create(Services services)
{
    std::shared_ptr<DashboardDeviceSelectionViewModel> model(
        new DashboardDeviceSelectionViewModel(std::move(services)));
    // `setUp` needs `weak_from_this`, which is empty until a shared pointer owns the object, so it
    // cannot run in the constructor.
    model->setUp();
    return model;
}

DashboardDeviceSelectionViewModel::DashboardDeviceSelectionViewModel(Services services)
    : _services(std::move(services))
{
    static const bool reflected = foundation::reflectClass(
        "DashboardDeviceSelectionViewModel",
        foundation::StoredProperties<DashboardDeviceSelectionViewModel>()
            .add("greaterThanOnePossibleDeviceConfiguration",
                 &DashboardDeviceSelectionViewModel::_greaterThanOnePossibleDeviceConfiguration)
            .add("showDeviceSelectionDropdowns",
                 &DashboardDeviceSelectionViewModel::_showDeviceSelectionDropdowns));
    (void)reflected;
}

std::shared_ptr<const talvo::Property<DashboardUIState>> DashboardDeviceSelectionViewModel::state() const
{
    return _services.dashboardUIManager->state();
}

void DashboardDeviceSelectionViewModel::setUp()
{
    const auto& devices = _services.deviceManager;
    // True when at least one kind of device offers a choice: one camera, two microphones and one
    // speaker give true; one of each, or none at all, gives false.
    _greaterThanOnePossibleDeviceConfiguration =
        talvo::derive(devices->cameraDevices(), devices->microphoneDevices(), devices->speakerDevices(),
                      [](const clientcore::AVDeviceList& cameras, const clientcore::AVDeviceList& microphones,
                         const clientcore::AVDeviceList& speakers) {
                          return cameras.size() > 1 || microphones.size() > 1 || speakers.size() > 1;
                      });
    std::weak_ptr<DashboardDeviceSelectionViewModel> weakSelf = weak_from_this();
    // Can open the panel but not close it: while the panel shows, the change is ignored, so losing
    // the second microphone leaves it open.
    _greaterThanOnePossibleDeviceConfiguration->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && !self->_showDeviceSelectionDropdowns->value())
            self->_showDeviceSelectionDropdowns->setValue(
                self->_greaterThanOnePossibleDeviceConfiguration->value());
    });
    // The handler above answers changes only, so the starting value is set here.
    _showDeviceSelectionDropdowns->setValue(_greaterThanOnePossibleDeviceConfiguration->value());
}

void DashboardDeviceSelectionViewModel::toggleDeviceSelectionDropdownsVisiblity()
{
    _showDeviceSelectionDropdowns->setValue(!_showDeviceSelectionDropdowns->value());
    // Read after the flip, so opening a hidden panel tells the manager true.
    isDeviceSelectionParentContainerOpen(_showDeviceSelectionDropdowns->value());
}

// Leaves the dropdown flag alone, which lets the drawer report itself closed during a join and
// still restore the panel afterwards.
void DashboardDeviceSelectionViewModel::isDeviceSelectionParentContainerOpen(bool open)
{
    _services.deviceSelectionUIManager->setIsDeviceSelectionParentContainerOpen(open);
}

// Nothing here checks the state or catches repeated calls; the drawer limits its reports to the
// latest transition.
void DashboardDeviceSelectionViewModel::transitionToJoiningComplete()
{
    _services.dashboardUIManager->transitionToJoiningComplete();
}

void DashboardDeviceSelectionViewModel::transitionToDashboardComplete()
{
    _services.dashboardUIManager->transitionToDashboardComplete();
}

} // namespace app
