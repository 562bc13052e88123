#include "app/session/RejoinMeetingInfo.h"

namespace app {

std::string RejoinMeetingInfo::jsonText() const
{
    nlohmann::json object = nlohmann::json::object();
    foundation::setJsonIfPresent(object, "meetingID", meetingID);
    foundation::setJsonIfPresent(object, "passcode", passcode);
    foundation::setJsonIfPresent(object, "cluster", cluster);
    foundation::setJsonIfPresent(object, "joinMode", joinMode);
    foundation::setJsonIfPresent(object, "name", name);
    return foundation::jsonText(object);
}

foundation::JsonResult<RejoinMeetingInfo> RejoinMeetingInfo::fromJsonText(std::string_view text)
{
    const auto json = foundation::parseJson(text);
    if (!json)
        return json.error();
    const auto reader = foundation::JsonObjectReader::make(json.value());
    if (!reader)
        return reader.error();
    RejoinMeetingInfo info;
    for (auto [key, member] : {std::pair{"meetingID", &info.meetingID}, std::pair{"passcode", &info.passcode},
                               std::pair{"cluster", &info.cluster}, std::pair{"joinMode", &info.joinMode},
                               std::pair{"name", &info.name}}) {
        auto decoded = reader.value().decodeIfPresent<std::string>(key);
        if (!decoded)
            return decoded.error();
        *member = std::move(decoded).value();
    }
    return info;
}

} // namespace app
