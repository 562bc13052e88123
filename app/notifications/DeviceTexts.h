#pragma once

#include "frameworks/clientcore/AVDevice.h"

#include <optional>
#include <string>

namespace app {

// What device banners say of a device, by its type (camera, speaker, microphone) with the overrides
// for headsets (paired devices) and problem devices. A device without a type has empty texts and no
// icons. Icons are the names of the app's images.
std::string detectedMessage(const clientcore::AVDevice& device);
std::string noDeviceMessage(const clientcore::AVDevice& device);
std::string noDeviceMessage(clientcore::DeviceType type);
std::optional<std::string> autoSelectedIconName(const clientcore::AVDevice& device);
std::optional<std::string> defaultIconName(const clientcore::AVDevice& device);

} // namespace app
