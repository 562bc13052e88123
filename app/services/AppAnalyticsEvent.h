/*
 * Turns one macro list of (case, name) pairs into a closed set of typed analytics events. The list
 * is expanded three times here, into the enumerators, the constants' declarations and their
 * definitions, and twice in the source file, into the table of names and the array of all cases.
 * Each expansion keeps the list's order, so a case's number, its place in the array and the index
 * of its name agree. An event stores only its case; name, equality and hash are worked out from
 * it. A new event is therefore one new line in the list, plus the stated count of 94.
 */
#pragma once

#include "frameworks/basecore/AnalyticsProperty.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The app's analytics events, each as (case, the event name sent). The name is the case's own except
// for the close of a device notification and the permission coachings, whose names the analytics
// dashboards have always known.
#define CORVANA_APP_ANALYTICS_EVENTS(X)                                                                      \
    X(appLaunched, "appLaunched")                                                                            \
    X(appQuit, "appQuit")                                                                                    \
    X(videoToggled, "videoToggled")                                                                          \
    X(audioToggled, "audioToggled")                                                                          \
    X(userSignedIn, "userSignedIn")                                                                          \
    X(userSignedOut, "userSignedOut")                                                                        \
    X(meetingTimeZero, "meetingTimeZero")                                                                    \
    X(meetingInfoReceived, "meetingInfoReceived")                                                            \
    X(meetingConnectionInitiated, "meetingConnectionInitiated")                                              \
    X(meetingConnectionSuccess, "meetingConnectionSuccess")                                                  \
    X(meetingEnded, "meetingEnded")                                                                          \
    X(audioRtpStopped, "audioRtpStopped")                                                                    \
    X(audioRtpRecovered, "audioRtpRecovered")                                                                \
    X(videoRtpStopped, "videoRtpStopped")                                                                    \
    X(videoRtpRecovered, "videoRtpRecovered")                                                                \
    X(contentRtpStopped, "contentRtpStopped")                                                                \
    X(contentRtpRecovered, "contentRtpRecovered")                                                            \
    X(meetingReconnecting, "meetingReconnecting")                                                            \
    X(startedReceivingContent, "startedReceivingContent")                                                    \
    X(stoppedReceivingContent, "stoppedReceivingContent")                                                    \
    X(contentLayoutChanged, "contentLayoutChanged")                                                          \
    X(contentZoomed, "contentZoomed")                                                                        \
    X(appFullscreened, "appFullscreened")                                                                    \
    X(qualitySurveyResponse, "qualitySurveyResponse")                                                        \
    X(tnpsSurveyResponse, "tnpsSurveyResponse")                                                              \
    X(scaleVideoToFitViewToggled, "scaleVideoToFitViewToggled")                                              \
    X(deviceSelected, "deviceSelected")                                                                      \
    X(deviceSelectedClose, "deviceSelected_close")                                                           \
    X(personalMeetingInfoCopied, "personalMeetingInfoCopied")                                                \
    X(menuletJoinByMeetingIdClicked, "menuletJoinByMeetingIdClicked")                                        \
    X(screenShareFlowStarted, "screenShareFlowStarted")                                                      \
    X(screenShareFlowCompleted, "screenShareFlowCompleted")                                                  \
    X(screenShareStopped, "screenShareStopped")                                                              \
    X(appFocusedWithMeetingInClipboard, "appFocusedWithMeetingInClipboard")                                  \
    X(userSavedInitialMutePreferences, "userSavedInitialMutePreferences")                                    \
    X(userChangedMutePreferences, "userChangedMutePreferences")                                              \
    X(userChangedAudioConnectionPreferences, "userChangedAudioConnectionPreferences")                        \
    X(userChangedCalendarPreferences, "userChangedCalendarPreferences")                                      \
    X(userSelectedCalendarPreferences, "userSelectedCalendarPreferences")                                    \
    X(preferenceReminderClicked, "preferenceReminderClicked")                                                \
    X(ultimateJoinScreenShown, "ultimateJoinScreenShown")                                                    \
    X(ultimateJoinButtonClicked, "ultimateJoinButtonClicked")                                                \
    X(annotationStarted, "annotationStarted")                                                                \
    X(whiteboardingStarted, "whiteboardingStarted")                                                          \
    X(preferredDevicesViewShown, "preferredDevicesViewShown")                                                \
    X(preferredDevicesViewResponse, "preferredDevicesViewResponse")                                          \
    X(changedJoinMode, "changedJoinMode")                                                                    \
    X(switchedToScreenShareOnlyFromJoiningScreen, "switchedToScreenShareOnlyFromJoiningScreen")              \
    X(audioConnectionSelected, "audioConnectionSelected")                                                    \
    X(audioConnectionSwitched, "audioConnectionSwitched")                                                    \
    X(alreadyOnThePhoneSelected, "alreadyOnThePhoneSelected")                                                \
    X(phonePaired, "phonePaired")                                                                            \
    X(windowSizeOnMeetingJoin, "windowSizeOnMeetingJoin")                                                    \
    X(gdprLinkSelected, "gdprLinkSelected")                                                                  \
    X(audioOptionX, "audioOptionX")                                                                          \
    X(audioOptionXConfirmation, "audioOptionXConfirmation")                                                  \
    X(audioOptionXCancel, "audioOptionXCancel")                                                              \
    X(zelkMicBugPrompt, "zelkMicBugPrompt")                                                                  \
    X(zelkMicBugRestart, "zelkMicBugRestart")                                                                \
    X(zelkMicBugContinueWithNoAudio, "zelkMicBugContinueWithNoAudio")                                        \
    X(zelkMicBugContinueWithPhone, "zelkMicBugContinueWithPhone")                                            \
    X(joinOptionClick, "joinOptionClick")                                                                    \
    X(videoLayoutChanged, "videoLayoutChanged")                                                              \
    X(sliderChanged, "sliderChanged")                                                                        \
    X(speakerMutedNotificationClosed, "speakerMutedNotificationClosed")                                      \
    X(unmuteSpeakerFromNotification, "unmuteSpeakerFromNotification")                                        \
    X(audioCoachingShown, "MacOSAudioCoachingDialog")                                                        \
    X(audioCoachingX, "MacOSAudioCoachingX")                                                                 \
    X(audioCoachingChangeAudio, "MacOSAudioCoachingChangeAudio")                                             \
    X(audioCoachingSystemPreferences, "MacOSAudioCoachingSystemPreferences")                                 \
    X(videoCoachingShown, "MacOSVideoCoachingDialog")                                                        \
    X(videoCoachingX, "MacOSVideoCoachingX")                                                                 \
    X(videoCoachingNoVideo, "MacOSVideoCoachingNoVideo")                                                     \
    X(videoCoachingSystemPreferences, "MacOSVideoCoachingSystemPreferences")                                 \
    X(audioVideoCoachingShown, "MacOSAudioVideoCoaching")                                                    \
    X(audioVideoCoachingChangeAudio, "MacOSAudioVideoCoachingChangeAudio")                                   \
    X(audioVideoCoachingSystemPreferences, "MacOSAudioVideoCoachingSystemPreferences")                       \
    X(audioVideoCoachingX, "MacOSAudioVideoCoachingX")                                                       \
    X(rdcPermissionsCoachingShown, "MacOSRDCCoaching")                                                       \
    X(rdcSystemPreferences, "MacOSRDCSystemPreferences")                                                     \
    X(rdcCoachingDenied, "MacOSRDCCoachingDenied")                                                           \
    X(outlookCoachingShown, "MacOSOutlookCoaching")                                                          \
    X(outlookSystemPreferences, "MacOSOutlookSystemPreferences")                                             \
    X(outlookCoachingX, "MacOSOutlookCoachingX")                                                             \
    X(restartAppFromCoachingDialog, "MacOSRestartFromCoaching")                                              \
    X(pairWithRoomSystem, "pairWithRoomSystem")                                                              \
    X(joinWithRoomSystemDialogClosed, "joinWithRoomSystemDialogClosed")                                      \
    X(reconnectRoomSystem, "reconnectRoomSystem")                                                            \
    X(shareComputerSoundStarted, "shareComputerSoundStarted")                                                \
    X(shareComputerSoundStopped, "shareComputerSoundStopped")                                                \
    X(audioInstallationCancel, "audioInstallationCancel")                                                    \
    X(audioInstallationInstallNow, "audioInstallationInstallNow")                                            \
    X(howlingNotificationAudioDisabled, "howlingNotificationAudioDisabled")                                  \
    X(howlingNotificationUserDismissed, "howlingNotificationUserDismissed")

