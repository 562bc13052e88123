#pragma once

#include <optional>
#include <string>

namespace clientcore {
enum class ParticipantEndpointType;
}

namespace app {

// How the roster's call details name a participant's endpoint type: its display text (translated,
// except the room names) and the name of its icon.
std::string displayString(clientcore::ParticipantEndpointType type);
std::string displayImageName(clientcore::ParticipantEndpointType type);
// The icon's name when the application has that image.
std::optional<std::string> displayImage(clientcore::ParticipantEndpointType type);

} // namespace app
