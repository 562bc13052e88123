#pragma once

#include <optional>
#include <string>
#include <vector>

namespace foundation {
class JsonObjectReader;
}

namespace simservice {

// A device the world plugs into this machine: a camera with a test picture, a microphone with a tone
// at a level, or a speaker. Times are seconds after the program started.
struct SimulatedDevice {
    // "camera", "microphone" or "speaker".
    std::string kind;
    std::string id;
    std::string name;
    // "internal", "headset", "usb", "bluetooth" or "external".
    std::string builtInType = "internal";
    // The other half of a headset.
    std::optional<std::string> pair;
    bool isDefault = false;
    // The device misbehaves: the device lists mark it as a problem device.
    bool problem = false;
    // Cameras: a test-picture name or a "#rrggbb" colour.
    std::string pattern = "smpte";
    // Microphones: the tone's level in dBFS, or silence.
    double level = -20;
    bool silent = false;
    // Microphones: how far the level moves, in dB.
    double levelSwing = 0;
    int channels = 1;
    // When it is plugged in (at the start when absent) and unplugged (never when absent).
    std::optional<double> plugAt;
    std::optional<double> unplugAt;
};

struct DeviceSetup {
    // Whether the machine's own cameras, microphones and speakers are listed beside the simulated ones.
    bool realDevices = false;
    std::vector<SimulatedDevice> simulated;
    // False when the world has no "devices" section.
    bool present = false;
};

// The desktop's answers for camera and microphone access ("permissions" section): each status is
// "notDetermined", "denied" or "granted". Opening the privacy settings for a device grants it at the
// next refresh when `grantOnPrivacyPane` holds, as a user ticking its box would.
struct MediaPermissionSetup {
    std::string camera = "granted";
    std::string microphone = "granted";
    bool grantOnPrivacyPane = true;
    // Whether the app leads the user to the access requests with its hints ("permissionHints").
    bool permissionHints = true;
    // False when the world has no "permissions" section.
    bool present = false;
};

// The desktop's calendar programs ("desktopCalendar" section): whether the browser has, or could take,
// the calendar extension it reports on after a Google consent, and the Outlook desktop program, which
// is installed or not, running or not, and may be controlled by Corvana ("outlookAutomation":
// "notDetermined", "denied" or "granted"). Opening the settings pane for controlling Outlook grants it
// when `grantOnPermissionPane` holds (SimulatedOutlook.h).
struct DesktopCalendarSetup {
    bool browserHasCalendarExtension = false;
    bool browserSupportsCalendarExtension = false;
    bool outlookInstalled = false;
    bool outlookRunning = false;
    std::string outlookAutomation = "notDetermined";
    bool grantOnPermissionPane = true;
};

// Reads the "desktopCalendar" section. Returns an empty string or the error, naming where it is.
std::string decodeDesktopCalendar(const foundation::JsonObjectReader& section, DesktopCalendarSetup& into);

// Reads the "permissions" section. Returns an empty string or the error, naming where it is.
std::string decodePermissions(const foundation::JsonObjectReader& permissions, MediaPermissionSetup& into);

// Reads the "devices" section. Returns an empty string or the error, naming where it is.
std::string decodeDevices(const foundation::JsonObjectReader& devices, DeviceSetup& into);

} // namespace simservice
