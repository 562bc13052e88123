/*
 * Turns a device into the localized texts and image names its banners use. The functions work
 * alike: they read the device's type first, leave early when there is none, apply any override,
 * and then switch on the type.
 */
#include "app/notifications/DeviceTexts.h"

#include "platform/foundation/Localization.h"

namespace app {

using clientcore::DeviceType;

std::string detectedMessage(const clientcore::AVDevice& device)
{
    const auto type = device.deviceType();
    if (!type)
        return {};
    // Tested ahead of the type, so a paired microphone and a paired speaker both read as a
    // headset.
    if (device.hasPairedDevice())
        return foundation::localized("New Headset Detected");
    switch (*type) {
    case DeviceType::camera:
        return foundation::localized("New Camera Detected");
    case DeviceType::speaker:
        return foundation::localized("New Speaker Detected");
    case DeviceType::microphone:
        break;
    }
    return foundation::localized("New Microphone Detected");
}

std::string noDeviceMessage(DeviceType type)
{
    switch (type) {
    case DeviceType::camera:
        return foundation::localized("Connect a camera");
    case DeviceType::speaker:
        return foundation::localized("Connect a speaker");
    case DeviceType::microphone:
        break;
    }
    return foundation::localized("Connect a microphone");
}

std::string noDeviceMessage(const clientcore::AVDevice& device)
{
    const auto type = device.deviceType();
    if (!type)
        return {};
    // Only the microphone side of a pair asks for both parts; a paired speaker still gets "Connect
    // a speaker".
    if (*type == DeviceType::microphone && device.hasPairedDevice())
        return foundation::localized("Connect a microphone and speaker");
    return noDeviceMessage(*type);
}

std::optional<std::string> autoSelectedIconName(const clientcore::AVDevice& device)
{
    const auto type = device.deviceType();
    if (!type)
        return std::nullopt;
    switch (*type) {
    case DeviceType::camera:
        return "notification_camera_green";
    case DeviceType::speaker:
        return "notification_speaker_green";
    case DeviceType::microphone:
        break;
    }
    return "notification_microphone_green";
}

std::optional<std::string> defaultIconName(const clientcore::AVDevice& device)
{
    const auto type = device.deviceType();
    if (!type)
        return std::nullopt;
    // The order ranks the overrides: a blacklisted headset gets the red mark, not the headset
    // image.
    if (device.isBlacklisted())
        return "exclamation_red";
    if (device.hasPairedDevice())
        return "notification_headset";
    switch (*type) {
    case DeviceType::camera:
        return "notification_camera_grey";
    case DeviceType::speaker:
        return "notification_speaker_grey";
    case DeviceType::microphone:
        break;
    }
    // Microphone breaks out to this return, so the function also has a result for a value outside
    // the enumerators.
    return "notification_microphone_grey";
}

} // namespace app
