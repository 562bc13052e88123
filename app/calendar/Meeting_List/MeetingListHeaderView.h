#pragma once

#include "app/ui/foundation/Nibbed.h"
#include "platform/kit/tables/TableCellView.h"

#include <any>
#include <memory>
#include <string_view>

namespace kit {
class TextField;
}

namespace app {

// The cell of a day header of the upcoming list. A reused cell shows the text of its new row; a row
// that is not a header leaves the text as it was.
class MeetingListHeaderView final : public kit::TableCellView {
public:
    static constexpr std::string_view NibName = "MeetingListHeaderView";
    // The identifier the list registers the nib under for header rows.
    static constexpr std::string_view identifier = "headerCell";

    static void registerNib();

    using kit::TableCellView::TableCellView;

    // Outlet.
    std::weak_ptr<kit::TextField> dateLabel;

    void setObjectValue(std::any value) override;
};

// What the Upcoming tab shows instead of the list while there is no meeting: a picture and "No upcoming
// meetings" with a line on where they come from.
class NoUpcomingMeetingView final : public kit::View {
public:
    static constexpr std::string_view NibName = "NoUpcomingMeetingView";

    static void registerNib();

    using kit::View::View;
};

} // namespace app
