#pragma once

#include "app/services/DashboardUIManagerProtocol.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/JoinMode.h"
#include "platform/kit/Geometry.h"

#include <optional>

namespace app {

// The permission coaching dialog a dashboard shows; the audio one also serves the combined case.
enum class MediaPermissionDialog { audioWithCloseButton, videoWithCloseButton, audioAndVideoWithCloseButton };

// Which calendar-connection dialog the signed-in dashboard shows.
enum class CalendarDialog {
    outlookLaunch,
    calendarReEnableAdvice,
    googleCalendarFailure,
    outlookPermissionCoaching,
    calendarConnected,
    o365CalendarFailure,
    o365MigrationFromOutlook,
    o365ShowAddPitchIn,
    networkError,
    o365Disconnected
};

// The calendar connection flow's visibility flags, as its manager raises them.
struct CalendarDialogFlags {
    bool outlookLaunchPrompt = false;
    bool outlookPermissionCoaching = false;
    bool reenableAdvice = false;
    bool googleCalendarFailure = false;
    bool o365CalendarFailure = false;
    bool calendarSuccess = false;
    bool o365MigrationFromOutlook = false;
    bool o365AddPitchIn = false;
    bool networkError = false;
    bool o365Disconnected = false;
};

// Where the camera and microphone access tooltip sits, in points from its anchors.
struct AVAccessAlertPlacement {
    kit::CGFloat leading = 0;
    kit::CGFloat top = 0;
    bool operator==(const AVAccessAlertPlacement&) const = default;
};

// The rules both dashboards share, kept free of services so each can be checked on its own.
namespace dashboard {

// The self preview needs the camera while video is unmuted, the screen shows and its self view is on
// it, except once a screen-share-only join has begun.
bool needsVideo(bool videoMuted, bool visible, bool selfViewShown, DashboardUIState state,
                std::optional<clientcore::JoinMode> joinMode);

// The audio flag wins, then video, then the combined one.
std::optional<MediaPermissionDialog> mediaPermissionDialog(bool audio, bool video, bool audioAndVideo);

// Hidden while the mute hint shows or once the user dismissed it; otherwise shown unless both
// devices are granted.
bool avAccessAlertVisible(clientcore::PermissionsGrantStatus camera,
                          clientcore::PermissionsGrantStatus microphone, bool muteHintShowing,
                          bool dismissed);

// The first raised flag in the order of `CalendarDialogFlags` names the dialog; none, no dialog.
std::optional<CalendarDialog> calendarDialog(const CalendarDialogFlags& flags);

AVAccessAlertPlacement avAccessAlertPlacement(clientcore::PermissionsGrantStatus camera,
                                              clientcore::PermissionsGrantStatus microphone);

} // namespace dashboard
} // namespace app
