/*
 * Builds the banners for smart meetings, first highlights and pinned videos. The list connects
 * three source events to its builders; start and stop share one helper, while the highlight banner
 * picks a name and carries a button that navigates to the highlights. The pinning notifications
 * are separate from those rules: callers obtain them from the two static factories. Names that are
 * missing fall back to the same localized placeholder throughout.
 */
#include "app/notifications/SmartMeetingNotificationList.h"

#include "app/services/AppPanelUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/drawing/Image.h"

namespace app {

namespace {

std::string someone()
{
    return foundation::localized("Someone", "placeholder name for another person other then self");
}

// A free function because the fields must be complete before the `UserNotification` base is
// constructed, when no `PinningNotification` members can be used yet.
UserNotification::Fields pinningFields(std::string text)
{
    UserNotification::Fields fields;
    fields.location = NotificationLocation::callControl;
    fields.timeout = BaseNotificationList::HighPriorityTimeout;
    fields.primaryText = std::move(text);
    fields.primaryTextColor = Colors::darkKnight();
    fields.icon = kit::Image::named("roster_pin_outline");
    return fields;
}

} // namespace

std::string participantDisplayName(const std::shared_ptr<clientcore::Participant>& participant)
{
    // A null participant and a participant without a name both give an empty optional and so the
    // placeholder. A name that is present but an empty string is returned as it is.
    auto name = participant ? participant->name()->value() : std::nullopt;
    return name ? *name : someone();
}

PinningNotification::PinningNotification(std::string text)
    : UserNotification(pinningFields(std::move(text)))
{
}

std::shared_ptr<PinningNotification>
PinningNotification::otherParticipantPinned(const std::shared_ptr<clientcore::Participant>& participant)
{
    // The sentence is localized first and the name inserted afterwards, so a translation can put
    // `%@` wherever its grammar needs it. "Ana" gives "Ana's video has been pinned for all
    // participants"; a null participant gives "Someone's video has been pinned for all
    // participants".
    return std::make_shared<PinningNotification>(
        foundation::Text::format(foundation::localized("%@'s video has been pinned for all participants"),
                                 participantDisplayName(participant)));
}

std::shared_ptr<PinningNotification>
PinningNotification::otherParticipantUnpinned(const std::shared_ptr<clientcore::Participant>& participant)
{
    return std::make_shared<PinningNotification>(foundation::Text::format(
        foundation::localized("%@'s video is no longer pinned"), participantDisplayName(participant)));
}

std::shared_ptr<SmartMeetingNotificationList> SmartMeetingNotificationList::create(
    std::shared_ptr<NotifierProtocol> notifier,
    std::shared_ptr<clientcore::SmartMeetingManagerProtocol> smartMeetingManager,
    std::shared_ptr<HighlightUIManagerProtocol> highlightUIManager,
    std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
    std::shared_ptr<SidePanelUIManagerProtocol> sidePanelUIManager,
    std::shared_ptr<AppPanelUIManagerProtocol> appPanelUIManager)
{
    auto list = std::make_shared<SmartMeetingNotificationList>(
        Token{}, std::move(notifier), std::move(smartMeetingManager), std::move(highlightUIManager),
        std::move(rosterManager), std::move(sidePanelUIManager), std::move(appPanelUIManager));
    // Done on the finished object, because `firstHighlightAdded` relies on `shared_from_this()`,
    // which needs an owning `shared_ptr` to exist already.
    list->registerRules();
    return list;
}

SmartMeetingNotificationList::SmartMeetingNotificationList(
    Token, std::shared_ptr<NotifierProtocol> notifier,
    std::shared_ptr<clientcore::SmartMeetingManagerProtocol> smartMeetingManager,
    std::shared_ptr<HighlightUIManagerProtocol> highlightUIManager,
    std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
    std::shared_ptr<SidePanelUIManagerProtocol> sidePanelUIManager,
    std::shared_ptr<AppPanelUIManagerProtocol> appPanelUIManager)
    : BaseNotificationList(std::move(notifier))
    , _smartMeetingManager(std::move(smartMeetingManager))
    , _highlightUIManager(std::move(highlightUIManager))
    , _rosterManager(std::move(rosterManager))
    , _sidePanelUIManager(std::move(sidePanelUIManager))
    , _appPanelUIManager(std::move(appPanelUIManager))
{
}

// This class keeps no record of earlier highlights: which one counts as the first is decided by
// the source of `firstHighlightAdded`, and each time that event fires a banner is built.
void SmartMeetingNotificationList::registerRules()
{
    using List = SmartMeetingNotificationList;
    addNotification(_smartMeetingManager->events().smartMeetingStarted, &List::smartMeetingStarted);
    addNotification(_smartMeetingManager->events().smartMeetingStopped, &List::smartMeetingStopped);
    addNotification(_highlightUIManager->highlightEvents().firstHighlightAdded, &List::firstHighlightAdded);
}

// Sets neither a button nor a close action, so the banner depends on its timeout to go away.
std::shared_ptr<UserNotification> SmartMeetingNotificationList::smartMeetingBanner(std::string text)
{
    UserNotification::Fields fields;
    fields.location = NotificationLocation::callControl;
    fields.timeout = HighPriorityTimeout;
    fields.primaryText = std::move(text);
    fields.primaryTextColor = Colors::darkKnight();
    fields.icon = kit::Image::named("highlight_hover");
    return std::make_shared<UserNotification>(std::move(fields));
}

std::shared_ptr<UserNotification> SmartMeetingNotificationList::smartMeetingStarted()
{
    return smartMeetingBanner(foundation::localized("Smart meeting and recording started"));
}

std::shared_ptr<UserNotification> SmartMeetingNotificationList::smartMeetingStopped()
{
    return smartMeetingBanner(foundation::localized("Smart meeting and recording stopped"));
}

std::shared_ptr<UserNotification>
SmartMeetingNotificationList::firstHighlightAdded(const clientcore::Highlight& highlight)
{
    // The local participant can be null, in which case the highlight is treated as someone else's.
    // If the local GUID is "7", a highlight from "7" shows "You", one from "8" named "Ana" shows
    // "Ana", and one from "8" without a name shows "Someone".
    auto self = _rosterManager->selfParticipant()->value();
    std::string name;
    if (self && self->braskGuid()->value() == highlight.participantGUID)
        name = foundation::localized("You");
    else
        name = highlight.name ? *highlight.name : someone();

    UserNotification::Fields fields;
    fields.location = NotificationLocation::sidebar;
    fields.timeout = HighPriorityTimeout;
    fields.primaryText = std::move(name);
    fields.primaryTextColor = Colors::darkKnight();
    fields.secondaryText = foundation::localized("Added a highlight");
    fields.icon = kit::Image::named("notification_highlight_star");
    // Held weakly because the button's closure lives in the banner, which may outlast this list; a
    // click after the list has gone does nothing.
    std::weak_ptr<SmartMeetingNotificationList> weak =
        std::static_pointer_cast<SmartMeetingNotificationList>(shared_from_this());
    NotificationAction view;
    view.text = foundation::Text::uppercased(foundation::localized("View"));
    view.action = [weak] {
        auto list = weak.lock();
        if (!list)
            return;
        // Both calls are needed: the first brings the apps tab to the front, the second selects
        // the screen inside it.
        list->_sidePanelUIManager->switchToTab(SidePanelTab::apps);
        // The apps tab shows the highlights in its smart-meeting screen.
        list->_appPanelUIManager->setSubview(AppPanelSubview::smartMeeting);
    };
    fields.buttonAction = std::move(view);
    // A close action that is present but has an empty callback: closing removes the banner and
    // runs nothing else. This differs from leaving the field unset.
    fields.closeAction = CloseNotificationAction{};
    return std::make_shared<UserNotification>(std::move(fields));
}

} // namespace app
