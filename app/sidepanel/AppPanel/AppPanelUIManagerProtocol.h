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
    // While the highlights show, their unread count is kept at 0.
    virtual void setSubview(AppPanelSubview subview) = 0;
};

} // namespace app
