#pragma once

#include "platform/kit/touchbar/TouchBar.h"

#include <any>
#include <memory>

namespace basecore {
class Container;
}
namespace clientcore {
class MeetingJoinManagerProtocol;
class MeetingSessionProtocol;
} // namespace clientcore

namespace app {

// The moderator's three ways out: each asks the join manager to leave with the session, ending the
// meeting for everybody in five minutes, now, or not at all.
class TouchBarLeavePopoverViewModel final {
public:
    // Both services must be in the meeting container.
    explicit TouchBarLeavePopoverViewModel(std::shared_ptr<basecore::Container> container);

    void leave();
    void dropNow();
    void dropInFive();

private:
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<basecore::Container> _container;
};

// The Touch Bar of the moderator's leave popover: "End Meeting in 5 Minutes", "End Meeting Now" and
// the pink "Leave", left to right, as the centred group. Its own delegate. Main thread only.
class TouchBarLeavePopover final : public kit::TouchBar {
public:
    static std::shared_ptr<TouchBarLeavePopover>
    create(const std::shared_ptr<kit::PopoverTouchBarItem>& presentingItem,
           std::shared_ptr<basecore::Container> container);

    const std::shared_ptr<TouchBarLeavePopoverViewModel>& model() const { return _model; }
    // Closes the popover, while the item that presents it exists.
    void dismiss(const std::any& sender = {});

protected:
    std::shared_ptr<kit::TouchBarItem> makeItem(const kit::TouchBarItemIdentifier& identifier) override;

private:
    TouchBarLeavePopover() = default;

    std::weak_ptr<kit::PopoverTouchBarItem> _presentingItem;
    std::shared_ptr<TouchBarLeavePopoverViewModel> _model;
};

} // namespace app
