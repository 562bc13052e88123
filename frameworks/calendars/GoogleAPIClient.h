#pragma once

#include "frameworks/calendars/CalendarClient.h"

namespace calendars {

// The Google calendar: its authorisation and its events.
class GoogleAuthManagerProtocol : public virtual CalendarAuthProtocol {};
class GoogleCalendarManagerProtocol : public virtual CalendarEventsProtocol {};

class GoogleAuthManager final : public GoogleAuthManagerProtocol, public CalendarAuthClient {
public:
    explicit GoogleAuthManager(std::shared_ptr<foundation::URLSession> urlSession)
        : CalendarAuthClient(CalendarProvider::google, std::move(urlSession))
    {
    }
};

class GoogleCalendarManager final : public GoogleCalendarManagerProtocol, public CalendarEventsClient {
public:
    GoogleCalendarManager(std::shared_ptr<foundation::URLSession> urlSession,
                          std::shared_ptr<CalendarTokenRefreshHandlerProtocol> tokenRefreshHandler)
        : CalendarEventsClient(CalendarProvider::google, std::move(urlSession),
                               std::move(tokenRefreshHandler))
    {
    }
};

} // namespace calendars
