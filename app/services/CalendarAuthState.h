/*
 * Defines the states of the calendar connection flow and a table that gives each one a readable
 * name. The enum and the table are parallel lists: code switches on the enumerators, while
 * rawValue turns one into its text through the table. A new state therefore needs an enumerator, a
 * table row and a larger table size.
 */
#pragma once

#include "platform/foundation/EnumTable.h"

namespace app {

// Where the calendar connection flow stands. The raw value is the position; each state shows at most one
// dialog or banner (see `CalendarAuthUIManagerProtocol`).
enum class CalendarAuthState {
    // No enumerator has an explicit value, so counting starts at 0 here and ends at 22 with
    // o365Disconnected. Inserting or reordering states shifts the number of every state after the
    // change; appending at the end leaves the existing numbers alone.
    notStarted,
    choosingService,
    authSucceededAndGoogleCalendarExtensionNeeded,
    authSucceededAndNoExtensionsNeeded,
    googleAuthFailed,
    waitingForGoogleAuthCallback,
    waitingForGoogleExtensionInstallationStatusCallback,
    advisingHowToReenableCalendar,
    doneSignedIn,
    doneNoCalendar,
    o365AddPitchIn,
    remindMeLater,
    determiningO365Eligibility,
    waitingForO365AuthCallback,
    o365AuthSucceeded,
    o365AuthFailed,
    o365MigrationFromOutlookNeeded,
    determiningO365Migration,
    fetchingMeetings,
    outlookLaunchNeeded,
    outlookAuthFailed,
    networkError,
    // The last of 23 states, which is the size given to the table below.
    o365Disconnected,
};

// The names, for log lines and tests.
inline constexpr foundation::EnumTable<CalendarAuthState, 23> kCalendarAuthStates{{{
    {CalendarAuthState::notStarted, "notStarted"},
    {CalendarAuthState::choosingService, "choosingService"},
    {CalendarAuthState::authSucceededAndGoogleCalendarExtensionNeeded,
     "authSucceededAndGoogleCalendarExtensionNeeded"},
    {CalendarAuthState::authSucceededAndNoExtensionsNeeded, "authSucceededAndNoExtensionsNeeded"},
    {CalendarAuthState::googleAuthFailed, "googleAuthFailed"},
    {CalendarAuthState::waitingForGoogleAuthCallback, "waitingForGoogleAuthCallback"},
    {CalendarAuthState::waitingForGoogleExtensionInstallationStatusCallback,
     "waitingForGoogleExtensionInstallationStatusCallback"},
    {CalendarAuthState::advisingHowToReenableCalendar, "advisingHowToReenableCalendar"},
    {CalendarAuthState::doneSignedIn, "doneSignedIn"},
    {CalendarAuthState::doneNoCalendar, "doneNoCalendar"},
    {CalendarAuthState::o365AddPitchIn, "o365AddPitchIn"},
    {CalendarAuthState::remindMeLater, "remindMeLater"},
    {CalendarAuthState::determiningO365Eligibility, "determiningO365Eligibility"},
    {CalendarAuthState::waitingForO365AuthCallback, "waitingForO365AuthCallback"},
    {CalendarAuthState::o365AuthSucceeded, "o365AuthSucceeded"},
    {CalendarAuthState::o365AuthFailed, "o365AuthFailed"},
    {CalendarAuthState::o365MigrationFromOutlookNeeded, "o365MigrationFromOutlookNeeded"},
    {CalendarAuthState::determiningO365Migration, "determiningO365Migration"},
    {CalendarAuthState::fetchingMeetings, "fetchingMeetings"},
    {CalendarAuthState::outlookLaunchNeeded, "outlookLaunchNeeded"},
    {CalendarAuthState::outlookAuthFailed, "outlookAuthFailed"},
    {CalendarAuthState::networkError, "networkError"},
    {CalendarAuthState::o365Disconnected, "o365Disconnected"},
}}};
// Gives the name, not the number: for networkError the result is "networkError", whereas casting
// the enumerator to int gives 21.
inline std::string_view rawValue(CalendarAuthState value)
{
    return kCalendarAuthStates.rawValue(value);
}

} // namespace app
