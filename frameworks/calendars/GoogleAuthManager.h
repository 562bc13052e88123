#pragma once

#include "frameworks/calendars/CalendarAuthClient.h"
#include "frameworks/calendars/CalendarProvider.h"

namespace calendars {

// The Google calendar's authorisation.
class GoogleAuthManagerProtocol : public virtual CalendarAuthProtocol {};

class GoogleAuthManager final : public GoogleAuthManagerProtocol, public CalendarAuthClient {
public:
    explicit GoogleAuthManager(std::shared_ptr<foundation::URLSession> urlSession)
        : CalendarAuthClient(CalendarProvider::google, std::move(urlSession))
    {
    }
};

} // namespace calendars
