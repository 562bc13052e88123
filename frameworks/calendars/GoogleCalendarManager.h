#pragma once

#include "frameworks/calendars/CalendarEventsClient.h"
#include "frameworks/calendars/CalendarProvider.h"

namespace calendars {

// The Google calendar's events.
class GoogleCalendarManagerProtocol : public virtual CalendarEventsProtocol {};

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