namespace app {

// The closed vocabulary of events the app records: every part of the app passes one of these constants
// (`AppAnalyticsEvent::appQuit`) to `basecore::Analytics`, so all of them speak the same names.
class AppAnalyticsEvent final : public basecore::AnalyticsEvent {
public:
    // The enumerators take their numbers from the list, from 0 for appLaunched and 1 for appQuit
    // up to 93 for howlingNotificationUserDismissed. A line inserted in the middle shifts every
    // number after it, so the numbers hold only within one build. Anything stored or sent should
    // use the name, which does not depend on the position.
    enum class Case {
// Uses the case and drops the name: X(deviceSelectedClose, "deviceSelected_close") becomes
// `deviceSelectedClose,`. The comma left after the last enumerator is allowed. Helper macros like
// this one are undefined right after use, so they do not leak into the files that include this
// header.
#define CORVANA_APP_ANALYTICS_CASE(c, raw) c,
        CORVANA_APP_ANALYTICS_EVENTS(CORVANA_APP_ANALYTICS_CASE)
#undef CORVANA_APP_ANALYTICS_CASE
    };

    // Not explicit, so a bare `Case` converts to an event; the array of all cases is filled that
    // way. There is no default constructor, so an event cannot exist without a case. A `Case` made
    // by casting an integer must lie within 0 to 93, because rawValue() uses it as an index
    // without a check.
    constexpr AppAnalyticsEvent(Case value)
        : _value(value)
    {
    }

// Only declared here: the class is still incomplete inside its own body, so a member of its own
// type cannot be defined yet, and the definitions follow below the class. The constants may share
// their names with the enumerators because `Case` is a scoped enum: `AppAnalyticsEvent::appQuit`
// is an event, `AppAnalyticsEvent::Case::appQuit` its case.
#define CORVANA_APP_ANALYTICS_CONSTANT(c, raw) static const AppAnalyticsEvent c;
    // No semicolon follows, as the helper macro already ends each declaration with one.
    CORVANA_APP_ANALYTICS_EVENTS(CORVANA_APP_ANALYTICS_CONSTANT)
#undef CORVANA_APP_ANALYTICS_CONSTANT

