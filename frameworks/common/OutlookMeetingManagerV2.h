#pragma once

#include "frameworks/common/OutlookClientV2.h"
#include "frameworks/common/UpcomingMeeting.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/EnumTable.h"

#include <memory>
#include <optional>

namespace common {

class CalendarAuthManagerProtocol;

// Why Outlook did not give its meetings, by position: 1st and 5th count as a load without meetings,
// 2nd and 3rd mean Outlook is not running, the 4th that the app may not control it.
enum class OutlookMeetingManagerV2Error {
    noCalendar,
    outlookNotRunning,
    outlookNotResponding,
    notAllowedToControlOutlook,
    outlookNotInstalled,
};

// The errors' names as the state dump writes them.
inline constexpr foundation::EnumTable<OutlookMeetingManagerV2Error, 5> kOutlookMeetingManagerV2ErrorNames{{{
    {OutlookMeetingManagerV2Error::noCalendar, "noCalendar"},
    {OutlookMeetingManagerV2Error::outlookNotRunning, "outlookNotRunning"},
    {OutlookMeetingManagerV2Error::outlookNotResponding, "outlookNotResponding"},
    {OutlookMeetingManagerV2Error::notAllowedToControlOutlook, "notAllowedToControlOutlook"},
    {OutlookMeetingManagerV2Error::outlookNotInstalled, "outlookNotInstalled"},
}}};
inline std::string_view caseName(OutlookMeetingManagerV2Error error)
{
    return kOutlookMeetingManagerV2ErrorNames.rawValue(error);
}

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
