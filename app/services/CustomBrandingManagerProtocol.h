#pragma once

#include <memory>

namespace kit {
class Image;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

// The app owner's branding of the application: the images it puts in place of the application's own.
// Each image is the application's default while the owner brands nothing. Main thread only.
class CustomBrandingManagerProtocol {
public:
    virtual ~CustomBrandingManagerProtocol() = default;
    // The title bar's logo: the owner's, or the application's "corvana_ombrel_logo".
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> titlebarLogo() const = 0;
    // The welcome dialog's picture ("ftue_logo" by default).
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> welcomeLogo() const = 0;
    // The sign-in screen's logo ("logo" by default).
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> signInLogo() const = 0;
    // The application's icon ("DefaultAppIcon" by default).
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> appIcon() const = 0;
    // True when the owner's last answer carried a custom branding; false until the first answer.
    virtual std::shared_ptr<const talvo::Property<bool>> isCustomBrandingActive() const = 0;
};

} // namespace app