    // The event whose name is exactly `rawValue` (case-sensitive); none for any other text.
    static std::optional<AppAnalyticsEvent> fromRawValue(std::string_view rawValue);
    // Every event, in declaration order.
    static const std::array<AppAnalyticsEvent, 94>& allCases();

    // Gives the enum for use in a `switch`, which cannot take the event itself, as the class has
    // no conversion back to `Case`.
    Case value() const
    {
        return _value;
    }
    // The view points at a string literal, so it stays valid for the whole run, even after the
    // event it came from is gone. Defined in the source file, where the table of names is.
    std::string_view rawValue() const;
    // The name as code that knows only the base class sees it: the event deviceSelectedClose
    // answers "deviceSelected_close". Each call builds a new string; rawValue() gives the same
    // text without a copy.
    std::string name() const override
    {
        return std::string(rawValue());
    }

    // Compares the names, not the cases. The names in the list are all different, so the result is
    // the same as comparing cases, and it must stay so: two cases with one name would count as
    // equal here, yet hash differently, and fromRawValue would only ever find the first. A bare
    // `Case` on the right-hand side works too, through the converting constructor.
    bool operator==(const AppAnalyticsEvent& other) const
    {
        return rawValue() == other.rawValue();
    }

private:
    // The event's only state of its own. It is not const, so an event variable can be assigned
    // another event.
    Case _value;
};

// For appQuit this yields `inline const AppAnalyticsEvent
// AppAnalyticsEvent::appQuit{AppAnalyticsEvent::Case::appQuit};`. It has to be `inline`: the
// header is included by several source files, and without it each would define the same constants
// and the link would fail.
#define CORVANA_APP_ANALYTICS_DEFINITION(c, raw)                                                             \
    inline const AppAnalyticsEvent AppAnalyticsEvent::c{AppAnalyticsEvent::Case::c};
// It stands after the class's closing brace, where the type is complete. The list macro itself
// stays defined, because the source file expands it again for its two tables.
CORVANA_APP_ANALYTICS_EVENTS(CORVANA_APP_ANALYTICS_DEFINITION)
#undef CORVANA_APP_ANALYTICS_DEFINITION

} // namespace app

// Lets events serve as keys of the unordered containers without naming a hasher. As a
// specialisation of a `std` template, it stands outside namespace `app`, and it must be seen
// before the first use of such a container.
template <> struct std::hash<app::AppAnalyticsEvent> {
    std::size_t operator()(const app::AppAnalyticsEvent& event) const noexcept
    {
        // Equality goes by name and the hash by number. The two fit together because no name
        // occurs twice: equal events have the same case and so the same hash. The cast loses
        // nothing, as the numbers run from 0 to 93.
        return std::hash<int>()(static_cast<int>(event.value()));
    }
};
