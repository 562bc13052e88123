#pragma once

#include "frameworks/api/QACError.h"
#include "frameworks/api/ServiceSupport.h"
#include "frameworks/calendars/CalendarProvider.h"
#include "platform/foundation/Time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace api {
class RESTClient;
}
namespace foundation {
class URLSession;
}

namespace calendars {

// One event of the user's calendar.
struct CalendarEvent {
    std::string id;
    std::string title;
    foundation::WallTime start{};
    foundation::WallTime end{};
    // The meeting the invitation links to, when the vendor's event names one.
    std::optional<std::string> meetingID;
    std::optional<std::string> joinURL;
    std::optional<std::string> organizer;
    std::vector<std::string> attendees;
};

// Renews a calendar account's access token when the vendor refused it: the shared services' calendar
// sign-in managers conform. `completion` runs once, on the main thread, with the new access token or
// nothing when the account must sign in again.
class CalendarTokenRefreshHandlerProtocol {
public:
    virtual ~CalendarTokenRefreshHandlerProtocol() = default;
    virtual void
    refreshCalendarToken(std::function<void(std::optional<std::string> accessToken)> completion) = 0;
};

// The vendor's calendar: the events of a time range. A refused access token is renewed once through the
// refresh handler.
class CalendarEventsProtocol {
public:
    virtual ~CalendarEventsProtocol() = default;
    virtual CalendarProvider provider() const = 0;
    virtual void getEvents(const std::string& accessToken, foundation::WallTime from, foundation::WallTime to,
                           api::SuccessHandler<std::vector<CalendarEvent>> onSucceed,
                           api::FailureHandler onFail) = 0;
};

// Made as shared objects: a request that waits for a token refresh holds its client weakly.
class CalendarEventsClient : public virtual CalendarEventsProtocol,
                             public std::enable_shared_from_this<CalendarEventsClient> {
public:
    CalendarEventsClient(CalendarProvider provider, std::shared_ptr<foundation::URLSession> urlSession,
                         std::shared_ptr<CalendarTokenRefreshHandlerProtocol> tokenRefreshHandler);
    ~CalendarEventsClient() override;

    CalendarProvider provider() const override { return _provider; }
    void getEvents(const std::string& accessToken, foundation::WallTime from, foundation::WallTime to,
                   api::SuccessHandler<std::vector<CalendarEvent>> onSucceed,
                   api::FailureHandler onFail) override;

private:
    void send(const std::string& accessToken, foundation::WallTime from, foundation::WallTime to,
              api::SuccessHandler<std::vector<CalendarEvent>> onSucceed, api::FailureHandler onFail,
              bool mayRefresh);

    CalendarProvider _provider;
    std::shared_ptr<api::RESTClient> _client;
    std::weak_ptr<CalendarTokenRefreshHandlerProtocol> _tokenRefreshHandler;
};

} // namespace calendars
