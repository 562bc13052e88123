#include "frameworks/common/CustomBrandingMonitor.h"

#include "frameworks/basecore/AppOwnerManager.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace common {

std::shared_ptr<CustomBrandingMonitor> CustomBrandingMonitor::create(
    std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager)
{
    auto monitor = std::make_shared<CustomBrandingMonitor>(std::move(appOwnerManager),
                                                           std::move(interAppCommunicationManager));
    std::weak_ptr<CustomBrandingMonitor> weak = monitor;
    monitor->_updater.keepUpToDate({monitor->_appOwnerManager->appOwner()}, [weak] {
        if (auto self = weak.lock())
            self->refresh(true);
    });
    monitor->_observation =
        monitor->_interApp->observe(InterAppMessage::customBrandingChanged, [weak](const auto&) {
            if (auto self = weak.lock())
                self->refresh(false);
        });
    return monitor;
}

CustomBrandingMonitor::CustomBrandingMonitor(
    std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager)
    : _appOwnerManager(std::move(appOwnerManager))
    , _interApp(std::move(interAppCommunicationManager))
    , _status(std::make_shared<talvo::StoredProperty<CustomBrandingStatus>>(CustomBrandingStatus::unknown))
{
    foundation::precondition(_appOwnerManager && _interApp,
                             "CustomBrandingMonitor: an app owner and an inter-app manager");
    static const bool reflected = foundation::reflectClass(
        "CustomBrandingMonitor",
        foundation::StoredProperties<CustomBrandingMonitor>().add("status", &CustomBrandingMonitor::_status));
    (void)reflected;
}

void CustomBrandingMonitor::refresh(bool tellOtherProgram)
{
    if (!_appOwnerManager->appOwner()->value()) {
        _status->setValue(CustomBrandingStatus::noBranding);
        return;
    }
    std::weak_ptr<CustomBrandingMonitor> weak = weak_from_this();
    _appOwnerManager->requestAttributes(
        {basecore::AttributeName::customBranding},
        [weak, tellOtherProgram](const basecore::AttributeInfo& info) {
            auto self = weak.lock();
            if (!self)
                return;
            const auto& branding = info.customBrandingAttribute;
            bool branded =
                branding && (branding->welcomeLogoUrl || branding->signInLogoUrl || branding->appIconUrl);
            auto status = branded ? CustomBrandingStatus::hasBranding : CustomBrandingStatus::noBranding;
            if (self->_status->setValue(status) && tellOtherProgram)
                self->_interApp->post(InterAppMessage::customBrandingChanged);
        },
        [](const std::optional<foundation::ErrorValue>& error) {
            LOG_INFO("The app owner's branding could not be read: {}",
                     error ? error->localizedDescription() : std::string("no error"));
        });
}

} // namespace common
