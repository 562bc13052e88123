#pragma once

#include <array>

namespace app {

// The four images an app owner may brand, in the order they are loaded, saved and downloaded.
enum class CustomBrandingAssetType { titlebar, welcome, signIn, appIcon };

inline constexpr std::array<CustomBrandingAssetType, 4> kCustomBrandingAssetTypes{
    CustomBrandingAssetType::titlebar, CustomBrandingAssetType::welcome, CustomBrandingAssetType::signIn,
    CustomBrandingAssetType::appIcon};

} // namespace app
