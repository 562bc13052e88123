// A `qvxb` URL as a browser or another program hands it over, with the payload a meeting launch
// carries: split, then for "meeting" the base32 JSON payload decoded and its meeting API checked, as
// the launch manager does, and for "meet/id" the meeting ID and passcode segments.

#include "fuzz/FuzzInput.h"

#include "app/session/LaunchURL.h"
#include "app/session/NonstandardBase32Decoder.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/URL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    auto launch = app::LaunchURL::split(fuzz::textOf(data, size));
    if (!launch)
        return 0;
    if (launch->action == "meeting") {
        const std::string decoded = app::NonstandardBase32Decoder().decode(launch->data);
        if (foundation::jsonNestingDepth(decoded) > foundation::kMaximumJsonDepth)
            return 0;
        auto json = foundation::parseJson(decoded);
        if (!json)
            return 0;
        auto payload = foundation::JsonObjectReader::make(*json);
        if (!payload)
            return 0;
        if (auto api = payload->attempt<std::string>("meeting_api"))
            if (auto url = foundation::URL::fromString(*api))
                app::isAllowedMeetingApi(*url);
    }
    for (const auto& [name, value] : launch->params)
        if (name == "cluster")
            if (auto url = foundation::URL::fromString(value))
                app::isAllowedMeetingApi(*url);
    return 0;
}
