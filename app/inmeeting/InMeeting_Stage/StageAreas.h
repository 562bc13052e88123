#pragma once

#include "app/video/InMeetingLayoutUIManagerProtocol.h"

#include <optional>

namespace app {

// What decides which of the stage's areas show.
struct StageInputs {
    // Absent while no content is on the stage.
    std::optional<InMeetingContentLayout> contentLayout;
    InMeetingVideoLayout videoLayout = InMeetingVideoLayout::continuousPresence;
    bool noVideo = false;
    // The user shares something other than the whiteboard.
    bool sharingButNotWhiteboarding = false;
    // The self participant sits on a slave mixer; absent without a self participant.
    std::optional<bool> connectedToSlaveMixer;
};

// The stage's areas: the large video, the received content, the filmstrip band with its three views,
// whether the video reaches the bottom edge, and the 50/50 split.
struct StageAreas {
    bool showLargeVideo = false;
    bool showLargeContent = false;
    bool showShortFilmstripVideo = false;
    bool showLongFilmstripVideo = false;
    bool showFilmstripNoVideo = false;
    bool showFilmstrip = false;
    bool videoAndFilmstripOverlap = false;
    bool showFiftyFiftyContentAndVideo = false;
    bool operator==(const StageAreas&) const = default;
};

StageAreas stageAreasFor(const StageInputs& inputs);

} // namespace app
