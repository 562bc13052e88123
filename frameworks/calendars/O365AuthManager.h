#pragma once

#include "frameworks/calendars/CalendarAuthClient.h"
#include "frameworks/calendars/CalendarProvider.h"

namespace calendars {

// The Office 365 calendar's authorisation.
class O365AuthManagerProtocol : public virtual CalendarAuthProtocol {};

class O365AuthManager final : public O365AuthManagerProtocol, public CalendarAuthClient {
public:
    explicit O365AuthManager(std::shared_ptr<foundation::URLSession> urlSession)
        : CalendarAuthClient(CalendarProvider::office365, std::move(urlSession))
    {
    }
};

} // namespace calendars
