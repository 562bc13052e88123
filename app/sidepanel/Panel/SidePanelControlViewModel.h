#pragma once

#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/sidepanel/Roster/SidePanelControlButton.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class MeetingSessionProtocol;
class RosterManagerProtocol;
} // namespace clientcore
namespace kit {
class Image;
}

namespace app {

class JoinFlowUIManagerProtocol;
class PrimaryControlUIManagerProtocol;

// The side panel's tab bar: each button's look from the current tab, the badges (participants, unread
// chat, unread app items), when chat and apps can be used, and the hover that keeps the call controls
// shown.
class SidePanelControlViewModel final {
public:
    // Resolves the side panel, roster, call-control, join-flow and session services of the meeting.
    explicit SidePanelControlViewModel(const std::shared_ptr<basecore::Container>& container);
    ~SidePanelControlViewModel();

    const SidePanelControlImageGroup peopleIcons;
    const SidePanelControlImageGroup chatIcons;
    const SidePanelControlImageGroup appsIcons;
    const SidePanelControlImageGroup settingsIcons;

    using Badge = std::shared_ptr<const talvo::Property<std::optional<std::string>>>;
    using State = std::shared_ptr<const talvo::Property<SidePanelControlState>>;
    const Badge& peopleBadgeValue() const { return _peopleBadgeValue; }
    const Badge& chatBadgeValue() const { return _chatBadgeValue; }
    const Badge& appsBadgeValue() const { return _appsBadgeValue; }
    const State& peopleState() const { return _peopleState; }
    const State& chatState() const { return _chatState; }
    const State& appsState() const { return _appsState; }
    const State& settingsState() const { return _settingsState; }
    std::shared_ptr<const talvo::Property<bool>> chatEnabled() const { return _chatEnabled; }
    const std::shared_ptr<const talvo::Property<bool>>& appsEnabled() const { return _appsEnabled; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> chatToolTip() const
    {
        return _chatToolTip;
    }
    std::shared_ptr<const talvo::Property<bool>> hover() const { return _hover; }

    // Opens the panel on `tab`; the tab already shown stays open.
    void switchToTab(SidePanelTab tab);
    void mouseEntered();
    void mouseExited();

    // A count below 1 gives no badge; any other count in full.
    static std::optional<std::string> unreadBadge(int count);

private:
    std::shared_ptr<SidePanelUIManagerProtocol> _uiManager;
    std::shared_ptr<clientcore::RosterManagerProtocol> _rosterManager;
    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    Badge _peopleBadgeValue;
    Badge _chatBadgeValue;
    Badge _appsBadgeValue;
    State _peopleState;
    State _chatState;
    State _appsState;
    State _settingsState;
    std::shared_ptr<talvo::StoredProperty<bool>> _chatEnabled;
    std::shared_ptr<const talvo::Property<bool>> _appsEnabled;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _chatToolTip;
    std::shared_ptr<talvo::StoredProperty<bool>> _hover =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace app
