#pragma once

#include "frameworks/calendars/CalendarClient.h"

namespace calendars {

// The Office 365 calendar: its authorisation and its events.
class O365AuthManagerProtocol : public virtual CalendarAuthProtocol {};
class O365CalendarManagerProtocol : public virtual CalendarEventsProtocol {};

class O365AuthManager final : public O365AuthManagerProtocol, public CalendarAuthClient {
public:
    explicit O365AuthManager(std::shared_ptr<foundation::URLSession> urlSession)
        : CalendarAuthClient(CalendarProvider::office365, std::move(urlSession))
    {
    }
};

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
