/*
 * Offers a moderator three ways to leave, all of which end in one call on the join manager that
 * differs only in its delay argument. The bar builds a single group of buttons when asked, each
 * wired to a view model method. Pressing one reaches the model through a weak pointer, and the
 * model passes on its session with the chosen delay. The bar also keeps a weak link to the popover
 * item presenting it, used for dismissal.
 */
#include "app/touchbar/TouchBarLeavePopover.h"

#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/Button.h"

namespace app {

namespace {
// Shares its name with a constant of the in-meeting bar but holds a different string; the unnamed
// namespace keeps the two apart.
const kit::TouchBarItemIdentifier leaveID = "com.corvananet.Zelk.TouchBarItem.leave";
const kit::TouchBarItemIdentifier dropNowID = "com.corvananet.Zelk.TouchBarItem.dropNow";
const kit::TouchBarItemIdentifier dropInFiveID = "com.corvananet.Zelk.TouchBarItem.dropInFive";
const kit::TouchBarItemIdentifier primaryControlGroup =
    "com.corvananet.Zelk.TouchBarItem.PrimaryControlGroup";
// Works out at 300, the delay in seconds.
constexpr int kFiveMinutes = 5 * 60;
} // namespace

// The first two initialisers read the container before the last one moves from it. Members are
// initialised in declaration order, so _container has to stay declared after both services.
TouchBarLeavePopoverViewModel::TouchBarLeavePopoverViewModel(std::shared_ptr<basecore::Container> container)
    : _meetingJoinManager(container->resolveRequired<clientcore::MeetingJoinManagerProtocol>())
    , _meetingSession(container->resolveRequired<clientcore::MeetingSessionProtocol>())
    , _container(std::move(container))
{
}

void TouchBarLeavePopoverViewModel::leave()
{
    // An empty optional means no end is requested for the others, whereas the 0 passed by dropNow
    // ends the meeting at once. The two must not be interchanged.
    _meetingJoinManager->leave(_meetingSession, std::nullopt);
}

void TouchBarLeavePopoverViewModel::dropNow()
{
    _meetingJoinManager->leave(_meetingSession, 0);
}

void TouchBarLeavePopoverViewModel::dropInFive()
{
    _meetingJoinManager->leave(_meetingSession, kFiveMinutes);
}

std::shared_ptr<TouchBarLeavePopover>
TouchBarLeavePopover::create(const std::shared_ptr<kit::PopoverTouchBarItem>& presentingItem,
                             std::shared_ptr<basecore::Container> container)
{
    auto bar = std::shared_ptr<TouchBarLeavePopover>(new TouchBarLeavePopover());
    bar->_model = std::make_shared<TouchBarLeavePopoverViewModel>(std::move(container));
    bar->_presentingItem = presentingItem;
    bar->setDefaultItemIdentifiers({primaryControlGroup});
    bar->setPrincipalItemIdentifier(primaryControlGroup);
    return bar;
}

void TouchBarLeavePopover::dismiss(const std::any& sender)
{
    if (auto item = _presentingItem.lock())
        item->dismissPopover(sender);
}

std::shared_ptr<kit::TouchBarItem>
TouchBarLeavePopover::makeItem(const kit::TouchBarItemIdentifier& identifier)
{
    if (identifier != primaryControlGroup)
        return nullptr;
    // The buttons' handlers hold the model weakly, so a button that outlives it does nothing when
    // pressed.
    std::weak_ptr<TouchBarLeavePopoverViewModel> weakModel = _model;
    auto make = [&](const kit::TouchBarItemIdentifier& id, const char* title,
                    void (TouchBarLeavePopoverViewModel::*action)()) {
        auto item = std::make_shared<kit::CustomTouchBarItem>(id);
        item->setView(
            kit::Button::withTitle(foundation::localized(title, ""), [weakModel, action](kit::Control&) {
                if (auto model = weakModel.lock())
                    ((*model).*action)();
            }));
        return item;
    };
    auto leave = make(leaveID, "Leave", &TouchBarLeavePopoverViewModel::leave);
    // The static cast is valid because make has just set a kit::Button as this item's view; giving
    // make another kind of view would break it.
    std::static_pointer_cast<kit::Button>(leave->view())->setBezelColor(Colors::highlightPink());
    auto dropNow = make(dropNowID, "End Meeting Now", &TouchBarLeavePopoverViewModel::dropNow);
    auto dropInFive =
        make(dropInFiveID, "End Meeting in 5 Minutes", &TouchBarLeavePopoverViewModel::dropInFive);
    // The list order places "Leave" last, although it is created first.
    return kit::GroupTouchBarItem::groupItem(identifier, {dropInFive, dropNow, leave});
}

} // namespace app
