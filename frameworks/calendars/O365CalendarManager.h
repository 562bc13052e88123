#pragma once

#include "frameworks/calendars/CalendarEventsClient.h"
#include "frameworks/calendars/CalendarProvider.h"

namespace calendars {

// The Office 365 calendar's events.
class O365CalendarManagerProtocol : public virtual CalendarEventsProtocol {};

class O365CalendarManager final : public O365CalendarManagerProtocol, public CalendarEventsClient {
public:
    O365CalendarManager(std::shared_ptr<foundation::URLSession> urlSession,
                        std::shared_ptr<CalendarTokenRefreshHandlerProtocol> tokenRefreshHandler)
        : CalendarEventsClient(CalendarProvider::office365, std::move(urlSession),
                               std::move(tokenRefreshHandler))
    {
    }
};

} // namespace calendars
