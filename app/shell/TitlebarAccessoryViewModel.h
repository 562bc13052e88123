#pragma once

#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "frameworks/talvo/Property.h"

#include <memory>

namespace kit {
class Image;
} // namespace kit

namespace app {

class CustomBrandingManagerProtocol;

// The logo of the title bar: the custom branding's title-bar image. Main thread only.
class TitlebarAccessoryViewModel final {
public:
    explicit TitlebarAccessoryViewModel(std::shared_ptr<CustomBrandingManagerProtocol> customBrandingManager);
    // With the branding manager of the app-scope container.
    static std::shared_ptr<TitlebarAccessoryViewModel> fromAppContainer();

    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> logoImage() const { return _logo; }
    // For the interface file's binding of the logo view.
    const std::shared_ptr<talvo::KvoCompatibleProperty>& logo() const { return _logoWrapper; }

private:
    std::shared_ptr<CustomBrandingManagerProtocol> _customBrandingManager;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _logo;
    std::shared_ptr<talvo::KvoCompatibleProperty> _logoWrapper;
};

} // namespace app
