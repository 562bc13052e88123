#pragma once

#include "frameworks/clientcore/AVDevice.h"

#include <optional>
#include <string>

namespace app {

// What a device is shown as: its name, followed for the computer's own audio devices by the kind of
// built-in input or output ("Built-in Output (Headphones/External Speakers)").
std::optional<std::string> displayName(clientcore::BuiltInAudioInputType type);
std::optional<std::string> displayName(clientcore::BuiltInAudioOutputType type);
std::string displayName(const clientcore::AVDevice& device);
// "none" for no device, as the device policy logs it.
std::string displayNameOrNone(const std::shared_ptr<clientcore::AVDevice>& device);

} // namespace app
