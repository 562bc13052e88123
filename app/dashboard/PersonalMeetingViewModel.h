#pragma once

#include "app/join/ZelkJoinMode.h"
#include "app/ui/hints/FTUEButtonViewModel.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Analytics;
class AppOwnerFeatureManagerProtocol;
class Container;
class RoomManagerProtocol;
} // namespace basecore
namespace clientcore {
class MeetingJoinManagerProtocol;
}

namespace app {

class PasteboardProtocol;
class ZelkMeetingJoinManagerProtocol;
class ZelkRoomJoinManagerProtocol;

// The personal-meeting card of the signed-in dashboard: the room's meeting ID as shown, whether Start
// may be pressed (the room is known and no meeting runs), the copied look after a copy of the room's
// link, and the start itself. Main thread only; deferred steps hold the model weakly.
class PersonalMeetingViewModel final : public std::enable_shared_from_this<PersonalMeetingViewModel> {
public:
    struct Services {
        std::shared_ptr<ZelkRoomJoinManagerProtocol> zelkRoomJoinManager;
        std::shared_ptr<basecore::RoomManagerProtocol> roomManager;
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager;
        std::shared_ptr<PasteboardProtocol> pasteboard;
        std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> featureManager;
        std::shared_ptr<basecore::Analytics> analytics;
        // The hint flags and the application state of the card's two hints; without them the card
        // shows no hints.
        FTUEButtonViewModel::Services hints;
    };
    // Every service must be registered in `container`.
    static Services servicesFrom(basecore::Container& container);
    static std::shared_ptr<PersonalMeetingViewModel> create(Services services);
    explicit PersonalMeetingViewModel(Services services);

    // Joins the personal room with `joinMode` from the card; a mode the user picked explicitly (any but
    // `useAudioPreference`) skips the join delay.
    void startPersonalMeeting(ZelkJoinMode joinMode);
    // Records "personalMeetingInfoCopied", then puts the room's link on the clipboard as text and shows
    // the copied look for 2 seconds. With no link the clipboard is left as it was: nothing replaces it.
    void copyLink();

    // The room's meeting ID; empty while the room has none.
    std::shared_ptr<const talvo::Property<std::string>> meetingID() const { return _meetingID; }
    std::shared_ptr<const talvo::Property<std::string>> formattedMeetingID() const
    {
        return _formattedMeetingID;
    }
    std::shared_ptr<const talvo::Property<bool>> startButtonEnabled() const { return _startButtonEnabled; }
    std::shared_ptr<const talvo::Property<bool>> linkCopied() const { return _linkCopied; }
    // The account owner's merged-join-buttons flag; a late subscriber gets the last value at once.
    const basecore::EventWithHistoryAndMetadata<bool>& mergeJoinButtons() const;
    // The card's hint (persistent) and the start button's hint about the other join modes; none
    // without the hint services.
    const std::shared_ptr<FTUEButtonViewModel>& ftueModel() const { return _ftueModel; }
    const std::shared_ptr<FTUEButtonViewModel>& joinButtonFTUEModel() const { return _joinButtonFTUEModel; }

private:
    Services _services;
    std::shared_ptr<const talvo::Property<std::string>> _meetingID;
    std::shared_ptr<const talvo::Property<std::string>> _formattedMeetingID;
    std::shared_ptr<const talvo::Property<bool>> _startButtonEnabled;
    std::shared_ptr<talvo::StoredProperty<bool>> _linkCopied =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<FTUEButtonViewModel> _ftueModel;
    std::shared_ptr<FTUEButtonViewModel> _joinButtonFTUEModel;
};

} // namespace app
