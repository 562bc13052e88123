#include "app/sidepanel/Roster/EndpointTypeDisplay.h"

#include "frameworks/clientcore/Participant.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/drawing/Image.h"

#include <array>
#include <string_view>

namespace app {

namespace {

struct EndpointDisplay {
    std::string_view text;
    // Absent for the room names, which are never translated.
    std::optional<std::string_view> comment;
    std::string_view image;
};

constexpr std::string_view kEndpoint = "endpoint type";
constexpr std::string_view kPhone = "endpoint type - phone";
constexpr std::string_view kMobile = "endpoint type - mobile";
constexpr EndpointDisplay kRoom{"Corvana Room", std::nullopt, "endpoint_huddle"};

// By the endpoint type's position in its enumeration.
constexpr std::array<EndpointDisplay, 22> kDisplays{{
    {"Chat only", kEndpoint, "endpoint_unknown"},
    {"Skype", kEndpoint, "endpoint_unknown"},
    {"Skype", kEndpoint, "endpoint_unknown"},
    {"Google video chat", kEndpoint, "endpoint_unknown"},
    {"Microsoft Lync", kEndpoint, "endpoint_unknown"},
    {"Room system (H.323)", kEndpoint, "endpoint_room_system"},
    {"Phone", kPhone, "endpoint_phone"},
    {"Phone", kPhone, "endpoint_phone"},
    {"Browser", kEndpoint, "endpoint_browser"},
    {"Room system (SIP)", kEndpoint, "endpoint_room_system"},
    {"Cisco Jabber", kEndpoint, "endpoint_room_system"},
    {"Cisco TelePresence", kEndpoint, "endpoint_room_system"},
    {"Mobile", kMobile, "endpoint_mobile"},
    {"Mobile", kMobile, "endpoint_mobile"},
    {"Browser (WebRTC)", kEndpoint, "endpoint_browser"},
    {"Corvana App", "endpoint type - Ostrel", "endpoint_web"},
    {"Corvana app", "endpoint type - Zelk", "endpoint_web"},
    kRoom,
    kRoom,
    kRoom,
    kRoom,
    {"Unknown", "An indication of something that is not known - endpoint type, name and call details",
     "endpoint_unknown"},
}};

const EndpointDisplay& displayOf(clientcore::ParticipantEndpointType type)
{
    auto index = static_cast<std::size_t>(type);
    return index < kDisplays.size() ? kDisplays[index] : kDisplays.back();
}

} // namespace

std::string displayString(clientcore::ParticipantEndpointType type)
{
    const auto& display = displayOf(type);
    if (!display.comment)
        return std::string(display.text);
    return foundation::localized(display.text, *display.comment);
}

std::string displayImageName(clientcore::ParticipantEndpointType type)
{
    return std::string(displayOf(type).image);
}

std::optional<std::string> displayImage(clientcore::ParticipantEndpointType type)
{
    auto name = displayImageName(type);
    if (!kit::Image::named(name))
        return std::nullopt;
    return name;
}

} // namespace app
