/*
 * Pure functions that turn device, permission and flow state into what a dashboard shows. They
 * keep nothing and change nothing, so equal arguments give equal results. Where several conditions
 * hold at once, the order of the tests decides which one wins.
 */
#include "app/dashboard/DashboardDerivations.h"

#include <utility>

namespace app::dashboard {

using clientcore::PermissionsGrantStatus;

bool needsVideo(bool videoMuted, bool visible, bool selfViewShown, DashboardUIState state,
                std::optional<clientcore::JoinMode> joinMode)
{
    if (videoMuted || !visible || !selfViewShown)
        return false;
    // `joinError` is not among these states, so after a failed screen-share-only join the preview
    // may use the camera again.
    const bool joining = state == DashboardUIState::transitioningToJoining ||
                         state == DashboardUIState::showingUltimateJoinScreen ||
                         state == DashboardUIState::joining;
    // A missing join mode does not count as screen-share-only: while joining, nullopt gives true
    // and `screenShareOnly` gives false.
    return !(joining && joinMode && joinMode->value() == clientcore::JoinMode::Case::screenShareOnly);
}

std::optional<MediaPermissionDialog> mediaPermissionDialog(bool audio, bool video, bool audioAndVideo)
{
    if (audio)
        return MediaPermissionDialog::audioWithCloseButton;
    if (video)
        return MediaPermissionDialog::videoWithCloseButton;
    if (audioAndVideo)
        return MediaPermissionDialog::audioAndVideoWithCloseButton;
    return std::nullopt;
}

bool avAccessAlertVisible(PermissionsGrantStatus camera, PermissionsGrantStatus microphone,
                          bool muteHintShowing, bool dismissed)
{
    if (muteHintShowing || dismissed)
        return false;
    return !(camera == PermissionsGrantStatus::granted && microphone == PermissionsGrantStatus::granted);
}

std::optional<CalendarDialog> calendarDialog(const CalendarDialogFlags& flags)
{
    // The row order is the priority: with `calendarSuccess` and `networkError` both raised,
    // `calendarConnected` is returned. The enum lists its values in a different order, which plays
    // no part here.
    const std::pair<bool, CalendarDialog> order[] = {
        {flags.outlookLaunchPrompt, CalendarDialog::outlookLaunch},
        {flags.outlookPermissionCoaching, CalendarDialog::outlookPermissionCoaching},
        {flags.reenableAdvice, CalendarDialog::calendarReEnableAdvice},
        {flags.googleCalendarFailure, CalendarDialog::googleCalendarFailure},
        {flags.o365CalendarFailure, CalendarDialog::o365CalendarFailure},
        {flags.calendarSuccess, CalendarDialog::calendarConnected},
        {flags.o365MigrationFromOutlook, CalendarDialog::o365MigrationFromOutlook},
        {flags.o365AddPitchIn, CalendarDialog::o365ShowAddPitchIn},
        {flags.networkError, CalendarDialog::networkError},
        {flags.o365Disconnected, CalendarDialog::o365Disconnected},
    };
    for (const auto& [raised, dialog] : order)
        if (raised)
            return dialog;
    return std::nullopt;
}

AVAccessAlertPlacement avAccessAlertPlacement(PermissionsGrantStatus camera,
                                              PermissionsGrantStatus microphone)
{
    // Tested before the camera alone: both devices denied gives {-2, 0}, while a denied camera
    // with a granted microphone goes on to {-29, -6}.
    if (camera != PermissionsGrantStatus::granted && microphone != PermissionsGrantStatus::granted)
        return {-2, 0};
    if (camera == PermissionsGrantStatus::denied)
        return {-29, -6};
    return {27, -6};
}

} // namespace app::dashboard
