#pragma once

#include "frameworks/common/RecentMeeting.h"
#include "frameworks/common/UpcomingMeeting.h"
#include "platform/foundation/EnumTable.h"

#include <memory>
#include <optional>
#include <string_view>

namespace talvo {
template <typename T> class Property;
} // namespace talvo

namespace app {

// The meeting panel's two lists. Raw values are the texts stored in the user defaults.
enum class MeetingListTab { Upcoming, Recent };

inline constexpr foundation::EnumTable<MeetingListTab, 2> kMeetingListTabs{{{
    {MeetingListTab::Upcoming, "upcoming"},
    {MeetingListTab::Recent, "recent"},
}}};
inline std::string_view rawValue(MeetingListTab value)
{
    return kMeetingListTabs.rawValue(value);
}

// What the dashboard's meeting panel shows: the chosen tab (kept across launches) and the meeting open
// on the detail page, an upcoming or a recent one, never both. Setting one kind of meeting clears the
// other first, so observers never see both set. Main thread only.
class MeetingListUIManagerProtocol {
public:
    virtual ~MeetingListUIManagerProtocol() = default;

    virtual std::shared_ptr<const talvo::Property<MeetingListTab>> selectedTab() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<common::UpcomingMeeting>>>
    selectedUpcomingMeeting() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<common::RecentMeeting>>>
    selectedRecentMeeting() const = 0;
    // Sets the tab and stores its raw value, even when it is the tab shown.
    virtual void setSelectedTab(MeetingListTab tab) = 0;
    virtual void setSelectedUpcomingMeeting(std::optional<common::UpcomingMeeting> meeting) = 0;
    virtual void setSelectedRecentMeeting(std::optional<common::RecentMeeting> meeting) = 0;
};

} // namespace app
