#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// Which screen the apps tab shows.
enum class AppPanelSubview { mainAppList, breakoutSession, smartMeeting };

// The apps tab's meeting-scope state.
class AppPanelUIManagerProtocol {
public:
    virtual ~AppPanelUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<AppPanelSubview>> subview() const = 0;
    // The highlights' unread count, for the apps tab's badge.
    virtual std::shared_ptr<const talvo::Property<int>> totalUnreadCount() const = 0;
    virtual void setSubview(AppPanelSubview subview) = 0;
    // Whether the side panel is open on the apps tab. While it is and the apps tab shows the
    // highlights, their unread count is kept at 0; otherwise new highlights stay unread for the badge.
    virtual void connectAppsTabShown(std::shared_ptr<const talvo::Property<bool>> shown) = 0;
};

} // namespace app
