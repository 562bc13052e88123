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

// The service's meetings in a connected calendar: the events of the next day that link to a meeting.
class GoogleMeetingManagerProtocol : public UpcomingMeetingSourceProtocol {};
class O365MeetingManagerProtocol : public UpcomingMeetingSourceProtocol {};

class GoogleMeetingManager final : public GoogleMeetingManagerProtocol {
public:
    GoogleMeetingManager(std::shared_ptr<calendars::GoogleCalendarManagerProtocol> googleCalendarManager,
                         std::shared_ptr<ZelkGoogleAuthManagerProtocol> googleAuthManager);
    void fetchUpcomingMeetings(std::function<void(std::vector<UpcomingMeeting>)> onSuccess,
                               std::function<void()> onFailure) override;

private:
    std::shared_ptr<calendars::GoogleCalendarManagerProtocol> _calendar;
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

// Why Outlook did not give its meetings, by position: 1st and 5th count as a load without meetings,
// 2nd and 3rd mean Outlook is not running, the 4th that the app may not control it.
enum class OutlookMeetingManagerV2Error {
    noCalendar,
    outlookNotRunning,
    outlookNotResponding,
    notAllowedToControlOutlook,
    outlookNotInstalled,
};

enum class OutlookErrorV2 { notInstalled, notDetermined, denied };

// The Outlook desktop program, which this desktop does not have: it is never installed here, so the
// manager reports the fifth error and no meetings.
class OutlookClientV2Protocol {
public:
    virtual ~OutlookClientV2Protocol() = default;
    virtual bool isOutlookInstalled() const = 0;
    // Whether the app may control Outlook; `prompt` false asks without prompting the user.
    virtual std::optional<OutlookErrorV2> checkAutomationPermission(bool prompt, bool& allowed) const = 0;
    // Starts Outlook; the completion runs once Outlook runs, on any queue. Here it cannot start.
    virtual std::optional<OutlookErrorV2> launchOutlook(std::function<void()> completion) = 0;
};

class OutlookClientV2 final : public OutlookClientV2Protocol {
public:
    OutlookClientV2() = default;
    bool isOutlookInstalled() const override { return false; }
    std::optional<OutlookErrorV2> checkAutomationPermission(bool prompt, bool& allowed) const override;
    std::optional<OutlookErrorV2> launchOutlook(std::function<void()> completion) override;
};

class OutlookMeetingManagerV2Protocol : public UpcomingMeetingSourceProtocol {
public:
    virtual bool isOutlookInstalled() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<OutlookMeetingManagerV2Error>>>
    error() const = 0;
};

class OutlookMeetingManagerV2 final : public OutlookMeetingManagerV2Protocol {
public:
    OutlookMeetingManagerV2(std::shared_ptr<OutlookClientV2Protocol> outlookClient,
                            std::shared_ptr<CalendarAuthManagerProtocol> calendarAuthManager);
    bool isOutlookInstalled() const override { return _client->isOutlookInstalled(); }
    std::shared_ptr<const talvo::Property<std::optional<OutlookMeetingManagerV2Error>>> error() const override
    {
        return _error;
    }
    void fetchUpcomingMeetings(std::function<void(std::vector<UpcomingMeeting>)> onSuccess,
                               std::function<void()> onFailure) override;

private:
    std::shared_ptr<OutlookClientV2Protocol> _client;
    std::weak_ptr<CalendarAuthManagerProtocol> _calendarAuthManager;
    std::shared_ptr<talvo::StoredProperty<std::optional<OutlookMeetingManagerV2Error>>> _error;
};

} // namespace common
