#pragma once

#include "app/services/NotificationLocation.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class StoryboardSegue;
class View;
class ViewController;
} // namespace kit

namespace app {

// What a banner stack takes from its host's segue preparation before its view loads.
class NotificationLocationReceiver {
public:
    virtual ~NotificationLocationReceiver() = default;
    virtual void setNotificationLocation(NotificationLocation location) = 0;
};

// The storyboard of the banner stack, registered by the banners' library with its services.
inline constexpr std::string_view kNotificationStackStoryboard = "NotificationStackViewController";

// For hosts, in their segue preparation: when the destination takes a location, sets it from the
// identifier, which must be one of `allowed` ("MeetingInfo", "CallControl", "Sidebar",
// "OutOfMeeting"); any other stops the program with "Unexpected NotificationStackViewController".
// Returns whether the destination was a stack.
bool prepareNotificationStack(const kit::StoryboardSegue& segue,
                              const std::vector<std::string_view>& allowed);

// A banner stack for `host` under the embed identifier, added to `into` at its top and as wide as it
// (`into` is as tall as the banners): the segue runs through the host's `prepare`, which hands it its
// location and, for a container-passing host, the container; then the view loads. The stack's storyboard
// and the services it resolves from `container` are the program's own: a missing one is an error.
std::shared_ptr<kit::ViewController> embedNotificationStack(kit::ViewController& host,
                                                            const std::string& identifier,
                                                            const std::shared_ptr<kit::View>& into);

} // namespace app
