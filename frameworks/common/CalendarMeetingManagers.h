/*
 * Declares the two calendar sources of upcoming meetings, one for Google and one for Office 365,
 * behind the same source interface. Each pairs the client that loads the events with the sign-in
 * that holds the access token.
 */
#pragma once

#include "frameworks/common/UpcomingMeeting.h"

#include "frameworks/calendars/GoogleCalendarManager.h"
#include "frameworks/calendars/O365CalendarManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>

namespace common {

class CalendarAuthManagerProtocol;
class ZelkGoogleAuthManagerProtocol;
class ZelkO365AuthManagerProtocol;

// The service's meetings in a connected calendar: the events from an hour ago to two days ahead that link
// to a meeting.
class GoogleMeetingManagerProtocol : public UpcomingMeetingSourceProtocol {};
// Adds no members, but as a type of its own it lets the container register and resolve the two
// calendars separately.
class O365MeetingManagerProtocol : public UpcomingMeetingSourceProtocol {};

class GoogleMeetingManager final : public GoogleMeetingManagerProtocol {
public:
    GoogleMeetingManager(std::shared_ptr<calendars::GoogleCalendarManagerProtocol> googleCalendarManager,
                         std::shared_ptr<ZelkGoogleAuthManagerProtocol> googleAuthManager);
    void fetchUpcomingMeetings(std::function<void(std::vector<UpcomingMeeting>)> onSuccess,
                               std::function<void()> onFailure) override;

private:
    std::shared_ptr<calendars::GoogleCalendarManagerProtocol> _calendar;
    // Asked for the token at each fetch; no copy is kept here, so a renewed token is used by the
    // next fetch.
    std::shared_ptr<ZelkGoogleAuthManagerProtocol> _auth;
};

class O365MeetingManager final : public O365MeetingManagerProtocol {
public:
    O365MeetingManager(std::shared_ptr<calendars::O365CalendarManagerProtocol> o365CalendarManager,
                       std::shared_ptr<ZelkO365AuthManagerProtocol> o365AuthManager);
    void fetchUpcomingMeetings(std::function<void(std::vector<UpcomingMeeting>)> onSuccess,
                               std::function<void()> onFailure) override;

private:
    std::shared_ptr<calendars::O365CalendarManagerProtocol> _calendar;
    std::shared_ptr<ZelkO365AuthManagerProtocol> _auth;
};

} // namespace common
