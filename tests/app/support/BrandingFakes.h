/*
 * Stands in for the custom branding with four images and an active flag, each kept in a property
 * the test can set. The getters hand out those same properties as read-only, so a value set by the
 * test reaches code that already holds one. Set the value instead of replacing the pointer, or
 * earlier holders keep the old property.
 */
#pragma once

#include "app/services/CustomBrandingManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/drawing/Image.h"

#include <memory>

namespace apptest {

// The custom branding with the application's own images, which a test may replace.
class FakeCustomBrandingManager final : public app::CustomBrandingManagerProtocol {
public:
    using ImageProperty = talvo::StoredProperty<std::shared_ptr<kit::Image>>;

    std::shared_ptr<ImageProperty> logo =
        std::make_shared<ImageProperty>(kit::Image::named("corvana_ombrel_logo"));
    std::shared_ptr<ImageProperty> welcome = std::make_shared<ImageProperty>(kit::Image::named("ftue_logo"));
    std::shared_ptr<ImageProperty> signIn = std::make_shared<ImageProperty>(kit::Image::named("logo"));
    std::shared_ptr<ImageProperty> icon =
        std::make_shared<ImageProperty>(kit::Image::named("DefaultAppIcon"));
    // Off at the start and independent of the images: replacing a logo doesn't turn it on, so a
    // test of active branding sets both.
    std::shared_ptr<talvo::StoredProperty<bool>> active =
        std::make_shared<talvo::StoredProperty<bool>>(false);

    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> titlebarLogo() const override
    {
        return logo;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> welcomeLogo() const override
    {
        return welcome;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> signInLogo() const override
    {
        return signIn;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> appIcon() const override
    {
        return icon;
    }
    std::shared_ptr<const talvo::Property<bool>> isCustomBrandingActive() const override { return active; }
};

} // namespace apptest
