#pragma once

#include "frameworks/basecore/Cluster.h"
#include "platform/foundation/EnumTable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace basecore {

// Whose settings the app follows: the signed-in user's enterprise (or the user's own account when it
// belongs to none), or, while nobody is signed in, the enterprise a local configuration names.
struct AppOwner {
    std::optional<std::int64_t> enterpriseID;
    Cluster cluster;
    // The signed-in user the owner was found for; absent for a configured owner.
    std::optional<std::int64_t> userID;
    bool operator==(const AppOwner&) const = default;
};

// The owner attributes the app asks for. Raw values are the service's attribute names.
enum class AttributeName {
    audioConnectionPreference,
    zelkLogoURL,
    inMeetingLogoURL,
    enterpriseLogoURL,
    customBranding
};

inline constexpr foundation::EnumTable<AttributeName, 5> kAttributeNames{{{
    {AttributeName::audioConnectionPreference, "audio_connection_preference"},
    {AttributeName::zelkLogoURL, "zelk_logo_url"},
    {AttributeName::inMeetingLogoURL, "in_meeting_logo_url"},
    {AttributeName::enterpriseLogoURL, "enterprise_logo_url"},
    {AttributeName::customBranding, "custom_branding"},
}}};
inline std::string_view rawValue(AttributeName value)
{
    return kAttributeNames.rawValue(value);
}

// The owner's audio preference; the first case applies nothing.
enum class AudioConnectionPreference { none, ask, computer, phone };

inline constexpr foundation::EnumTable<AudioConnectionPreference, 4> kAudioConnectionPreferences{{{
    {AudioConnectionPreference::none, "none"},
    {AudioConnectionPreference::ask, "ask"},
    {AudioConnectionPreference::computer, "computer"},
    {AudioConnectionPreference::phone, "phone"},
}}};
inline std::string_view rawValue(AudioConnectionPreference value)
{
    return kAudioConnectionPreferences.rawValue(value);
}

struct CustomBrandingAttribute {
    std::optional<std::string> welcomeLogoUrl;
    std::optional<std::string> signInLogoUrl;
    std::optional<std::string> appIconUrl;
    bool operator==(const CustomBrandingAttribute&) const = default;
};

// The app owner's attributes as the service answers them; only the asked ones are filled. (A meeting's
// own attributes are another type, the meeting core's.)
struct AttributeInfo {
    std::optional<AudioConnectionPreference> audioConnectionPreference;
    std::optional<std::string> zelkLogoURL;
    std::optional<std::string> inMeetingLogoURL;
    std::optional<std::string> enterpriseLogoURL;
    std::optional<CustomBrandingAttribute> customBrandingAttribute;
    bool operator==(const AttributeInfo&) const = default;
};

} // namespace basecore
