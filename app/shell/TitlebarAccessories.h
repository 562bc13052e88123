#pragma once

#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "frameworks/talvo/Property.h"
#include "platform/kit/controllers/TitlebarAccessoryViewController.h"

#include <memory>

namespace kit {
class Image;
class ImageView;
} // namespace kit

namespace app {

class CustomBrandingManagerProtocol;
class HelpButton;

// The logo of the title bar: the custom branding's title-bar image, or the application's own
// "corvana_ombrel_logo" when no branding manager is in this build. Main thread only.
class TitlebarAccessoryViewModel final {
public:
    explicit TitlebarAccessoryViewModel(std::shared_ptr<CustomBrandingManagerProtocol> customBrandingManager);
    // With the branding manager of the app-scope container, when one is registered.
    static std::shared_ptr<TitlebarAccessoryViewModel> fromAppContainer();

    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> logoImage() const { return _logo; }
    // For the interface file's binding of the logo view.
    const std::shared_ptr<talvo::KvoCompatibleProperty>& logo() const { return _logoWrapper; }

private:
    std::shared_ptr<CustomBrandingManagerProtocol> _customBrandingManager;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _logo;
    std::shared_ptr<talvo::KvoCompatibleProperty> _logoWrapper;
};

// The left title-bar accessory: the logo, bound by the interface file to `model->logo()`.
class LeftTitlebarAccessoryViewController final : public kit::TitlebarAccessoryViewController {
public:
    LeftTitlebarAccessoryViewController();
    explicit LeftTitlebarAccessoryViewController(std::shared_ptr<TitlebarAccessoryViewModel> model);

    const std::shared_ptr<TitlebarAccessoryViewModel>& model() const { return _model; }
    // Outlet.
    std::weak_ptr<kit::ImageView> logoView;

private:
    std::shared_ptr<TitlebarAccessoryViewModel> _model;
};

// The right title-bar accessory: the help button.
class RightTitlebarAccessoryViewController final : public kit::TitlebarAccessoryViewController {
public:
    // Outlet.
    std::weak_ptr<HelpButton> helpButton;
};

} // namespace app
