#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records of the local configuration file ".corvana", a JSON document that presets the app owner's
// enterprise, the preferred devices and switches that turn features off:
//
//   {"corvanaapp": {"enterprise_id": 12345,
//                   "preferred_media": {"video_in": ["Cam"], "audio_in": [...], "audio_out": [...]},
//                   "dev_args": {"disable_chat": true, "disable_content_sharing": false,
//                                "disable_remote_desktop_control": true}}}
//
// Decoding follows the standard decoder: keys are exact, unknown keys are ignored at every level, and a
// key whose value is null counts as absent. Values are read-only once decoded.
namespace app {

// The raw form of "enterprise_id": a whole JSON number within 64 bits, or else a string. At most one
// is set; a value of any other form sets neither and never fails the file.
struct IntOrString {
    std::optional<std::int64_t> integer;
    std::optional<std::string> string;

    static IntOrString decode(const nlohmann::json& value);
    // The number, else the string read as a decimal integer (an optional sign, then digits only, within
    // 64 bits), else nothing.
    std::optional<std::int64_t> enterpriseID() const;
};

// Devices by name, most preferred first. Keys "video_in", "audio_in", "audio_out".
struct PreferredDevices {
    std::optional<std::vector<std::string>> cameras;
    std::optional<std::vector<std::string>> microphones;
    std::optional<std::vector<std::string>> speakers;
};

// Switches that turn features off. Keys "disable_chat", "disable_content_sharing",
// "disable_remote_desktop_control"; each must be JSON true or false.
struct FeatureOverrides {
    std::optional<bool> disableChat;
    std::optional<bool> disableContentShare;
    std::optional<bool> disableRDC;

    // The meeting features' overrides: an entry for each switch that is true ("chat" = false,
    // "disable_content_sharing" = true, "zelk_mac_rdc" = false); false and absent switches add nothing.
    std::map<std::string, bool> asDictionary() const;
};

struct LocalConfig {
    // The keys of the file, exactly as written.
    struct CodingKeys {
        static constexpr std::string_view zelkConfig = "corvanaapp";
    };
    struct ZelkConfigKeys {
        static constexpr std::string_view enterpriseID = "enterprise_id";
        static constexpr std::string_view preferredDevices = "preferred_media";
        static constexpr std::string_view featureOverrides = "dev_args";
    };

    std::optional<std::int64_t> enterpriseID;
    std::optional<PreferredDevices> preferredDevices;
    std::optional<FeatureOverrides> featureOverrides;
    // Set when "enterprise_id" was there but of a form that gives no ID (a fraction, a Boolean, text
    // that is no integer), so that the caller can say why the file names no enterprise.
    bool hasUnusableEnterpriseID = false;

    // The whole file. Fails when it is not JSON, its top level is not an object with an object under
    // "corvanaapp", "preferred_media" or "dev_args" is not an object, a device list is not an array of
    // strings, or a switch is not true or false. The error names where it happened.
    static foundation::JsonResult<LocalConfig> decode(const foundation::Data& data);
    static foundation::JsonResult<LocalConfig> decode(const nlohmann::json& json);
};

} // namespace app
