#pragma once

#include "app/notifications/BaseNotificationList.h"
#include "app/notifications/UserNotification.h"

#include <memory>
#include <string>

namespace clientcore {
class Participant;
class RosterManagerProtocol;
class SmartMeetingManagerProtocol;
struct Highlight;
} // namespace clientcore

namespace app {

class AppPanelUIManagerProtocol;
class HighlightUIManagerProtocol;
class SidePanelUIManagerProtocol;

// A participant's name as the banners show it: "Someone" when the participant has none.
std::string participantDisplayName(const std::shared_ptr<clientcore::Participant>& participant);

// A video pinned or unpinned for everyone: 6 s in the call-control stack, with the pin icon.
class PinningNotification final : public UserNotification {
public:
    explicit PinningNotification(std::string text);

    static std::shared_ptr<PinningNotification>
    otherParticipantPinned(const std::shared_ptr<clientcore::Participant>& participant);
    static std::shared_ptr<PinningNotification>
    otherParticipantUnpinned(const std::shared_ptr<clientcore::Participant>& participant);
};

// The smart meeting starting and stopping, and the meeting's first highlight with VIEW, which opens the
// highlights in the side panel's apps tab. Meeting scope; main thread only.
class SmartMeetingNotificationList final : public BaseNotificationList {
    struct Token {
        explicit Token() = default;
    };

public:
    static std::shared_ptr<SmartMeetingNotificationList>
    create(std::shared_ptr<NotifierProtocol> notifier,
           std::shared_ptr<clientcore::SmartMeetingManagerProtocol> smartMeetingManager,
           std::shared_ptr<HighlightUIManagerProtocol> highlightUIManager,
           std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
           std::shared_ptr<SidePanelUIManagerProtocol> sidePanelUIManager,
           std::shared_ptr<AppPanelUIManagerProtocol> appPanelUIManager);

    SmartMeetingNotificationList(Token, std::shared_ptr<NotifierProtocol> notifier,
                                 std::shared_ptr<clientcore::SmartMeetingManagerProtocol> smartMeetingManager,
                                 std::shared_ptr<HighlightUIManagerProtocol> highlightUIManager,
                                 std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
                                 std::shared_ptr<SidePanelUIManagerProtocol> sidePanelUIManager,
                                 std::shared_ptr<AppPanelUIManagerProtocol> appPanelUIManager);

    std::shared_ptr<UserNotification> smartMeetingStarted();
    std::shared_ptr<UserNotification> smartMeetingStopped();
    std::shared_ptr<UserNotification> firstHighlightAdded(const clientcore::Highlight& highlight);

private:
    void registerRules();
    std::shared_ptr<UserNotification> smartMeetingBanner(std::string text);

    std::shared_ptr<clientcore::SmartMeetingManagerProtocol> _smartMeetingManager;
    std::shared_ptr<HighlightUIManagerProtocol> _highlightUIManager;
    std::shared_ptr<clientcore::RosterManagerProtocol> _rosterManager;
    std::shared_ptr<SidePanelUIManagerProtocol> _sidePanelUIManager;
    std::shared_ptr<AppPanelUIManagerProtocol> _appPanelUIManager;
};

} // namespace app
