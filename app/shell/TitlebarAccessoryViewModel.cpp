#include "app/shell/TitlebarAccessoryViewModel.h"

#include "app/services/ContainerProvider.h"
#include "app/shell/CustomBrandingManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/drawing/Image.h"

namespace app {

namespace {
constexpr const char* kDefaultTitlebarLogo = "corvana_ombrel_logo";
}

TitlebarAccessoryViewModel::TitlebarAccessoryViewModel(
    std::shared_ptr<CustomBrandingManagerProtocol> customBrandingManager)
    : _customBrandingManager(std::move(customBrandingManager))
{
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> source =
        _customBrandingManager ? _customBrandingManager->titlebarLogo() : nullptr;
    if (!source)
        source = std::make_shared<talvo::StoredProperty<std::shared_ptr<kit::Image>>>(
            kit::Image::named(kDefaultTitlebarLogo));
    _logo = talvo::passThrough(source);
    _logoWrapper = talvo::makeKvoCompatible(_logo);
}

std::shared_ptr<TitlebarAccessoryViewModel> TitlebarAccessoryViewModel::fromAppContainer()
{
    return std::make_shared<TitlebarAccessoryViewModel>(
        appContainer()->resolve<CustomBrandingManagerProtocol>());
}

} // namespace app
