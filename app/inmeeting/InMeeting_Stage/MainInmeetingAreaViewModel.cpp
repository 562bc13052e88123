/*
 * Reduces the meeting's state to one optional screen name. The constructor derives one boolean for
 * each screen, lists them by priority and publishes the name beside the first true one. Several
 * conditions can hold at once, so the order of the list is part of the logic. The hidden flag is
 * derived from the chosen name rather than from the conditions, which keeps the two in agreement.
 */
#include "app/inmeeting/InMeeting_Stage/MainInmeetingAreaViewModel.h"

#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"

namespace app {

namespace {

using Flag = std::shared_ptr<const talvo::Property<bool>>;

// Connecting counts as being in a room system, so the room-system screens can already show before
// the connection is complete.
bool isRoomSystem(const clientcore::JoinMode& mode)
{
    using Case = clientcore::JoinMode::Case;
    return mode.value() == Case::connectingRoomSystem || mode.value() == Case::roomSystem;
}

// The flag, while no content is received or the user chose people only.
Flag videoLayoutAnd(
    const std::shared_ptr<const talvo::Property<std::optional<InMeetingContentLayout>>>& layout,
    const Flag& flag)
{
    // With the flag true, an absent layout or peopleOnly gives true, while contentOnly,
    // contentAndPeople and fiftyFifty give false, so the screen does not cover content.
    return talvo::derive(layout, flag, [](const std::optional<InMeetingContentLayout>& content, bool value) {
        return (!content || *content == InMeetingContentLayout::peopleOnly) && value;
    });
}

} // namespace

MainInmeetingAreaViewModel::MainInmeetingAreaViewModel(basecore::Container& container)
{
    auto absence = container.resolveRequired<clientcore::VideoAbsenceManagerProtocol>();
    auto share = container.resolveRequired<clientcore::ContentShareManagerProtocol>();
    auto layouts = container.resolveRequired<InMeetingLayoutUIManagerProtocol>();
    auto joinModes = container.resolveRequired<clientcore::JoinModeManagerProtocol>();
    const auto joinMode = joinModes->joinMode();

    // A narrower case of noModerator: whenever this is true, noModerator is true as well, so it
    // must stay ahead of it in _screens.
    const Flag noModeratorInRoomSystem = talvo::derive(
        absence->noModerator(), joinMode,
        [](bool noModerator, const clientcore::JoinMode& mode) { return noModerator && isRoomSystem(mode); });
    const Flag sharingSplash =
        talvo::derive(share->isSharingAnything(), share->isWhiteboarding(),
                      [](bool sharing, bool whiteboarding) { return sharing && !whiteboarding; });
    const Flag roomSystem =
        talvo::derive(absence->noSharing(), joinMode, [](bool noSharing, const clientcore::JoinMode& mode) {
            return noSharing && isRoomSystem(mode);
        });
    // Holds without noSharing too, when the whiteboard is in use and the join mode receives no
    // video.
    const Flag noSharingSplash =
        talvo::derive(absence->noSharing(), share->isWhiteboarding(), joinMode,
                      [](bool noSharing, bool whiteboarding, const clientcore::JoinMode& mode) {
                          return noSharing || (whiteboarding && !mode.allowVideoReceive());
                      });

    using Ids = VideoAbsenceScreenIds;
    // Order decides between overlapping conditions. With noSharing true in a room system, both
    // roomSystem (index 4) and noSharingSplash (index 5) hold, and index 4 wins; swapping them
    // would keep the room-system screen from ever showing.
    _screens = {
        {absence->noModeratorInScreenShareOnly(), std::string(Ids::noModeratorInScreenShareOnly)},
        {noModeratorInRoomSystem, std::string(Ids::noModeratorInRoomSystem)},
        {absence->noModerator(), std::string(Ids::noModerator)},
        {sharingSplash, std::string(Ids::sharingSplash)},
        {roomSystem, std::string(Ids::roomSystem)},
        {noSharingSplash, std::string(Ids::noSharingSplash)},
        {videoLayoutAnd(layouts->currentContentLayout(), absence->oneParticipant()),
         std::string(Ids::oneParticipant)},
        {videoLayoutAnd(layouts->currentContentLayout(), absence->noVideo()), std::string(Ids::noVideo)},
    };
    // Two parallel lists: a condition and its name share the same index, which the lookup below
    // relies on.
    std::vector<Flag> conditions;
    std::vector<std::string> ids;
    for (const auto& [condition, id] : _screens) {
        conditions.push_back(condition);
        ids.push_back(id);
    }
    // The names are captured by copy because the derived property outlives this constructor's
    // local list.
    _screenToShow = talvo::deriveFromList(conditions, [ids](const std::vector<bool>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i])
                return std::optional<std::string>(ids[i]);
        return std::optional<std::string>();
    });
    _mainInMeetingAreaHidden =
        talvo::derive(_screenToShow, [](const std::optional<std::string>& screen) { return !screen; });
}

} // namespace app
