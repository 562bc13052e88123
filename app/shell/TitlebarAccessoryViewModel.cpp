#include "app/shell/TitlebarAccessoryViewModel.h"

#include "app/services/ContainerProvider.h"
#include "app/services/CustomBrandingManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/drawing/Image.h"

namespace app {

TitlebarAccessoryViewModel::TitlebarAccessoryViewModel(
    std::shared_ptr<CustomBrandingManagerProtocol> customBrandingManager)
    : _customBrandingManager(std::move(customBrandingManager))
{
    foundation::precondition(_customBrandingManager != nullptr,
                             "The title bar's logo needs the custom branding");
    _logo = talvo::passThrough(_customBrandingManager->titlebarLogo());
    _logoWrapper = talvo::makeKvoCompatible(_logo);
    static const bool reflected = foundation::reflectClass(
        "TitlebarAccessoryViewModel", foundation::StoredProperties<TitlebarAccessoryViewModel>().add(
                                          "logoWrapper", &TitlebarAccessoryViewModel::_logoWrapper));
    (void)reflected;
}

std::shared_ptr<TitlebarAccessoryViewModel> TitlebarAccessoryViewModel::fromAppContainer()
{
    return std::make_shared<TitlebarAccessoryViewModel>(
        appContainer()->resolveRequired<CustomBrandingManagerProtocol>());
}

} // namespace app
