#pragma once

// Forward declarations of the calendar clients, for headers that only name their types.
namespace calendars {

enum class CalendarProvider;
struct CalendarTokens;
struct CalendarEvent;
class CalendarTokenRefreshHandlerProtocol;
class CalendarAuthProtocol;
class CalendarEventsProtocol;
class GoogleAuthManagerProtocol;
class GoogleCalendarManagerProtocol;
class O365AuthManagerProtocol;
class O365CalendarManagerProtocol;

} // namespace calendars
