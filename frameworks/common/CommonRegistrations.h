#pragma once

namespace basecore {
class Container;
}

namespace common {

// The registrations of the shared managers in the app container, one function per subsystem.

// The upcoming and recent meeting lists and the meeting managers that feed them.
void registerMeetingListServices(basecore::Container& container);
// The calendars' sign-ins and clients.
void registerCalendarServices(basecore::Container& container);
// The monitors that tell the other programs of the sign-in state and the branding. With
// `followsOtherProgramsSession` (the menu-bar helper) the session is read again on the other program's
// sign-ins, sign-outs and renewals.
void registerMonitorServices(basecore::Container& container, bool followsOtherProgramsSession);

} // namespace common
