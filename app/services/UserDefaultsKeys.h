#pragma once

#include <string_view>

// The names under which the application keeps its own settings in its user defaults (the suite
// "com.corvananet.Zelk"). The stored texts are exact, case included: "LastInMeetingContentLayout" is the
// one key that begins with a capital letter. Each key is read and written by the manager that owns the
// setting; this namespace only fixes the names, so that two owners can never drift apart.
//
// Keys of the client base's own namespace, and a few keys named where they are used ("NSInitialToolTipDelay",
// "ftueShown_<location>", ...), are not listed here.
namespace app::UserDefaultsKeys {

// Boolean: whether the cluster pickers are shown.
inline constexpr std::string_view ClusterMenusVisible = "clusterMenusVisible";
// Text: the name of a release channel that replaces the one the app owner sets. Read only.
inline constexpr std::string_view OverrideReleaseChannel = "overrideReleaseChannel";
// Boolean, set true when the first meeting ends.
inline constexpr std::string_view FirstTimeLeavingMeeting = "firstTimeLeavingMeeting";
inline constexpr std::string_view HasSeenContinueWithNoAudioDialogDuringRoomPairing =
    "hasSeenContinueWithNoAudioDialogDuringRoomPairing";
inline constexpr std::string_view HasSeenContinueWithNoAudioDialog = "hasSeenContinueWithNoAudioDialog";
// Text: the lowest version the service still accepts.
inline constexpr std::string_view MinimumApplicationVersion = "minimumApplicationVersion";
// Boolean: true while an update is being installed; cleared at launch.
inline constexpr std::string_view RestartedAfterUpdate = "restartedAfterUpdate";
// Archive: the device lists whose notifications the user silenced.
inline constexpr std::string_view DoNotDisturbNotificationListsForAddedDevices =
    "doNotDisturbNotificationListsForAddedDevices";
// Boolean: the user has followed or closed the e-mail marketing invitation on this machine.
inline constexpr std::string_view LocalEmailMarketingAcknowledgement = "localEmailMarketingAcknowledgement";
// Text: the last meeting ID typed in.
inline constexpr std::string_view LastEnteredMeetingID = "lastEnteredMeetingID";
// Text: the last meeting passcode typed in. Only an older version stored it here in the clear; it now
// lives in the keychain, and a value found here is moved there (see `UserDefaultsManager`).
inline constexpr std::string_view LastEnteredPasscode = "lastEnteredPasscode";
// Text: the web URL of the last cluster chosen for a meeting.
inline constexpr std::string_view LastEnteredCluster = "lastEnteredCluster";
// Text: the web URL of the last cluster chosen for signing in.
inline constexpr std::string_view LastEnteredLoginCluster = "lastEnteredLoginCluster";
// Boolean, read only: remote desktop control ignores the service's list of refused endpoints.
inline constexpr std::string_view RDCIgnoreBlackListedOstrelEndpoint = "rdcIgnoreBlackListedOstrelEndpoint";
inline constexpr std::string_view AlwaysShowVideoAndLayoutControls = "alwaysShowVideoAndLayoutControls";
// Integer: the tab last shown in the phone-audio dialog.
inline constexpr std::string_view PhoneAudioSelectedTab = "phoneAudioSelectedTab";
// Text: the JSON of the meeting to join again after a restart; removed once used.
inline constexpr std::string_view LaunchMeetingInfo = "launchMeetingInfo";
// Archive: the frame of the floating widget.
inline constexpr std::string_view WidgetFrameSaved = "widgetFrameSaved";
// Text: the raw value of the last in-meeting content layout.
inline constexpr std::string_view LastInMeetingContentLayout = "LastInMeetingContentLayout";
// Boolean: the microphone and the speaker are chosen together.
inline constexpr std::string_view LinkMicrophoneAndSpeaker = "linkMicrophoneAndSpeaker";
inline constexpr std::string_view CoreAudioRestartRequired = "coreAudioRestartRequired";

// The device policy's lists, each an archive of a list of devices.
namespace DeviceSelection {
inline constexpr std::string_view PreviousCamerasBySelection = "previousCamerasBySelection";
inline constexpr std::string_view PreviousMicrophonesBySelection = "previousMicrophonesBySelection";
inline constexpr std::string_view PreviousSpeakersBySelection = "previousSpeakersBySelection";
// Lists of older versions, read once to migrate them.
inline constexpr std::string_view SelectedCameras = "selectedVideoCaptureDevices";
inline constexpr std::string_view SelectedMicrophones = "selectedAudioDevices";
inline constexpr std::string_view SelectedSpeakers = "selectedSpeakerDevices";
inline constexpr std::string_view PreferredCameras = "preferredCameras";
inline constexpr std::string_view PreferredMicrophones = "preferredMicrophones";
inline constexpr std::string_view PreferredSpeakers = "preferredSpeakers";
} // namespace DeviceSelection

namespace UserSession {
// Real: seconds since 1970 of the sign-in, 0 while signed out.
inline constexpr std::string_view UserLastLoginTimestamp = "userLastLoginTimestamp";
} // namespace UserSession

} // namespace app::UserDefaultsKeys
