#pragma once

#include <memory>

namespace kit {
class Image;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

// What the main window shows of the current custom branding. The branding subsystem implements it
// and adds the rest of its surface here.
class CustomBrandingManagerProtocol {
public:
    virtual ~CustomBrandingManagerProtocol() = default;
    // The title-bar image of the branding, or the application's own "corvana_ombrel_logo" without one.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> titlebarLogo() const = 0;
    // True while a custom branding is in force.
    virtual std::shared_ptr<const talvo::Property<bool>> isCustomBrandingActive() const = 0;
};

} // namespace app
